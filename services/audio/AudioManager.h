#pragma once
// The game's playback channels. The game manager makes one at start-up and calls Init(); AudioObject::Play
// reaches it through GameHost::Current()->GetAudioManager(). Channels are AudioSource components on one
// holder object under the host object; they are made when no free one is left and never destroyed, so
// their number grows to the most sounds that played at once. Free channels are a stack: the channel
// released last is lent next.
//
// Once a frame (the host's OnUpdate list) every playing object's timer moves on; non-looping plays that
// have run their length are released after the walk, in the order they started.
//
// Destroy it while the host's notification lists still exist, or after the host has been unset: it
// unsubscribes itself and the pause listeners of its playing objects, and ends their plays.
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/base/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "services/audio/AudioObject.h"

namespace varunel {

class GameHost;

class AudioManager {
public:
    // The holder object's name under the host object.
    static constexpr const char* holderName = "AudioHolder";

    AudioManager() = default;
    ~AudioManager();
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    // Makes the holder object under GameHost::Current()->GetHostObject() and subscribes OnUpdate to the
    // host's per-frame list. Logs an error and does nothing without a host, or when called twice.
    void Init();

    // ---- playing
    // The last free channel, or a new one on the holder; null (with an error log) once the holder is gone.
    AudioSource* GetFreeAudioSource();
    // Starts `audioObject` on a free channel. Callers use AudioObject::Play, which also restarts a play in
    // progress and follows pause changes.
    void Play(AudioObject& audioObject);
    // Loads the clip at `audioPath` (uncached) and, when it arrives, stores it in audioObject.audioClip,
    // starts the play and then calls `callback` (right after the start). Does not stop a play in progress
    // and does not follow pause changes. A path that gives no clip starts nothing, logs a warning and
    // still calls `callback`, so a sequence waiting on it goes on. Nothing happens at arrival if the object
    // or this manager has been destroyed meanwhile.
    void Play(AudioObject& audioObject, const std::string& audioPath, std::function<void()> callback = {});
    // Ends the play of `audioObject` and takes its channel back (see the class comment).
    void SetAudioDone(AudioObject& audioObject);
    // Re-applies the volume settings to every playing object, in start order.
    void RefreshVolume();

    // The per-frame step; subscribed by Init.
    void OnUpdate();

    // ---- state (read by tests and the game; change it only through the calls above)
    Handle<GameObject> holderObject;
    std::vector<Handle<AudioSource>> freeAudios;  // a stack: back() is lent next
    std::vector<AudioObject*> playingAudios;      // in start order

private:
    friend class AudioObject;

    // An object going away: ends its play and forgets its pending path loads.
    void Forget(AudioObject& audioObject);
    // Clears the object's link to this manager once it is neither playing nor waiting for a clip.
    void Untrack(AudioObject& audioObject);
    void OnClipArrived(std::uint64_t request, const std::shared_ptr<AudioClip>& clip);

    struct PendingPlay {
        AudioObject* object = nullptr;
        std::string path;
        std::function<void()> callback;
    };

    Subscription updateSubscription_;
    std::unordered_map<std::uint64_t, PendingPlay> pending_;  // path plays waiting for their clip
    std::uint64_t lastRequest_ = 0;
    // Load callbacks hold a weak reference, so a clip arriving after this manager is gone is dropped.
    std::shared_ptr<AudioManager*> self_ = std::make_shared<AudioManager*>(this);
};

}  // namespace varunel
