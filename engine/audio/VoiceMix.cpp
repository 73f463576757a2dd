/*
 * Sums playing voices into a float buffer and moves their positions, or moves the positions alone.
 * Both paths take their step from VoiceStep and their end rule from HandleEnd, so a voice moved
 * silently by n frames lands where mixing n frames would leave it.
 */
#include "engine/audio/VoiceMix.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace varunel {
namespace {

// Step times frame count can pass 64 bits: at a step of 16 clip frames (2^36) that takes 2^28
// output frames.
__extension__ using Wide = unsigned __int128;

constexpr float kFractionScale = 1.0f / static_cast<float>(kPositionOne);

void StopAtEnd(Voice& voice) {
    voice.state = VoiceState::Stopped;
    voice.position = 0;
}

// Applies the end rule to a position that may lie at or past the end: wraps a loop, stops anything else.
// Returns false when the voice stopped.
bool HandleEnd(Voice& voice, std::uint64_t& position, std::uint64_t end) {
    if (position < end) return true;
    if (!voice.loop) {
        StopAtEnd(voice);
        return false;
    }
    // A remainder, not one subtraction, because a step may cross a short clip several times: in a
    // 3-frame loop, 2 + 16 = 18 wraps to 0.
    position %= end;
    return true;
}

void MixOne(Voice& voice, const MixFormat& format, std::span<float> out) {
    const AudioClip& clip = *voice.clip;
    const float* data = clip.data().data();
    const std::size_t frames = static_cast<std::size_t>(clip.samples());
    const int clipChannels = clip.channels();
    const std::uint64_t end = static_cast<std::uint64_t>(frames) << kPositionFractionBits;
    const std::uint64_t step = VoiceStep(voice, format.sampleRate);
    const std::size_t outFrames = out.size() / static_cast<std::size_t>(format.channels);
    const float gain = voice.volume;
    std::uint64_t position = voice.position;

    for (std::size_t i = 0; i < outFrames; ++i) {
        // On a stop the rest of `out` keeps what other voices added, and the local position is
        // dropped because StopAtEnd already rewound the voice.
        if (!HandleEnd(voice, position, end)) return;
        const std::size_t at = static_cast<std::size_t>(position >> kPositionFractionBits);
        // The last frame of a loop blends towards frame 0, so the seam is interpolated too;
        // without a loop it blends with itself, which keeps the read inside the clip.
        const std::size_t next = at + 1 < frames ? at + 1 : (voice.loop ? 0 : at);
        const float t = static_cast<float>(position & (kPositionOne - 1)) * kFractionScale;
        const float* a = data + at * clipChannels;
        const float* b = data + next * clipChannels;
        const float left = a[0] + (b[0] - a[0]) * t;
        const float right = clipChannels == 2 ? a[1] + (b[1] - a[1]) * t : left;
        if (format.channels == 2) {
            out[2 * i] += left * gain;
            out[2 * i + 1] += right * gain;
        } else {
            // A mono clip has left equal to right, so the average keeps its full level.
            out[i] += 0.5f * (left + right) * gain;
        }
        position += step;
    }
    // The last step may have reached the end: 4 output frames at step 1 through a 4-frame clip
    // stop the voice here, not in the next call.
    if (HandleEnd(voice, position, end)) voice.position = position;
}

}  // namespace

std::uint64_t VoiceStep(const Voice& voice, int outputRate) {
    if (voice.clip == nullptr || outputRate <= 0) return 0;
    const double ratio = static_cast<double>(voice.pitch) * voice.clip->frequency() / outputRate;
    // For 44100 Hz into 48000 Hz at pitch 1 the ratio is 0.91875, giving 3946001203.2, rounded up
    // to 3946001204. After 48000 output frames a one-second clip is then just past its end;
    // rounding down would need one frame more.
    return static_cast<std::uint64_t>(std::ceil(ratio * static_cast<double>(kPositionOne)));
}

void MixVoices(std::span<Voice> voices, const MixFormat& format, std::span<float> out) {
    for (Voice& voice : voices) {
        if (voice.state != VoiceState::Playing) continue;
        if (voice.clip == nullptr) {
            StopAtEnd(voice);
            continue;
        }
        MixOne(voice, format, out);
    }
}

void AdvanceVoices(std::span<Voice> voices, const MixFormat& format, std::int64_t frames) {
    if (frames <= 0) return;
    for (Voice& voice : voices) {
        if (voice.state != VoiceState::Playing) continue;
        if (voice.clip == nullptr) {
            StopAtEnd(voice);
            continue;
        }
        const std::uint64_t end = static_cast<std::uint64_t>(voice.clip->samples()) << kPositionFractionBits;
        std::uint64_t position = voice.position;
        if (!HandleEnd(voice, position, end)) continue;  // MixVoices would stop it before its first frame
        const Wide moved = static_cast<Wide>(position) + static_cast<Wide>(VoiceStep(voice, format.sampleRate)) *
                                                              static_cast<Wide>(frames);
        if (moved >= end && !voice.loop) {
            StopAtEnd(voice);
        } else {
            // The remainder is below `end`, so it fits 64 bits again; for a non-looping voice,
            // still short of its end here, it changes nothing.
            voice.position = static_cast<std::uint64_t>(moved % end);
        }
    }
}

void ClampSamples(std::span<float> samples) {
    // NaN is tested first because std::clamp would pass it through; infinities clamp to the
    // limits.
    for (float& s : samples) s = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
}

}  // namespace varunel
