/*
 * Counts game time in Update until the pause is over, then tweens the scroll position to
 * StepTarget; when the tween completes, FinishStep rotates the items and resets the position.
 * `sliding` holds the timer at zero during a tween, so no second step starts before FinishStep
 * clears it.
 */
#include "online_config/AutoScrollView_Horizontal.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutRebuilder.h"

namespace varunel::onlineconfig {

// For 5 items this gives 1/4 − 0.006 = 0.244, for 2 items 1 − 0.0024 = 0.9976. One item would
// divide by zero; Update returns before that can happen.
float AutoScrollView_Horizontal::StepTarget(int itemCount) {
    const float n = static_cast<float>(itemCount);
    return 1.0f / (n - 1.0f) - 0.0012f * n;
}

void AutoScrollView_Horizontal::Awake() {
    scrollRect = gameObject().GetComponent<ScrollView>();
    if (ScrollView* view = scrollRect.Get()) view->SetHorizontalNormalizedPosition(0);
}

void AutoScrollView_Horizontal::OnEnable() {
    slideTimer = 0;
    // A step that never reached FinishStep would otherwise leave the timer stopped for good.
    sliding = false;
}

void AutoScrollView_Horizontal::Update() {
    if (totalItemNum < 2) return;
    if (!sliding) slideTimer += Time::deltaTime();
    if (slideTimer <= slideNextTime) return;
    ScrollView* view = scrollRect.Get();
    if (view == nullptr) return;
    slideTimer = 0;
    sliding = true;
    Handle<ScrollView> target = view;
    slide_ = Tween::Float(
                 this, [target] { return target.Get() != nullptr ? target.Get()->horizontalNormalizedPosition() : 0.0f; },
                 [target](float x) {
                     if (ScrollView* v = target.Get()) v->SetHorizontalNormalizedPosition(x);
                 },
                 StepTarget(totalItemNum), 0.5f)
                 .SetEase(Ease::OutQuint)
                 .OnComplete([this] { FinishStep(); });
}

void AutoScrollView_Horizontal::FinishStep() {
    ScrollView* view = scrollRect.Get();
    GameObject* content = view != nullptr ? view->content.Get() : nullptr;
    if (content != nullptr && content->childCount() > 0) {
        content->GetChild(0)->SetAsLastSibling();
        // The new order has to be laid out before the position returns to 0, so that the reset
        // lands on the new first item and not on the old one.
        LayoutRebuilder::ForceRebuildLayoutImmediate(content->rectTransform());
    }
    if (view != nullptr) view->SetHorizontalNormalizedPosition(0);
    sliding = false;
}

}  // namespace varunel::onlineconfig
