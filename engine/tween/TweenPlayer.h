#pragma once
// A prepared animation on an object: property tracks (TweenTrack.h) laid on one timeline of `duration`
// seconds, played forward (toward normalised time 1) or backward (toward 0). Panels and the dialogue box
// use it for show and hide: play forward to show, backward to hide, and act in the arrival callbacks.
//
// The player advances in the tween phase (frame phase 4) while it is active and enabled; a play started
// during a frame writes its starting pose at once and first moves in the next frame. Arriving writes the
// exact end pose, stops the player and then runs the callback, so a callback may start the next play.

#include <cstdint>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/base/EnumNames.h"
#include "engine/core/Behaviour.h"
#include "engine/tween/TweenTrack.h"

namespace varunel {

enum class TweenStyle {
    Once,      // stops at the end it plays toward, with that end's callback
    Loop,      // wraps around and keeps going; no callbacks
    PingPong,  // turns round at either end and keeps going; no callbacks
};
template <>
struct EnumNames<TweenStyle> {
    static constexpr const char* names[] = {"Once", "Loop", "PingPong"};
};
static_assert(kEnumCount<TweenStyle> == static_cast<int>(TweenStyle::PingPong) + 1);

enum class TweenDirection { Forward, Backward };

class TweenPlayer : public Behaviour {
public:
    // ---- authored settings (plain fields, as scene files set them)
    float duration = 1;  // seconds from normalised time 0 to 1; 0 arrives in the first step
    TweenStyle style = TweenStyle::Once;
    bool ignoreTimeScale = false;  // real time: keeps playing while the time scale is 0
    std::vector<TweenTrack> tracks;

    // Arrived at normalised time 1 playing forward (Once style).
    VoidNullFunction onFinishForward;
    // Arrived back at normalised time 0 playing backward (Once style).
    VoidNullFunction onFinishBackward;

    // ---- commands (each also enables the player; on an inactive object it moves once the object is shown)
    // From where it stands toward 1. Already at 1: it arrives, callback and all, in the next tween phase.
    void PlayForward();
    // From where it stands toward 0.
    void PlayBackward();
    // Plays in the given direction starting `fromProgress` along that direction: 0 is the start of this
    // play, which is normalised time 0 forward and normalised time 1 backward. Writes that pose now.
    void Play(TweenDirection direction, float fromProgress = 0);
    // Play in the current direction from `fromProgress` along it.
    void Restart(float fromProgress = 0);
    // Stops where it stands, without a callback.
    void Stop();
    // Moves the playhead to normalised time `t` and writes that pose; playing and direction are kept.
    void SetNormalisedTime(float t);
    // Writes the pose at normalised time `t` and nothing else: playhead, direction and playing state stay.
    void Sample(float t);

    // ---- queries
    TweenDirection direction() const { return forward_ ? TweenDirection::Forward : TweenDirection::Backward; }
    // Position on the timeline, 0..1.
    float normalisedTime() const { return position_; }
    bool IsPlaying() const { return playing_; }
    // The first track driving `property`, to retarget it before a play (null when there is none).
    TweenTrack* FindTrack(TweenProperty property);

    // The tween runner calls this once per frame in phase 4; it does nothing in the frame a play began.
    void Advance(float dt, std::int64_t frame);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Arrive();
    std::int64_t CurrentFrame() const;

    float position_ = 0;
    bool forward_ = true;
    bool playing_ = false;
    std::int64_t playFrame_ = -1;
    bool warnedNoColour_ = false;
};

}  // namespace varunel
