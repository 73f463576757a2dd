#pragma once
// One value tween as the tween runner keeps it: its timing (duration, delay, loops, ease), its clock (game
// or real time), its target and its completion callback. What is read and written is the typed subclass's
// job (PropertyTween.h). Game code holds a TweenHandle (TweenHandle.h), never this.
//
// Timing: the delay counts down first; when it is over the tween takes its start value from the property
// and runs its passes. A tween with a target stops for good, without its callback, once the target reads
// empty or is marked for destruction; a tween without one (an app tween) runs until it ends or is killed.

#include <cstdint>
#include <string>

#include "engine/base/Callback.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace varunel {

enum class LoopMode {
    Restart,  // every pass runs from the start value to the end value
    Yoyo,     // passes alternate: forwards, then backwards in time
};

// What a tween belongs to: the object or component it animates, or nothing.
struct TweenTarget {
    enum class Kind { None, GameObject, Component };
    Handle<Object> object;
    Kind kind = Kind::None;
};

class RunningTween {
public:
    virtual ~RunningTween();
    RunningTween(const RunningTween&) = delete;
    RunningTween& operator=(const RunningTween&) = delete;

    // ---- settings; the handle's setters write them and a change applies from the next step
    float duration = 0;  // seconds of one pass, never negative
    float delay = 0;     // seconds before the start value is taken and the first pass begins
    Ease ease = Ease::OutQuad;
    int loops = 1;       // passes; 0 counts as 1; negative: forever (never completes)
    LoopMode loopMode = LoopMode::Restart;
    bool ignoreTimeScale = false;  // real time: moves while the time scale is 0
    // Once, in order, after the last pass wrote the end value; owned by the tween (they go with it).
    std::vector<std::function<void()>> onComplete;

    // ---- pure
    // Eased progress (0 = start value, 1 = end value) at `normalisedTime` = running time / duration: 0..1 is
    // the first pass, 1..2 the second and so on, clamped to the whole run. Odd passes of a Yoyo run backwards.
    float Evaluate(double normalisedTime) const;

    // ---- driving (the runner and the handle call these)
    // Moves the tween by `dt` seconds of its clock. Exceptions from a setter reach the caller.
    void Step(float dt);
    // Writes the end value and completes, callback included; does nothing on a finished or killed tween.
    void Complete();
    // Stops at once where it stands; no callback.
    void Kill() { killed_ = true; }
    // Makes the tween run from its end value back to the property's current value: the current value
    // becomes the end and the end value is written now. Ignored with a warning once the tween has begun.
    void MakeFrom();

    // ---- queries
    bool done() const { return killed_ || finished_; }
    // Not done and its target (if it has one) still there: what TweenHandle::IsActive reports.
    bool running() const;
    bool finished() const { return finished_; }
    bool IsTarget(const Object* target) const { return target_.kind != TweenTarget::Kind::None && target_.object == target; }
    // The frame the tween was started in; it first moves in the frame after.
    std::int64_t startFrame() const { return startFrame_; }
    // "tween of 'Canvas/Panel'", for log lines.
    std::string Describe() const;

protected:
    RunningTween(TweenTarget target, float seconds);

    // When the delay is over: take the start value from the property (unless one was set).
    virtual void Begin(Object* target) = 0;
    // Writes the value at eased `progress`; beyond 0..1 the value extrapolates (overshooting eases).
    virtual void Apply(Object* target, float progress) = 0;
    // Swaps the ends as MakeFrom describes.
    virtual void Reverse(Object* target) = 0;

private:
    friend class TweenRunner;

    // The live target (null for an app tween); false, and the tween killed, when the target is gone.
    bool Resolve(Object*& target);
    bool TargetGone(Object*& live) const;
    void Finish(Object* target);
    int passes() const { return loops == 0 ? 1 : loops; }

    TweenTarget target_;
    double elapsed_ = 0;
    std::int64_t startFrame_ = 0;
    bool begun_ = false;
    bool finished_ = false;
    bool killed_ = false;
};

}  // namespace varunel
