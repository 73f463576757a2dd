/*
 * Carries out the object's side of a play. Play finds the manager through the host and asks it for
 * a channel; the manager answers by calling InvokePlayByManager, which configures and starts that
 * channel. From then on OnUpdate counts time and only raises isPlayDone, leaving the manager to
 * release the channel. Stopping and destruction go back through the manager as well, so that its
 * lists drop the object.
 */
#include "services/audio/AudioObject.h"

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "save/SettingData.h"
#include "services/ExpandRandom.h"
#include "services/GameHost.h"
#include "services/audio/AudioManager.h"

namespace varunel {
namespace {

// One warning per kind of missing service for the whole run: a menu full of buttons without a game
// manager would otherwise repeat it on every click.
void WarnOnce(bool& said, const char* message) {
    if (said) return;
    said = true;
    Log::Warning(message);
}

}  // namespace

// The play state keeps its defaults, so the copy holds no channel and no manager.
AudioObject::AudioObject(const AudioObject& other) { CopyAuthoringData(other); }

AudioObject& AudioObject::operator=(const AudioObject& other) {
    if (this != &other) CopyAuthoringData(other);
    return *this;
}

AudioObject::~AudioObject() {
    if (manager_ != nullptr) manager_->Forget(*this);
    OnDone();
}

void AudioObject::CopyAuthoringData(const AudioObject& other) { CopyRecordFields(other, *this); }

void AudioObject::Play() {
    if (audioClip == nullptr && audioClips.empty()) return;
    GameHost* host = GameHost::Current();
    if (host == nullptr) {
        static bool said = false;
        WarnOnce(said, "AudioObject.Play: no game manager is running, so sounds are not played");
        return;
    }
    AudioManager* manager = host->GetAudioManager();
    if (manager == nullptr) {
        static bool said = false;
        WarnOnce(said, "AudioObject.Play: the game manager has no audio manager yet, so sounds are not played");
        return;
    }
    // Releasing first keeps the object from being listed twice in playingAudios and from losing
    // track of its old channel.
    if (isPlaying) Stop();
    manager->Play(*this);
    // isPlaying is still false when no channel could be had, and then there is nothing to pause.
    if (pauseOnGamePause && isPlaying) {
        pauseSubscription_ = host->OnGameStateChangeList() += [this] { RefreshPauseState(); };
    }
}

void AudioObject::Stop() {
    // The manager that lists the object comes first, because the host's current one may be
    // another.
    AudioManager* manager = manager_;
    if (manager == nullptr && GameHost::Current() != nullptr) manager = GameHost::Current()->GetAudioManager();
    if (manager != nullptr) {
        manager->SetAudioDone(*this);
    } else {
        OnDone();
    }
}

void AudioObject::SetSpeed(float newSpeed) {
    speed = newSpeed;
    if (AudioSource* channel = audioSource.Get()) channel->SetPitch(speed);
}

void AudioObject::RefreshVolume() {
    if (AudioSource* channel = audioSource.Get()) channel->SetVolume(volume * SettingFactor());
}

void AudioObject::RefreshPauseState() {
    GameHost* host = GameHost::Current();
    AudioSource* channel = audioSource.Get();
    if (host == nullptr || channel == nullptr) return;
    const GameState state = host->GetCurrentGameState();
    if (state == GameState::Gaming && isPlaying) {
        channel->UnPause();
    } else if (state == GameState::Pause) {
        channel->Pause();
    }
}

// The timer counts elapsed seconds, not the position in the clip, so the length is divided by
// speed: a 3 s clip at speed 1.5 is done at 2 s.
void AudioObject::OnUpdate() {
    playTimer += pauseOnGamePause ? Time::deltaTime() : Time::unscaledDeltaTime();
    if (loopType == AudioLoopType::Loop) return;
    // Without a clip there is no length to wait for: the play is over.
    isPlayDone = audioClip == nullptr || playTimer >= audioClip->length() / speed;
}

void AudioObject::InvokePlayByManager(AudioManager& manager, AudioSource& channel) {
    isPlayDone = false;
    playTimer = 0;
    manager_ = &manager;
    manager.playingAudios.push_back(this);
    audioSource = &channel;
    // The pick replaces audioClip because OnUpdate takes the length from there.
    if (!audioClips.empty()) audioClip = Expand::GetRandom(audioClips, false);
    channel.SetClip(audioClip);
    channel.SetVolume(volume * SettingFactor());
    channel.SetPitch(speed);
    channel.SetLoop(loopType == AudioLoopType::Loop);
    channel.SetTime(0);
    channel.Play();
    isPlaying = true;
}

void AudioObject::OnDone() {
    pauseSubscription_.Reset();
}

float AudioObject::SettingFactor() const {
    const GameHost* host = GameHost::Current();
    // Used when no host is running, so the volume still gets a factor.
    const SettingData defaults;
    const SettingData& settings = host != nullptr ? host->GetSettingData() : defaults;
    // The settings are doubles; the product is taken in single precision.
    return static_cast<float>(audioType == AudioType::Music ? settings.music : settings.sound);
}

}  // namespace varunel
