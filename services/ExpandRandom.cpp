/*
 * Runs two separate random sequences through one shared generator. The integer and float GetRandom
 * overloads are the only callers of DrawFrom, and the probability and weight functions build on
 * them, so each draw advances just the chosen source. Seeding also leaves the shared generator
 * seeded, but DrawFrom loads a saved state before it draws.
 */
#include "services/ExpandRandom.h"

#include <cstdint>

namespace varunel::Expand {
namespace {

RandomState& Source(bool bySeedStatic) { return bySeedStatic ? staticRandomState : trueRandomState; }

// Load the source, draw, save the source back.
template <class Draw>
auto DrawFrom(bool bySeedStatic, Draw draw) {
    RandomGenerator& generator = RandomGenerator::Shared();
    // This must be a reference, so that the assignment after the draw updates the global state
    // itself.
    RandomState& source = Source(bySeedStatic);
    generator.SetState(source);
    auto value = draw(generator);
    source = generator.State();
    return value;
}

}  // namespace

void SetRandomSeed(int seed) {
    RandomGenerator::Shared().Seed(seed);
    staticRandomState = RandomGenerator::Shared().State();
}

void SetRandomSeed2TrueRandom(int seed) {
    RandomGenerator::Shared().Seed(seed);
    trueRandomState = RandomGenerator::Shared().State();
}

int GetRandom(int min, int max, bool bySeedStatic) {
    return DrawFrom(bySeedStatic, [&](RandomGenerator& g) { return g.Range(min, max); });
}

float GetRandom(float min, float max, bool bySeedStatic) {
    return DrawFrom(bySeedStatic, [&](RandomGenerator& g) { return g.Range(min, max); });
}

// The draw is one of 0 to 99, so a value of 30 wins on 0 to 29.
bool GetProbability(int value, bool bySeedStatic) { return GetRandom(0, 100, bySeedStatic) < value; }

bool GetProbability(float value, bool bySeedStatic) { return GetRandom(0.0f, 100.0f, bySeedStatic) < value; }

bool Probability(float weight, bool bySeedStatic) { return GetProbability(weight, bySeedStatic); }

int WeightTotal(std::span<const int> weights) {
    std::uint32_t total = 0;  // unsigned, so an oversized total wraps as 32-bit signed arithmetic does
    for (int w : weights) total += static_cast<std::uint32_t>(w) * 10000u;
    return static_cast<int>(total);
}

int PickByWeight(std::span<const int> weights, int r) {
    auto rest = static_cast<std::uint32_t>(r);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // With weights {1, 3}, r = 10000 leaves 0 and picks index 0; r = 10001 leaves 1, then
        // -29999, and picks index 1.
        rest -= static_cast<std::uint32_t>(weights[i]) * 10000u;
        if (static_cast<int>(rest) <= 0) return static_cast<int>(i);
    }
    return static_cast<int>(weights.size()) - 1;
}

int GetRandomByWeight(std::span<const int> arr, bool bySeedStatic) {
    const int r = GetRandom(0, WeightTotal(arr), bySeedStatic);
    return PickByWeight(arr, r);
}

}  // namespace varunel::Expand
