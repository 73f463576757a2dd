#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace varunel {

namespace {

template <class T>
T* EnabledComponent(const GameObject& object) {
    for (T* c : object.GetComponents<T>()) {
        if (c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

}  // namespace

bool LayoutUtility::IgnoresLayout(const GameObject& object) {
    if (!object.activeInHierarchy() || object.IsDestroying()) return true;
    const LayoutElement* e = EnabledComponent<LayoutElement>(object);
    return e != nullptr && e->ignoreLayout;
}

LayoutSizes LayoutUtility::GetSizes(GameObject& object, int axis) {
    if (IgnoresLayout(object)) return {};
    LayoutSizes s;
    if (const LayoutGroup* group = EnabledComponent<LayoutGroup>(object)) {
        s = group->CalculateSizes(axis);
    } else if (Text* text = EnabledComponent<Text>(object)) {
        s.preferred = axis == 0 ? text->preferredWidth() : text->preferredHeight();
    }
    if (const LayoutElement* e = EnabledComponent<LayoutElement>(object)) {
        const float min = axis == 0 ? e->minWidth : e->minHeight;
        const float preferred = axis == 0 ? e->preferredWidth : e->preferredHeight;
        const float flexible = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        if (min >= 0) s.min = min;
        if (preferred >= 0) s.preferred = preferred;
        if (flexible >= 0) s.flexible = flexible;
    }
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

}  // namespace varunel
