#pragma once
// Helpers over scene objects and animators: collecting a subtree, measuring and scrubbing animation clips,
// and orienting 2D objects. `GetClipLength` lets timed sequences wait exactly as long as an animation runs.

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace varunel {
class Animator;
}

namespace varunel::Expand {

// The list most recently built by GetAllChild (handles: entries read empty once their object is gone).
extern std::vector<Handle<GameObject>> goList;

// Seconds of the animator's first clip named `clip`; 0 for no animator, an empty name or an unknown clip.
float GetClipLength(const Animator* anim, std::string_view clip);
// `parent` first, then every descendant depth-first (each child followed at once by its own descendants,
// children in sibling order), inactive ones included. The list is also kept in goList.
std::vector<GameObject*> GetAllChild(GameObject& parent);
// Jumps to state `name` on layer 0 at normalised time min(progress, 1); nothing when `anim` is null.
void SetAnimProgress(Animator* anim, std::string_view name, float progress);
// Turns the object about z so that its up direction points, in world space, along the x, y part of `up`.
void SetUp(RectTransform& transform, Vector3 up);
// `position` in the origin's own axes: (d · right, d · up, d · forward) with d = position − origin.
Vector3 GetRelativePosition(const RectTransform& origin, Vector3 position);

}  // namespace varunel::Expand
