/*
 * Drives a full-screen advert from Play to Close. Update adds up the elapsed time, fires onEnd
 * once when the length is reached, and redraws the countdown, tip, progress bar and moving row
 * from that one clock. Close reports whether the countdown had finished and then destroys the
 * object.
 */
#include "platform/ad/local/LocalVideoOverlay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace varunel {

namespace {
constexpr double kSecondsPerTip = 1.6;
constexpr float kParadeSpacing = 200;
}  // namespace

int LocalVideoOverlay::ShownSeconds(double remaining) {
    if (remaining <= 0) return 0;
    // Rounds up, so 0.4 seconds still shows 1. The small subtraction keeps a rounding error just
    // above 3 from showing as 4.
    return static_cast<int>(std::ceil(remaining - 1e-9));
}

float LocalVideoOverlay::ParadeX(int index, int count, float spacing, float speed, double elapsed) {
    if (count <= 0) return 0;
    const double loop = static_cast<double>(count) * spacing;
    // Wraps the row into a loop centred on zero. With 5 items 200 apart the loop is 1000; item 4
    // after a shift of 300 is at 1100, wraps to 100 and lands at -400. A negative speed can make
    // fmod negative, so one loop is added back.
    double x = std::fmod(static_cast<double>(index) * spacing + elapsed * speed, loop);
    if (x < 0) x += loop;
    return static_cast<float>(x - loop / 2);
}

void LocalVideoOverlay::Awake() {
    if (Button* b = closeButton.Get()) closeClick_ = b->onClick += [this] { Close(); };
}

void LocalVideoOverlay::Play(bool rewarded, double seconds, std::function<void()> onEnd,
                             std::function<void(bool)> onClosed) {
    rewarded_ = rewarded;
    // A negative length becomes zero, and the first Update then completes the play.
    seconds_ = std::max(0.0, seconds);
    elapsed_ = 0;
    completed_ = false;
    playing_ = true;
    onEnd_ = std::move(onEnd);
    onClosed_ = std::move(onClosed);
    if (Text* t = kind.Get()) t->text = rewarded ? "激励视频 · 看完可得奖励" : "广告";
    Refresh();
}

void LocalVideoOverlay::Detach() {
    onEnd_ = nullptr;
    onClosed_ = nullptr;
}

double LocalVideoOverlay::remaining() const { return std::max(0.0, seconds_ - elapsed_); }

void LocalVideoOverlay::Update() {
    if (!playing_) return;
    elapsed_ += Time::unscaledDeltaTime();
    if (!completed_ && elapsed_ >= seconds_) {
        completed_ = true;
        // The callback is moved out before it is called, so it cannot fire twice.
        if (auto end = std::exchange(onEnd_, nullptr)) end();
    }
    Refresh();
}

void LocalVideoOverlay::Refresh() {
    if (Text* t = countdown.Get()) {
        if (!completed_) t->text = std::to_string(ShownSeconds(remaining())) + " 秒";
        else t->text = rewarded_ ? "奖励已到手" : "可以关闭了";
    }
    if (Text* t = tip.Get(); t != nullptr && !tips.empty()) {
        // Tips change every 1.6 seconds and start over: at 4 seconds the step is 2, which with two
        // tips is the first again.
        const auto index = static_cast<std::size_t>(elapsed_ / kSecondsPerTip) % tips.size();
        t->text = tips[index];
    }
    if (GameObject* bar = progress.Get()) {
        // A zero length would divide by zero, so the bar is simply full.
        const double share = seconds_ > 0 ? std::min(1.0, elapsed_ / seconds_) : 1.0;
        bar->rectTransform().anchorMax.x = static_cast<float>(share);
    }
    if (GameObject* row = parade.Get()) {
        const int count = static_cast<int>(row->childCount());
        for (int i = 0; i < count; ++i) {
            RectTransform& rect = row->GetChild(static_cast<std::size_t>(i))->rectTransform();
            rect.anchoredPosition.x = ParadeX(i, count, kParadeSpacing, paradeSpeed, elapsed_);
        }
    }
}

void LocalVideoOverlay::Close() {
    if (!playing_) return;
    // Cleared first, so a second click on the button does nothing and Update can no longer grant a
    // reward after the close. Destroy comes last because the callback runs while the overlay still
    // exists.
    playing_ = false;
    onEnd_ = nullptr;
    if (auto closed = std::exchange(onClosed_, nullptr)) closed(completed_);
    Destroy(&gameObject());
}

}  // namespace varunel
