#pragma once
// The description of one sound as a panel or record holds it (which clip or clips, how loud, how fast,
// looping or not, sound effect or music, whether it pauses with the game) plus the state of its current
// play. `Play()` borrows a channel from the game's AudioManager; the manager times the play once a frame
// and takes the channel back when a non-looping play has run its length.
//
// In a scene an AudioObject is a record field: {"audioClip": "audio/click.wav", "volume": 0.8}, with
// "audioClips" (a list of paths), "loopType" ("NonLoop", "Loop"), "audioType" ("Sound", "Music"),
// "speed" and "pauseOnGamePause" (see AudioFields.h).
//
// Copies carry the authoring data only (what the scene field list, Describe, names) and start idle.
// Destroying a playing object ends its play and returns the channel. Main thread only.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Callback.h"
#include "engine/core/Handle.h"
#include "services/audio/AudioTypes.h"

namespace varunel {

class AudioManager;
class GameHost;
template <class T>
class Fields;

class AudioObject {
public:
    // ---- authoring data
    std::shared_ptr<AudioClip> audioClip;               // played when audioClips is empty; overwritten by its pick
    std::vector<std::shared_ptr<AudioClip>> audioClips;  // when not empty, each play picks one at random
    // ---- play state
    Handle<AudioSource> audioSource;  // the channel borrowed while playing
    // ---- authoring data
    AudioLoopType loopType = AudioLoopType::NonLoop;
    AudioType audioType = AudioType::Sound;
    float speed = 1;   // playback rate; also divides the clip length for completion
    float volume = 1;  // times the player's sound or music setting
    bool pauseOnGamePause = false;  // follow the game's pause and count game time; else real time, never paused
    // ---- play state
    float playTimer = 0;  // seconds played so far, on the clock pauseOnGamePause chooses
    bool isPlayDone = false;
    bool isPlaying = false;

    AudioObject() = default;
    AudioObject(const AudioObject& other);
    AudioObject& operator=(const AudioObject& other);
    ~AudioObject();

    // ---- commands
    // Ignored without a clip; restarts a play in progress; logs once and does nothing while no game
    // manager with an audio manager is running.
    void Play();
    // Ends the play and returns the channel (nothing to do when idle).
    void Stop();
    bool IsPlaying() const { return isPlaying; }
    // Takes effect on the channel at once while playing; the completion time follows the new speed.
    void SetSpeed(float newSpeed);
    // Applies volume × the current setting to the channel; only while playing (the manager calls it when
    // the settings change).
    void RefreshVolume();
    // Follows the game state: Pause pauses the channel, Gaming resumes it; other states change nothing.
    void RefreshPauseState();

    // ---- called by the AudioManager
    // Advances the timer by one frame and sets isPlayDone for a non-looping play that has run its length.
    void OnUpdate();
    // Starts the play on `channel`, lent by `manager`, which lists the object as playing.
    void InvokePlayByManager(AudioManager& manager, AudioSource& channel);
    // Stops following the game state.
    void OnDone();

private:
    friend class AudioManager;

    void CopyAuthoringData(const AudioObject& other);
    float SettingFactor() const;

    AudioManager* manager_ = nullptr;  // the manager that lists this object as playing or about to play
    Subscription pauseSubscription_;   // on the game-state list while a pausing sound plays (one at most)
};

// The scene field list of the record (AudioFields.cpp).
void Describe(Fields<AudioObject>& fields);

}  // namespace varunel
