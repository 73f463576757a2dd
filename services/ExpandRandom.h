#pragma once
// The game's two random sources and its draws. Each source is a saved state of the one process-wide generator
// (RandomGenerator::Shared()); a draw loads the named source into it, draws, and saves the state back, so a
// source can be reset to a fixed initial value for a reproducible result without disturbing the other.
// bySeedStatic / isStatic true selects the static source, false the true source. Main thread only.
//
// A draw made directly on RandomGenerator::Shared() continues the sequence of the source used last but does
// not save it back: the next draw through Expand from that source starts again from its saved state and
// repeats those numbers.

#include <array>
#include <span>
#include <vector>

#include "engine/base/Log.h"
#include "services/RandomGenerator.h"

namespace varunel::Expand {

// The static source; written by SetRandomSeed and after every draw with bySeedStatic true. Each source starts
// from a fresh state, so a draw before start-up sets it works (an all-zero state would never leave zero).
inline RandomState staticRandomState = FreshRandomState();
// The true source; written by SetRandomSeed2TrueRandom and after every draw with bySeedStatic false.
inline RandomState trueRandomState = FreshRandomState();

// Start-up sets up both sources before any draw; the percentile of a very high score resets both to 100.
void SetRandomSeed(int seed);
void SetRandomSeed2TrueRandom(int seed);

// min <= r < max: the upper bound never comes out.
int GetRandom(int min, int max, bool bySeedStatic);
// min <= r <= max: both bounds can come out.
float GetRandom(float min, float max, bool bySeedStatic);
// `value` is a chance in whole percent: 0 never, 100 always.
bool GetProbability(int value, bool bySeedStatic);
// True when the float draw in [0, 100] is below `value`.
bool GetProbability(float value, bool bySeedStatic);
bool Probability(float weight, bool bySeedStatic);

// An index chosen with probability proportional to the integer weights. Needs a non-empty array whose total
// weight x 10000 fits in 32 bits (total at most 214748); an empty array gives -1.
int GetRandomByWeight(std::span<const int> arr, bool bySeedStatic);
// The two halves of GetRandomByWeight, as pure functions. The total is the sum of weight x 10000 in wrapping
// signed 32-bit arithmetic.
int WeightTotal(std::span<const int> weights);
// Walks the weights subtracting weight x 10000 from r and returns the first index at which r <= 0 (so index 0
// also wins at r == 0, whatever its weight), or the last index when the walk ends first.
int PickByWeight(std::span<const int> weights, int r);

// An element at a uniform index. The collection must not be empty: an empty one logs an error and gives T{}.
template <class T>
T GetRandom(std::span<const T> arr, bool isStatic);
template <class T>
T GetRandom(const std::vector<T>& arr, bool isStatic) { return GetRandom(std::span<const T>(arr), isStatic); }
template <class T, std::size_t N>
T GetRandom(const std::array<T, N>& arr, bool isStatic) { return GetRandom(std::span<const T>(arr), isStatic); }
// The form that accepts an empty array: T{} then, without drawing.
template <class T>
T GetRandomArray(std::span<const T> array, bool bySeedStatic);
template <class T>
T GetRandomArray(const std::vector<T>& array, bool bySeedStatic) {
    return GetRandomArray(std::span<const T>(array), bySeedStatic);
}

// ---- templates ----

template <class T>
T GetRandom(std::span<const T> arr, bool isStatic) {
    if (arr.empty()) {
        Log::Error("Expand.GetRandom: picked from an empty list");
        return T{};
    }
    return arr[static_cast<std::size_t>(GetRandom(0, static_cast<int>(arr.size()), isStatic))];
}

template <class T>
T GetRandomArray(std::span<const T> array, bool bySeedStatic) {
    if (array.empty()) return T{};
    return GetRandom(array, bySeedStatic);
}

}  // namespace varunel::Expand
