/*
 * Works out what the fading groups around an object add up to by climbing from it towards the root
 * through one shared helper. Each query passes a visitor that folds a group into its result and
 * returns whether to go on: alpha keeps multiplying, while the two flag queries quit at the first
 * false.
 */
#include "engine/ui/FadingGroup.h"

#include "engine/core/GameObject.h"

namespace varunel {

namespace {

// Calls visit(group) for each enabled group from `object` upwards, stopping after one that ignores its
// parents or when visit returns false.
template <class Visit>
void ForEachGroupUp(const GameObject& object, Visit&& visit) {
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        bool stop = false;
        for (FadingGroup* group : o->GetComponents<FadingGroup>()) {
            if (!group->enabled()) continue;
            if (!visit(*group)) return;
            // Acted on only after this object's other groups are visited, so alphas 0.5 and 0.5 on
            // one object give 0.25 even when the first ignores its parents.
            if (group->ignoreParentGroups) stop = true;
        }
        if (stop) return;
    }
}

}  // namespace

float FadingGroup::EffectiveAlpha(const GameObject& object) {
    float result = 1;
    ForEachGroupUp(object, [&](const FadingGroup& g) {
        result *= g.alpha;
        return true;
    });
    return result;
}

bool FadingGroup::IsInteractable(const GameObject& object) {
    bool result = true;
    ForEachGroupUp(object, [&](const FadingGroup& g) {
        result = g.interactable;
        return result;
    });
    return result;
}

bool FadingGroup::BlocksRaycasts(const GameObject& object) {
    bool result = true;
    ForEachGroupUp(object, [&](const FadingGroup& g) {
        result = g.blocksRaycasts;
        return result;
    });
    return result;
}

}  // namespace varunel
