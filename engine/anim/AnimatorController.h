#pragma once
// What an animator can play: a named set of clips and the states that play them. A state names its clip
// (or, left empty, the clip of the state's own name) and may name a state to go to when its clip ends.
// Clip names and state names are separate: GetClipLength asks by clip name.

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace varunel {

struct AnimatorState {
    std::string name;
    std::string clip;  // empty: the clip named like the state
    float speed = 1;   // multiplies the animator's speed; negative counts as 0
    std::string next;  // entered when the clip reaches its end (a looping clip then does not loop)
};

struct AnimatorController {
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    std::string defaultState;  // entered on layer 0 each time the animator becomes enabled (empty: none)

    // The first clip / state of that name, or null.
    const AnimationClip* FindClip(std::string_view name) const;
    const AnimatorState* FindState(std::string_view name) const;
    // The clip a state plays, or null when the controller has no such clip.
    const AnimationClip* ClipOf(const AnimatorState& state) const;
    // Length in seconds of the first clip called `clip`; 0 for an empty or unknown name.
    float GetClipLength(std::string_view clip) const;
    // Puts every track's keys in time order (stable, so equal times keep their order).
    void SortKeys();
};

}  // namespace varunel
