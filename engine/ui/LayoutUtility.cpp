#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace varunel {

namespace {

enum Kind : unsigned { kElement = 1, kGroup = 2, kText = 4 };

// Which layout roles a component's concrete type plays. Layouts ask this of every child's components every
// frame, and a failed dynamic_cast compares type names, so the answer is kept per type (frame thread only).
unsigned KindsOf(const Component& c) {
    static std::vector<std::pair<const std::type_info*, unsigned>> known;
    const std::type_info& type = typeid(c);
    for (const auto& [t, kinds] : known) {
        if (t == &type) return kinds;
    }
    unsigned kinds = 0;
    if (dynamic_cast<const LayoutElement*>(&c) != nullptr) kinds |= kElement;
    if (dynamic_cast<const LayoutGroup*>(&c) != nullptr) kinds |= kGroup;
    if (dynamic_cast<const Text*>(&c) != nullptr) kinds |= kText;
    known.emplace_back(&type, kinds);
    return kinds;
}

// The enabled layout sources of one object, in one pass over its components.
struct Sources {
    const LayoutGroup* group = nullptr;
    Text* text = nullptr;
    const LayoutElement* element = nullptr;
};

Sources FindSources(const GameObject& object) {
    Sources s;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component* c = object.GetComponentAt(i);
        const unsigned kinds = KindsOf(*c);
        if (kinds == 0) continue;
        auto* b = static_cast<Behaviour*>(c);  // every layout role is a behaviour
        if (!b->isActiveAndEnabled()) continue;
        if ((kinds & kElement) != 0 && s.element == nullptr) s.element = static_cast<const LayoutElement*>(c);
        if ((kinds & kGroup) != 0 && s.group == nullptr) s.group = static_cast<const LayoutGroup*>(c);
        if ((kinds & kText) != 0 && s.text == nullptr) s.text = static_cast<Text*>(c);
    }
    return s;
}

}  // namespace

bool LayoutUtility::IgnoresLayout(const GameObject& object) {
    if (!object.activeInHierarchy() || object.IsDestroying()) return true;
    const LayoutElement* e = FindSources(object).element;
    return e != nullptr && e->ignoreLayout;
}

LayoutSizes LayoutUtility::GetSizes(GameObject& object, int axis) {
    if (!object.activeInHierarchy() || object.IsDestroying()) return {};
    const Sources sources = FindSources(object);
    const LayoutElement* e = sources.element;
    if (e != nullptr && e->ignoreLayout) return {};
    LayoutSizes s;
    if (sources.group != nullptr) {
        s = sources.group->CalculateSizes(axis);
    } else if (sources.text != nullptr) {
        if (axis == 0) {
            s.preferred = sources.text->preferredWidth();
        } else {
            // Asking for the height lays the text out; Refresh first so a text changed this frame is also
            // drawn anew (the layout alone does not mark its mesh for rebuilding).
            sources.text->Refresh();
            s.preferred = sources.text->preferredHeight();
        }
    }
    if (e != nullptr) {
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
