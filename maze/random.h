// The process-wide seedable random source: uniform reals in [0, 1).
#pragma once

#include <cstdint>

// wyrand (Wang Yi): a 64-bit counter stepped by an odd constant, each output the two halves of
// the 128-bit product of the counter and a masked copy of it, folded together. The state takes
// one addition a draw, so a draw never waits on the work of the one before, and the sequence is
// the same on every platform. Only the top 53 bits of an output are used.
struct RandomSource {
    uint64_t state;

    uint64_t next() {
        state += 0xA0761D6478BD642Full;
        const unsigned __int128 product =
            static_cast<unsigned __int128>(state) * (state ^ 0xE7037ED1A0B428DBull);
        return static_cast<uint64_t>(product >> 64) ^ static_cast<uint64_t>(product);
    }
    // The top 53 bits of an output.
    static int64_t Mantissa(uint64_t output) { return static_cast<int64_t>(output >> 11); }
    // Those bits scaled by 2^-53: never 1.0.
    static double Real(uint64_t output) {
        return static_cast<double>(Mantissa(output)) * 0x1.0p-53;
    }
    double real() { return Real(next()); }
    // The whole part of 4 * Real(output): that is the 53 bits scaled by 2^-51, exactly, so its
    // whole part is their top two bits, with no arithmetic in doubles.
    static int FourTimesReal(uint64_t output) { return static_cast<int>(output >> 62); }
    int fourTimesReal() { return FourTimesReal(next()); }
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
// The clock GENERATE takes its seed from: SecondsSinceMidnight, or one a test gives instead.
extern float (*SeedClock)();
