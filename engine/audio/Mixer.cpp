/*
 * Keeps voices in slots addressed by id and guards them, together with the output format, by one
 * mutex. Control calls look a voice up and change its fields under the lock; the device side mixes
 * or advances the whole set under the same lock, so it sees each change complete. Removed slots
 * stay in place and are reused, which keeps the other ids valid.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceMix.h"

namespace varunel {
namespace {

float ClampOrZero(float value, float high) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, high); }

// The end is one past the last frame, in fixed point, and 0 without a clip.
std::uint64_t ClipEnd(const Voice& voice) {
    return voice.clip ? static_cast<std::uint64_t>(voice.clip->samples()) << kPositionFractionBits : 0;
}

MixFormat Clamped(MixFormat format) {
    format.sampleRate = std::clamp(format.sampleRate, 8000, 384000);
    format.channels = std::clamp(format.channels, 1, 2);
    return format;
}

}  // namespace

Mixer::Mixer(MixFormat format) : format_(Clamped(format)) {}

void Mixer::SetFormat(MixFormat format) {
    std::lock_guard lock(mutex_);
    format_ = Clamped(format);
}

MixFormat Mixer::format() const {
    std::lock_guard lock(mutex_);
    return format_;
}

// Call with the mutex held, and drop the pointer before unlocking: AddVoice may grow the vector
// and move the voices.
Voice* Mixer::Find(VoiceId id) { return id < voices_.size() && used_[id] ? &voices_[id] : nullptr; }
const Voice* Mixer::Find(VoiceId id) const { return id < voices_.size() && used_[id] ? &voices_[id] : nullptr; }

VoiceId Mixer::AddVoice() {
    std::lock_guard lock(mutex_);
    // The slot freed last is reused first. With ids 0, 1 and 2 in use, removing 1 makes the next
    // call return 1 and the one after it 3.
    if (!free_.empty()) {
        const VoiceId id = free_.back();
        free_.pop_back();
        used_[id] = true;
        return id;
    }
    voices_.emplace_back();
    used_.push_back(true);
    return static_cast<VoiceId>(voices_.size() - 1);
}

void Mixer::RemoveVoice(VoiceId id) {
    std::shared_ptr<const AudioClip> released;
    std::lock_guard lock(mutex_);
    Voice* v = Find(id);
    if (v == nullptr) return;
    // The clip is moved out before the slot is reset, since the reset would otherwise drop the
    // voice's reference while the lock is held.
    released = std::move(v->clip);
    *v = Voice{};
    used_[id] = false;
    free_.push_back(id);
}  // `released` goes after the lock (declared before it)

void Mixer::SetClip(VoiceId id, std::shared_ptr<const AudioClip> clip) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) {
        std::swap(v->clip, clip);  // the old clip leaves with `clip`, after the lock
        v->state = VoiceState::Stopped;
        v->position = 0;
    }
}

void Mixer::SetVolume(VoiceId id, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->volume = ClampOrZero(volume, 1.0f);
}

void Mixer::SetPitch(VoiceId id, float pitch) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->pitch = ClampOrZero(pitch, kMaxPitch);
}

void Mixer::SetLoop(VoiceId id, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->loop = loop;
}

void Mixer::Play(VoiceId id) {
    std::lock_guard lock(mutex_);
    Voice* v = Find(id);
    if (v == nullptr || v->clip == nullptr) return;
    // Only a voice that is already playing or paused rewinds. A stopped one set to frame 500
    // starts there, and a second Play then restarts it from 0.
    if (v->state != VoiceState::Stopped) v->position = 0;
    v->state = VoiceState::Playing;
}

void Mixer::Stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) {
        v->state = VoiceState::Stopped;
        v->position = 0;
    }
}

void Mixer::Pause(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id); v != nullptr && v->state == VoiceState::Playing) v->state = VoiceState::Paused;
}

void Mixer::UnPause(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id); v != nullptr && v->state == VoiceState::Paused) v->state = VoiceState::Playing;
}

void Mixer::SetPosition(VoiceId id, std::uint64_t position) {
    std::lock_guard lock(mutex_);
    // The limit is that of the current clip, so the clip has to be set first: asking for frame
    // 1500 of a 1000-frame clip gives 1000, and without a clip the result is 0.
    if (Voice* v = Find(id)) v->position = std::min(position, ClipEnd(*v));
}

VoiceState Mixer::state(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v ? v->state : VoiceState::Stopped;
}

std::uint64_t Mixer::position(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v ? v->position : 0;
}

void Mixer::Render(std::span<float> out) {
    // Clearing and clamping touch only the caller's buffer, so both stay outside the lock and
    // control calls wait for the mixing alone.
    std::fill(out.begin(), out.end(), 0.0f);
    {
        std::lock_guard lock(mutex_);
        MixVoices(voices_, format_, out);
    }
    ClampSamples(out);
}

void Mixer::Advance(std::int64_t frames) {
    std::lock_guard lock(mutex_);
    AdvanceVoices(voices_, format_, frames);
}

std::size_t Mixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    // Counts the used flags because the voice vector also holds removed slots and never shrinks.
    return static_cast<std::size_t>(std::count(used_.begin(), used_.end(), true));
}

std::size_t Mixer::playingCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(voices_.begin(), voices_.end(),
                                                   [](const Voice& v) { return v.state == VoiceState::Playing; }));
}

}  // namespace varunel
