#pragma once
// The mixer's records: the output format, and one voice (a playback channel's state). Positions are kept
// in the clip's own sample frames as 32.32 fixed point, so a position survives a change of output rate
// and the silent device and the mixer move it by exactly the same steps.

#include <cstdint>
#include <memory>

namespace varunel {

class AudioClip;

inline constexpr int kPositionFractionBits = 32;
inline constexpr std::uint64_t kPositionOne = std::uint64_t{1} << kPositionFractionBits;
// The highest playback rate a voice takes; higher values are clamped.
inline constexpr float kMaxPitch = 16.0f;

struct MixFormat {
    int sampleRate = 48000;  // output frames per second, 8000..384000
    int channels = 2;        // 1 (mono) or 2 (stereo, interleaved)
};

enum class VoiceState { Stopped, Playing, Paused };

struct Voice {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;  // 0..1
    float pitch = 1;   // playback rate, 0..kMaxPitch; 2 plays twice as fast
    bool loop = false;
    VoiceState state = VoiceState::Stopped;
    std::uint64_t position = 0;  // clip sample frames, fixed point
};

}  // namespace varunel
