#pragma once
// The voices of one engine and the lock that guards them. The main thread changes voices (through
// AudioSource) while an audio device's thread pulls mixed frames; every call takes the lock only for a
// few field writes, and Render holds it for one buffer's worth of arithmetic. A clip a voice lets go of
// is freed after the lock is released, never inside it and never on the audio thread.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/Voice.h"

namespace varunel {

using VoiceId = std::uint32_t;

class Mixer {
public:
    explicit Mixer(MixFormat format = {});

    // ---- output format
    // Set by a device before it starts pulling; the rate is clamped to 8000..384000, channels to 1..2.
    void SetFormat(MixFormat format);
    MixFormat format() const;

    // ---- voices (main thread). An unknown id is ignored (reads as a stopped voice at 0).
    VoiceId AddVoice();
    // Silences the voice at once and drops its clip; the id may be handed out again later.
    void RemoveVoice(VoiceId id);
    // Stops and rewinds the voice: a new clip always starts from its beginning.
    void SetClip(VoiceId id, std::shared_ptr<const AudioClip> clip);
    // Clamped to 0..1 (not a number: 0).
    void SetVolume(VoiceId id, float volume);
    // Clamped to 0..kMaxPitch (not a number: 0); 0 holds the position.
    void SetPitch(VoiceId id, float pitch);
    void SetLoop(VoiceId id, bool loop);
    // From the current position when stopped (0 unless set), from the start when playing or paused.
    // Without a clip the voice stays stopped.
    void Play(VoiceId id);
    // Stops and rewinds to 0.
    void Stop(VoiceId id);
    // Only a playing voice pauses; it keeps its position.
    void Pause(VoiceId id);
    // Only a paused voice resumes, from where it paused.
    void UnPause(VoiceId id);
    // Fixed-point clip frames, clamped to the clip's length (0 without a clip). A non-looping voice set
    // to its very end stops at the next pull; a looping one wraps to 0.
    void SetPosition(VoiceId id, std::uint64_t position);
    VoiceState state(VoiceId id) const;
    std::uint64_t position(VoiceId id) const;

    // ---- pulling (device side)
    // Overwrites `out` (whole frames of format().channels values) with the clamped mix of the playing voices.
    void Render(std::span<float> out);
    // Moves the voices on by `frames` output frames without sound, exactly as Render would.
    void Advance(std::int64_t frames);

    // ---- queries
    // Voices added and not yet removed.
    std::size_t voiceCount() const;
    std::size_t playingCount() const;

private:
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;

    mutable std::mutex mutex_;
    MixFormat format_;
    std::vector<Voice> voices_;
    std::vector<bool> used_;
    std::vector<VoiceId> free_;
};

}  // namespace varunel
