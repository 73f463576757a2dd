#pragma once
// The mixing arithmetic, free of locks and devices: given voices and an output buffer it produces the
// sound and moves the voices on. Linear interpolation between neighbouring clip frames does both the
// clip-to-output rate conversion and the pitch in one step per output frame.

#include <cstdint>
#include <span>

#include "engine/audio/Voice.h"

namespace varunel {

// Adds every playing voice into `out` (whole frames of format.channels values; not cleared here) and moves
// it on. A non-looping voice stops and rewinds to 0 in the call in which it passes its clip's end; a looping
// one wraps. Mono clips go to both output channels; stereo clips into mono output are averaged.
void MixVoices(std::span<Voice> voices, const MixFormat& format, std::span<float> out);
// Moves the playing voices by `frames` output frames exactly as MixVoices would, without making sound
// (the silent device keeps time with this).
void AdvanceVoices(std::span<Voice> voices, const MixFormat& format, std::int64_t frames);
// Hard limit to [-1, 1], after all voices were summed.
void ClampSamples(std::span<float> samples);

// Clip frames per output frame in fixed point, rounded up so a voice never runs behind the ideal rate
// (the error is far below one output frame over any clip's length).
std::uint64_t VoiceStep(const Voice& voice, int outputRate);

}  // namespace varunel
