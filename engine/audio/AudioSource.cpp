/*
 * Drives one mixer voice on behalf of a component. Settings are stored here and then pushed to the
 * voice, so they read back even when there is none; play state and position are asked of the mixer
 * on each call. The mixer pointer stays null in a world without an engine, which is why the
 * methods test it before use.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace varunel {

AudioSource::AudioSource() {
    if (Engine* engine = gameObject().world().engine()) {
        mixer_ = AudioSystem::Of(*engine).sharedMixer();
        voice_ = mixer_->AddVoice();
    } else {
        Log::Error("AudioSource on '" + gameObject().path() + "': its world has no engine, so it stays silent");
    }
}

AudioSource::~AudioSource() {
    if (mixer_) mixer_->RemoveVoice(voice_);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    clip_ = std::move(clip);
    if (mixer_) mixer_->SetClip(voice_, clip_);
}

void AudioSource::SetVolume(float volume) {
    // NaN is handled apart because clamp would pass it through unchanged.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (mixer_) mixer_->SetVolume(voice_, volume_);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::isnan(pitch) ? 0.0f : std::clamp(pitch, 0.0f, kMaxPitch);
    if (mixer_) mixer_->SetPitch(voice_, pitch_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (mixer_) mixer_->SetLoop(voice_, loop_);
}

void AudioSource::Play() {
    if (mixer_) mixer_->Play(voice_);
}

void AudioSource::Stop() {
    if (mixer_) mixer_->Stop(voice_);
}

void AudioSource::Pause() {
    if (mixer_) mixer_->Pause(voice_);
}

void AudioSource::UnPause() {
    if (mixer_) mixer_->UnPause(voice_);
}

bool AudioSource::isPlaying() const { return mixer_ && mixer_->state(voice_) == VoiceState::Playing; }

bool AudioSource::isPaused() const { return mixer_ && mixer_->state(voice_) == VoiceState::Paused; }

float AudioSource::time() const {
    if (!mixer_ || !clip_) return 0;
    // The fixed-point position becomes fractional frames, then seconds: 24000 frames of a 48000 Hz
    // clip read as 0.5.
    const double frames = static_cast<double>(mixer_->position(voice_)) / static_cast<double>(kPositionOne);
    return static_cast<float>(frames / clip_->frequency());
}

void AudioSource::SetTime(float seconds) {
    if (!mixer_ || !clip_) return;
    // Seconds become frames at the clip's own rate, so 0.5 at 44100 Hz is frame 22050. An infinite
    // time goes to the start, not the end. Limiting before the integer conversion matters, as
    // converting an out-of-range double is undefined.
    const double frames = std::isfinite(seconds) ? std::max(0.0, static_cast<double>(seconds) * clip_->frequency()) : 0.0;
    const double limit = static_cast<double>(clip_->samples());
    mixer_->SetPosition(voice_, static_cast<std::uint64_t>(std::min(frames, limit) * static_cast<double>(kPositionOne)));
}

int AudioSource::timeSamples() const {
    if (!mixer_) return 0;
    return static_cast<int>(mixer_->position(voice_) >> kPositionFractionBits);
}

void AudioSource::SetTimeSamples(int frames) {
    if (!mixer_) return;
    // A negative count must become 0 before the unsigned cast, or it would wrap to a huge
    // position.
    mixer_->SetPosition(voice_, static_cast<std::uint64_t>(std::max(frames, 0)) << kPositionFractionBits);
}

}  // namespace varunel
