/*
 * Answers name lookups by linear search over the clip and state vectors, the first match winning
 * when names repeat. The pointers handed out point into those vectors, so adding, removing or
 * replacing elements can leave them dangling; sorting keys moves no clip and keeps them valid.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

namespace varunel {

const AnimationClip* AnimatorController::FindClip(std::string_view name) const {
    auto it = std::find_if(clips.begin(), clips.end(), [name](const AnimationClip& c) { return c.name == name; });
    return it != clips.end() ? &*it : nullptr;
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    auto it = std::find_if(states.begin(), states.end(), [name](const AnimatorState& s) { return s.name == name; });
    return it != states.end() ? &*it : nullptr;
}

const AnimationClip* AnimatorController::ClipOf(const AnimatorState& state) const {
    return FindClip(state.clip.empty() ? state.name : state.clip);
}

float AnimatorController::GetClipLength(std::string_view clip) const {
    // Without this test an empty name would match a clip that has no name.
    if (clip.empty()) return 0;
    const AnimationClip* found = FindClip(clip);
    return found != nullptr ? found->Length() : 0.0f;
}

void AnimatorController::SortKeys() {
    for (AnimationClip& clip : clips) {
        for (AnimationTrack& track : clip.tracks) {
            std::stable_sort(track.keys.begin(), track.keys.end(),
                             [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
        }
    }
}

}  // namespace varunel
