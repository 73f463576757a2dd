#pragma once
// The process-wide pseudo-random generator behind every random decision of the game.
//
// Algorithm: xoshiro128**. Its whole state is four 32-bit words, so a random source can be
// saved and restored as one 16-byte value on every draw at no real cost (a Mersenne twister would copy 2.5 KB
// each time); it is fast, passes the usual statistical test batteries and has a period of 2^128 - 1, far more
// than a game needs. An integer initial value is spread over the four words with SplitMix64, the
// initialisation its authors recommend.

#include <array>
#include <cstdint>
#include <limits>

namespace varunel {

// The complete internal state of the generator, copied as one opaque value. All zero means "never set up";
// a generator in that state yields only zeros, so nothing of the game ever starts from it (FreshRandomState).
struct RandomState {
    std::array<std::uint32_t, 4> words{};
    bool operator==(const RandomState&) const = default;
};

// A state set up from the system's entropy source (and the clock), different on every call: what the random
// sources and the shared generator hold before the game first sets them.
RandomState FreshRandomState();

class RandomGenerator {
public:
    // Starts from FreshRandomState().
    RandomGenerator();

    // The one generator of the process, usable at once. Draws through Expand load a source's state into it first; a draw made
    // directly on it (the answer shuffle, the cheat roll) continues whichever source was used last without
    // saving its state back.
    static RandomGenerator& Shared();

    // Same value, same sequence, on every run and platform.
    void Seed(int value);
    RandomState State() const { return state_; }
    void SetState(const RandomState& state) { state_ = state; }

    std::uint32_t NextBits();
    // Uniform integer with min <= r < max, without modulo bias. min == max gives min without drawing; for
    // min > max the range is mirrored: max < r <= min.
    int Range(int min, int max);
    // Uniform float with min <= r <= max; both bounds can come out.
    float Range(float min, float max);

    // A standard uniform random bit generator, so std::shuffle and the distributions accept it.
    using result_type = std::uint32_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }
    result_type operator()() { return NextBits(); }

private:
    RandomState state_;
};

// The float draw as a pure function of one 32-bit output: all zero bits give min, all one bits give max.
float FloatFromBits(std::uint32_t bits, float min, float max);

}  // namespace varunel
