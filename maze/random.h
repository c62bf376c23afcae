// The process-wide seedable random source: uniform reals in [0, 1).
#pragma once

#include <cstdint>

// xoshiro256+ (Blackman and Vigna), their generator for floating-point numbers: small, fast, and
// the same sequence on every platform. Only the top 53 bits are used, which are its strongest.
struct RandomSource {
    uint64_t s[4];

    static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t next() {
        const uint64_t result = s[0] + s[3];
        const uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return result;
    }
    // The top 53 bits of an output.
    static int64_t Mantissa(uint64_t output) { return static_cast<int64_t>(output >> 11); }
    // Those bits of the next output scaled by 2^-53: never 1.0.
    double real() { return static_cast<double>(Mantissa(next())) * 0x1.0p-53; }
    // The whole part of 4 * real(): that is the 53 bits scaled by 2^-51, exactly, so its whole
    // part is their top two bits, with no arithmetic in doubles.
    int fourTimesReal() { return static_cast<int>(next() >> 62); }
    // The whole part of r * n, where r is the real an output gives, in exact arithmetic: r is
    // the top 53 bits m scaled by 2^-53, so that is floor(m * n / 2^53), the top word of the
    // product of n and those bits left in place. A product in doubles would round first and
    // could reach the next whole number from just below it.
    static uint64_t WholePartOfProduct(uint64_t output, uint64_t n) {
        const unsigned __int128 product =
            static_cast<unsigned __int128>(output & ~uint64_t(0x7FF)) * n;
        return static_cast<uint64_t>(product >> 64);
    }
    // The same for n up to SmallFactor, where m * n fits in 64 bits: a plain multiply.
    static constexpr uint64_t SmallFactor = uint64_t(1) << 11;
    static uint64_t WholePartOfSmallProduct(uint64_t output, uint64_t n) {
        return (output >> 11) * n >> 53;
    }
};

extern RandomSource Random;

// Seeds the source from a real value; the same seed always gives the same sequence.
void SeedRandom(double seed);
inline double NextRandom() {
    return Random.real();
}

// A time of day in seconds since midnight, with its milliseconds, as single precision.
float SecondsSinceMidnight(int hour, int minute, int second, int millisecond);
// The local time of day now, the same way.
float SecondsSinceMidnight();
