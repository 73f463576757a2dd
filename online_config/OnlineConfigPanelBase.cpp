/*
 * Shows and hides a panel by switching its object active, with an optional fade on the way in.
 * Show starts the fade and keeps its handle; Close uses that handle to stop it.
 */
#include "online_config/OnlineConfigPanelBase.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/FadingGroup.h"

namespace varunel::onlineconfig {

void OnlineConfigPanelBase::Awake() {
    if (Button* b = closeButton.Get()) closeTap_ = b->onClick += [this] { Close(); };
}

void OnlineConfigPanelBase::Show() {
    // Read before SetActive changes the answer: a panel already visible must not drop back to
    // alpha 0.
    const bool wasShown = gameObject().activeInHierarchy();
    gameObject().SetActive(true);
    FadingGroup* group = gameObject().GetComponent<FadingGroup>();
    if (group == nullptr || wasShown) return;
    group->alpha = 0;
    fade_ = Tween::Fade(*group, 1.0f, 0.3f).SetEase(Ease::OutQuad);
}

void OnlineConfigPanelBase::Close() {
    // The fade stops first so it cannot overwrite the alpha restored below; closing at 0.4 still
    // leaves 1.
    fade_.Kill();
    if (FadingGroup* group = gameObject().GetComponent<FadingGroup>()) group->alpha = 1;
    gameObject().SetActive(false);
}

}  // namespace varunel::onlineconfig
