#include "maze/random.h"

#include <bit>
#include <chrono>
#include <ctime>

RandomSource Random{0x9E3779B97F4A7C15ull};

namespace {
// splitmix64 spreads the seed's bits over the generator's state; distinct seeds give distinct
// states.
uint64_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void SeedRandom(double seed) {
    uint64_t bits = std::bit_cast<uint64_t>(seed + 0.0);  // +0.0 folds -0.0 into 0.0
    Random.state = SplitMix(bits);
}

float SecondsSinceMidnight(int hour, int minute, int second, int millisecond) {
    const long sinceMidnight = hour * 3600000L + minute * 60000L + second * 1000L + millisecond;
    return static_cast<float>(double(sinceMidnight) / 1000.0);
}

// std::localtime's result is shared, which is safe here: the program has one thread.
float SecondsSinceMidnight() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const std::tm local = *std::localtime(&seconds);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return SecondsSinceMidnight(local.tm_hour, local.tm_min, local.tm_sec, int(millis));
}

float (*SeedClock)() = SecondsSinceMidnight;
