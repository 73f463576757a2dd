/*
 * Moves a playhead along a timeline from 0 to 1 and writes the pose of the tracks at that point.
 * Enabling registers the player with the TweenRunner, which then calls Advance; disabling takes it
 * out again. Play sets direction, playhead and start frame, Advance moves the playhead by the
 * share of the duration that has passed and applies the style, and both write through Sample.
 * Reaching an end in Once style goes through Arrive.
 */
#include "engine/tween/TweenPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/tween/ColorTarget.h"
#include "engine/tween/TweenRunner.h"

namespace varunel {
namespace {

constexpr float kArrivalTolerance = 1e-6f;

float Clamp01(float t) { return t > 0 ? std::min(t, 1.0f) : 0.0f; }  // NaN counts as 0

}  // namespace

void TweenPlayer::OnEnable() {
    if (Engine* engine = gameObject().world().engine()) engine->GetSystem<TweenRunner>().AddPlayer(*this);
}

// playing_ is left as it is, so a player disabled halfway goes on from the same position when it
// is enabled again.
void TweenPlayer::OnDisable() {
    Engine* engine = gameObject().world().engine();
    if (TweenRunner* runner = engine != nullptr ? engine->FindSystem<TweenRunner>() : nullptr) runner->RemovePlayer(*this);
}

std::int64_t TweenPlayer::CurrentFrame() const {
    const Engine* engine = gameObject().world().engine();
    return engine != nullptr ? engine->clock().frameCount() : 0;
}

void TweenPlayer::PlayForward() { Play(TweenDirection::Forward, forward_ ? position_ : 1 - position_); }

void TweenPlayer::PlayBackward() { Play(TweenDirection::Backward, forward_ ? 1 - position_ : position_); }

void TweenPlayer::Play(TweenDirection direction, float fromProgress) {
    const float progress = Clamp01(fromProgress);
    forward_ = direction == TweenDirection::Forward;
    // position_ is kept in timeline terms whatever the direction: Play(Backward, 0.25) is a
    // quarter of the way back, so it stands at 0.75.
    position_ = forward_ ? progress : 1 - progress;
    playing_ = true;
    // Advance skips this frame, so the starting pose written below is not moved on in the same
    // frame.
    playFrame_ = CurrentFrame();
    SetEnabled(true);
    Sample(position_);
}

void TweenPlayer::Restart(float fromProgress) { Play(direction(), fromProgress); }

void TweenPlayer::Stop() { playing_ = false; }

void TweenPlayer::SetNormalisedTime(float t) {
    position_ = Clamp01(t);
    Sample(position_);
}

void TweenPlayer::Sample(float t) {
    GameObject& object = gameObject();
    ColorTarget* colour = nullptr;
    // The component lookup is made only when a track needs a colour, and a missing one is warned
    // about once per player, not at each sample.
    if (std::any_of(tracks.begin(), tracks.end(), [](const TweenTrack& track) { return track.UsesColor(); })) {
        colour = object.GetComponent<ColorTarget>();
        if (colour == nullptr && !warnedNoColour_) {
            warnedNoColour_ = true;
            Log::Warning("TweenPlayer on '" + object.path() +
                         "': its Color or Alpha track needs a component with a colour on the same object; those "
                         "tracks do nothing");
        }
    }
    for (const TweenTrack& track : tracks) track.Apply(object, colour, t);
}

TweenTrack* TweenPlayer::FindTrack(TweenProperty property) {
    auto it = std::find_if(tracks.begin(), tracks.end(), [property](const TweenTrack& t) { return t.property == property; });
    return it != tracks.end() ? &*it : nullptr;
}

void TweenPlayer::Advance(float dt, std::int64_t frame) {
    if (!playing_ || frame <= playFrame_) return;
    if (!(duration > 0)) {
        position_ = forward_ ? 1.0f : 0.0f;
        Arrive();
        return;
    }
    const float step = (std::isfinite(dt) && dt > 0 ? dt : 0.0f) / duration;
    position_ += forward_ ? step : -step;
    switch (style) {
        case TweenStyle::Once:
            // Adding up steps leaves rounding errors: 0.9999995 counts as arrived here instead of
            // costing another frame.
            if (forward_ ? position_ >= 1 - kArrivalTolerance : position_ <= kArrivalTolerance) {
                position_ = forward_ ? 1.0f : 0.0f;
                Arrive();
                return;
            }
            break;
        case TweenStyle::Loop:
            // Wraps in both directions: 1.25 becomes 0.25, and -0.25 going backward becomes 0.75.
            position_ -= std::floor(position_);
            break;
        case TweenStyle::PingPong:
            if (position_ > 1 || position_ < 0) {
                // Fold the overshoot back as a triangle wave of period 2, even for a frame longer than the timeline.
                float w = std::fmod(position_, 2.0f);
                if (w < 0) w += 2;
                const bool rising = w < 1;
                position_ = rising ? w : 2 - w;
                // The direction flips only if the fold ends on the other slope. Forward to 1.2
                // gives w = 1.2, position 0.8, now backward; forward to 2.3 has turned twice,
                // giving 0.3 and still forward.
                forward_ = rising == forward_;
            }
            break;
    }
    Sample(position_);
}

void TweenPlayer::Arrive() {
    playing_ = false;
    Sample(position_);
    // Chosen before the call, because a callback that starts the opposite play changes forward_.
    VoidNullFunction& callback = forward_ ? onFinishForward : onFinishBackward;
    if (callback.Empty()) return;
    Guarded(std::string(forward_ ? "onFinishForward" : "onFinishBackward") + " of the TweenPlayer on '" +
                gameObject().path() + "'",
            [&callback] { callback.Invoke(); });
}

}  // namespace varunel
