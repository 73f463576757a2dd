#pragma once
// What starting a tween returns: settings chain on it while the tween has not finished
// (`Tween::AnchorPos(rect, to, 0.3f).SetEase(Ease::OutQuad).SetDelay(0.1f).OnComplete(fn)`), and it can
// kill or complete the tween later. Copies watch the same tween. Once the tween has finished or was killed
// (or when the start was refused) every call does nothing and IsActive() reads false.

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/RunningTween.h"

namespace varunel {

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<RunningTween> tween) : tween_(std::move(tween)) {}

    // ---- settings (before the tween starts moving, or any time for the ease)
    TweenHandle& SetEase(Ease ease);
    // Seconds of the tween's own clock before the start value is read and the motion begins.
    TweenHandle& SetDelay(float seconds);
    // `count` passes (negative: forever, and then the completion callback never fires).
    TweenHandle& SetLoops(int count, LoopMode mode = LoopMode::Restart);
    // Real time: the tween keeps moving while the time scale is 0.
    TweenHandle& SetIgnoreTimeScale(bool ignore = true);
    // Runs once when the last pass has written the end value; not when killed, nor when the target goes.
    TweenHandle& OnComplete(std::function<void()> callback);
    // Runs from the given end value back to the property's current value, writing the end value now.
    TweenHandle& From();

    // ---- commands
    // Stops the tween where it stands, without its callback.
    void Kill();
    // Jumps to the end value and fires the callback now.
    void Complete();

    // ---- queries
    bool IsActive() const;
    // The eased progress at a normalised time (RunningTween::Evaluate); 0 for an empty handle.
    float Evaluate(double normalisedTime) const;

private:
    std::weak_ptr<RunningTween> tween_;
};

}  // namespace varunel
