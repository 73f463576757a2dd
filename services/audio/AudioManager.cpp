/*
 * Lends audio channels to sounds and takes them back. A play pops a channel from the free stack or
 * adds one to the holder, and the AudioObject then sets it up and enters itself in playingAudios;
 * SetAudioDone undoes both, whether the play ran out, was stopped or lost its object. Plays by
 * path wait in pending_ under a request number until the clip arrives. An object's manager_ link
 * stays set while it plays or waits, which is how its destructor finds its way back here. Init
 * must run before the first play, since channels need the holder.
 */
#include "services/audio/AudioManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "services/GameHost.h"
#include "services/assets/AssetsManager.h"

namespace varunel {

AudioManager::~AudioManager() {
    // Copies: SetAudioDone edits playingAudios.
    const std::vector<AudioObject*> playing = playingAudios;
    for (AudioObject* object : playing) SetAudioDone(*object);
    // Objects still waiting for a clip may outlive this manager, so their link must not dangle.
    for (auto& [request, play] : pending_) play.object->manager_ = nullptr;
    pending_.clear();
    updateSubscription_.Reset();
}

void AudioManager::Init() {
    GameHost* host = GameHost::Current();
    if (host == nullptr) {
        Log::Error("AudioManager.Init: no game manager is running; there is nowhere to put the audio channels");
        return;
    }
    if (updateSubscription_.Active()) {
        Log::Error("AudioManager.Init: called twice; the first holder object is kept");
        return;
    }
    holderObject = &host->GetHostObject().CreateChild(holderName);
    updateSubscription_ = host->OnUpdateList() += [this] { OnUpdate(); };
}

AudioSource* AudioManager::GetFreeAudioSource() {
    // Handles whose channel has been destroyed test false and are dropped until a live one turns
    // up.
    while (!freeAudios.empty()) {
        Handle<AudioSource> channel = freeAudios.back();
        freeAudios.pop_back();
        if (channel) return channel.Get();  // channels only vanish with the holder, at scene teardown
    }
    GameObject* holder = holderObject.Get();
    if (holder == nullptr) {
        Log::Error("AudioManager: the holder object is gone (or Init was not called), so no channel can be made");
        return nullptr;
    }
    return &holder->AddComponent<AudioSource>();
}

void AudioManager::Play(AudioObject& audioObject) {
    if (AudioSource* channel = GetFreeAudioSource()) audioObject.InvokePlayByManager(*this, *channel);
}

void AudioManager::Play(AudioObject& audioObject, const std::string& audioPath, std::function<void()> callback) {
    const std::uint64_t request = ++lastRequest_;
    // Registered before the load starts, so the callback finds its entry however soon it runs. The
    // callback captures the number rather than the object, which may be gone by then.
    pending_.emplace(request, PendingPlay{&audioObject, audioPath, std::move(callback)});
    audioObject.manager_ = this;
    std::weak_ptr<AudioManager*> self = self_;
    const bool started = AssetsManager::LoadAssets<AudioClip>(
        audioPath,
        [self, request](const std::shared_ptr<AudioClip>& clip) {
            if (auto alive = self.lock()) (*alive)->OnClipArrived(request, clip);
        },
        false);
    if (!started) {
        // Never calls back; the reason is logged.
        pending_.erase(request);
        Untrack(audioObject);
    }
}

void AudioManager::OnClipArrived(std::uint64_t request, const std::shared_ptr<AudioClip>& clip) {
    auto it = pending_.find(request);
    if (it == pending_.end()) return;  // the object was destroyed meanwhile
    // Taken out of the map before anything else runs: Untrack must not count this request as still
    // waiting, and the callback may start another path play that changes the map.
    PendingPlay play = std::move(it->second);
    pending_.erase(it);
    AudioObject& object = *play.object;
    if (clip == nullptr) {
        Log::Warning("AudioManager.Play: no clip for \"" + play.path + "\"; nothing is played");
    } else {
        object.audioClip = clip;
        // This form is meant for idle objects; a play still running would otherwise hold two channels.
        if (object.isPlaying) SetAudioDone(object);
        Play(object);
    }
    Untrack(object);
    // Comes last because the callback may destroy the object.
    if (play.callback) Guarded("AudioManager.Play callback for \"" + play.path + "\"", play.callback);
}

void AudioManager::SetAudioDone(AudioObject& audioObject) {
    if (audioObject.isPlaying) {
        if (AudioSource* channel = audioObject.audioSource.Get()) {
            freeAudios.push_back(channel);
            channel->Stop();
            channel->SetClip(nullptr);
        }
        audioObject.playTimer = 0;
        audioObject.isPlayDone = false;
        audioObject.audioSource.Reset();
        audioObject.isPlaying = false;
        std::erase(playingAudios, &audioObject);
    } else if (AudioSource* channel = audioObject.audioSource.Get()) {
        channel->Stop();
        channel->SetClip(nullptr);
        freeAudios.push_back(channel);
        audioObject.audioSource.Reset();
    }
    // Runs for idle objects too, so a leftover pause subscription is dropped.
    audioObject.OnDone();
    Untrack(audioObject);
}

void AudioManager::RefreshVolume() {
    for (AudioObject* object : playingAudios) object->RefreshVolume();
}

void AudioManager::OnUpdate() {
    // Collected first, since SetAudioDone erases from playingAudios and would break the walk.
    std::vector<AudioObject*> done;
    for (AudioObject* object : playingAudios) {
        object->OnUpdate();
        if (object->isPlayDone) done.push_back(object);
    }
    for (AudioObject* object : done) SetAudioDone(*object);
}

void AudioManager::Forget(AudioObject& audioObject) {
    // Without this, a clip arriving later would be played on a destroyed object.
    std::erase_if(pending_, [&](const auto& entry) { return entry.second.object == &audioObject; });
    SetAudioDone(audioObject);
    audioObject.manager_ = nullptr;
}

void AudioManager::Untrack(AudioObject& audioObject) {
    // A link to another manager is not this one's to clear, and a playing object needs its link to
    // give the channel back.
    if (audioObject.manager_ != this || audioObject.isPlaying) return;
    const bool waiting = std::any_of(pending_.begin(), pending_.end(),
                                     [&](const auto& entry) { return entry.second.object == &audioObject; });
    if (!waiting) audioObject.manager_ = nullptr;
}

}  // namespace varunel
