/*
 * Spreads one integer over four 32-bit state words, steps those words on each draw and shapes the
 * draw into an integer or a float in a range. Both ranged draws take their bits from NextBits, so
 * putting back a saved state repeats the same results. A new generator seeds itself from the
 * entropy source and the clock, and a fresh state is simply the state of such a generator.
 */
#include "services/RandomGenerator.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace varunel {
namespace {

// k must be 1 to 31: at 0 the right shift would be by 32, which is undefined.
std::uint32_t RotateLeft(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// A 32-bit value from the entropy source, mixed with the clock so that a platform without one still varies.
int EntropyValue() {
    std::uint32_t value = 0;
    try {
        std::random_device device;
        value = device();
    } catch (const std::exception&) {
        // no entropy source: the clock alone
    }
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    value ^= static_cast<std::uint32_t>(ticks) ^ static_cast<std::uint32_t>(static_cast<std::uint64_t>(ticks) >> 32);
    return static_cast<int>(value);
}

}  // namespace

RandomState FreshRandomState() {
    RandomGenerator generator;
    return generator.State();
}

RandomGenerator::RandomGenerator() { Seed(EntropyValue()); }

RandomGenerator& RandomGenerator::Shared() {
    static RandomGenerator generator;
    return generator;
}

void RandomGenerator::Seed(int value) {
    // Going through 32 bits avoids sign extension: -1 becomes 4294967295, not 2^64 - 1.
    std::uint64_t x = static_cast<std::uint32_t>(value);
    const std::uint64_t a = SplitMix64(x);
    const std::uint64_t b = SplitMix64(x);
    state_.words = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32), static_cast<std::uint32_t>(b),
                    static_cast<std::uint32_t>(b >> 32)};
    if (state_ == RandomState{}) state_.words[0] = 1;  // the all-zero state would never leave zero
}

std::uint32_t RandomGenerator::NextBits() {
    auto& s = state_.words;
    // Both the output and t need s[1] as it was before the xors below, and reordering these steps
    // would change every seeded sequence.
    const std::uint32_t result = RotateLeft(s[1] * 5, 7) * 9;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 11);
    return result;
}

int RandomGenerator::Range(int min, int max) {
    if (min == max) return min;
    const bool mirrored = min > max;
    // Held in 64 bits, so Range(-2147483648, 2147483647) gets its span of 2^32 - 1 without int
    // overflow.
    const std::int64_t low = mirrored ? max : min;
    const auto span = static_cast<std::uint32_t>((mirrored ? min : max) - low);  // 1 .. 2^32 - 1
    // Lemire's multiply-and-reject: unbiased, and nearly always a single draw.
    std::uint64_t product = std::uint64_t{NextBits()} * span;
    if (static_cast<std::uint32_t>(product) < span) {
        // This is 2^32 mod span. For span 6 it is 4, so products with a low half of 0 to 3 are
        // redrawn. A draw of 2^30 gives 1.5 * 2^32 and is kept with offset 1: Range(10, 16)
        // returns 11, Range(16, 10) returns 15.
        const std::uint32_t threshold = (0u - span) % span;
        while (static_cast<std::uint32_t>(product) < threshold) product = std::uint64_t{NextBits()} * span;
    }
    const auto offset = static_cast<std::int64_t>(product >> 32);  // 0 .. span - 1
    return static_cast<int>(mirrored ? min - offset : low + offset);
}

float RandomGenerator::Range(float min, float max) { return FloatFromBits(NextBits(), min, max); }

float FloatFromBits(std::uint32_t bits, float min, float max) {
    constexpr double kTop = 16777215.0;  // 2^24 - 1: the 24 high bits, so 0 and 1 are both reachable
    const double unit = static_cast<double>(bits >> 8) / kTop;
    const double value = static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * unit;
    const float low = std::min(min, max);
    const float high = std::max(min, max);
    // Rounding to float could step past a bound, and clamp needs its limits in order even when min
    // > max.
    return std::clamp(static_cast<float>(value), low, high);
}

}  // namespace varunel
