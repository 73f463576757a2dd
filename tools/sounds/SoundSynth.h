#pragma once
// The game's sounds, made from sine partials, filtered noise and envelopes. Everything is computed in a
// fixed order from fixed values (noise comes from a fixed-start xorshift generator), so a build gives the
// same samples on every run.

#include <string>
#include <vector>

namespace varunel::sounds {

inline constexpr int kSampleRate = 44100;

struct Sound {
    std::string name;       // file name without ".wav"
    std::vector<float> samples;  // mono, ±1
};

// Effects peak at −6 dBFS, the music at −14 dBFS.
std::vector<Sound> AllSounds();

// Peak of |sample| in dBFS (full scale 1); −inf for silence.
double PeakDb(const std::vector<float>& samples);

}  // namespace varunel::sounds
