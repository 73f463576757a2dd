/*
 * Activates the banner, restarts its animation from the beginning, sets the text and rebuilds the
 * layout at once, from the parent when there is one.
 */
#include "game/TipsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace varunel {

void TipsPanel::Show(const std::string& str) {
    gameObject().SetActive(true);
    if (Animator* a = anim.Get()) a->Play("tipsPanel", 0, 0);
    if (Text* t = text.Get()) t->text = str;
    GameObject* parent = gameObject().parent();
    LayoutRebuilder::ForceRebuildLayoutImmediate(parent != nullptr ? parent->rectTransform() : gameObject().rectTransform());
}

}  // namespace varunel
