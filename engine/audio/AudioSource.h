#pragma once
// A playback channel carried by an object: `holder.AddComponent<AudioSource>()`. It owns one voice of its
// engine's mixer from creation until the component is removed (destroying the object silences it at the
// end of that frame). Settings live here and are copied to the voice at once; play state and position
// are read back from the voice, which moves on its own as the device plays.
//
// Sound does not follow the object's activity: a channel on an inactive object keeps playing.

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace varunel {

class AudioSource final : public Component {
public:
    // Takes a voice from the engine of the object's world; in a world without an engine it logs an error
    // and stays mute, though its settings still read back.
    AudioSource();
    ~AudioSource() override;

    // ---- settings
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Stops the channel and rewinds it (null clears it).
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    // Clamped to 0..1.
    void SetVolume(float volume);
    // Playback rate: 2 plays twice as fast, so a clip lasts half as long. Clamped to 0..16.
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    // May change while playing: a voice that stops looping ends at the clip's end.
    void SetLoop(bool loop);

    // ---- playback
    // Restarts a playing or paused channel from the beginning; a stopped one starts at `time` (0 unless
    // set since it stopped). Does nothing without a clip.
    void Play();
    // Ends the play and rewinds to 0.
    void Stop();
    // Holds the position; only a playing channel pauses.
    void Pause();
    // Resumes a paused channel where it paused.
    void UnPause();

    // ---- position
    // False when stopped, paused, or when a non-looping play has reached the clip's end.
    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the clip (not divided by pitch); 0 after the end of a non-looping play.
    float time() const;
    // Clamped to 0..clip length; works while stopped, so the next Play starts there.
    void SetTime(float seconds);
    // Sample frames of the clip into it.
    int timeSamples() const;
    void SetTimeSamples(int frames);

private:
    std::shared_ptr<Mixer> mixer_;
    VoiceId voice_ = 0;
    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
};

}  // namespace varunel
