#pragma once
// Keeps instances of object templates for reuse, one stack per template, so short-lived objects (falling
// items, sparks) are not made and destroyed again and again. A pooled instance is not deactivated: it is
// hidden by living under one inactive container, "PoolContainer", a child of the game manager's object.
// An instance is in the pool exactly when that container is its parent. The game manager makes one at
// start-up. Main thread only; messages go to the developer log, never to the player.

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tasks/Task.h"

namespace varunel {

class PoolManager {
public:
    // Start-up: the empty stacks and the inactive "PoolContainer" under the running game's host object.
    void Init();

    // The most recently recycled instance of `prefab` still alive, detached from the container (a top-level
    // object again, shown if it is active itself), or a new copy named exactly like `prefab`, made at the
    // top level, active or not as `prefab` is. Null, with an error logged, for an absent template.
    GameObject* Get(GameObject* prefab);
    // Files `go` under `prefab` and puts it in the container. Ignored for an absent `go` (logged) and for
    // one already pooled (never pushed twice).
    void Recycle(GameObject* prefab, GameObject* go);
    // The same after `time` seconds of game time, on a task of the game manager, so it happens even when
    // the caller is gone; nothing happens while the time scale is 0. An instance destroyed meanwhile is not
    // filed.
    void Recycle(GameObject* prefab, GameObject* go, float time);

    // ---- queries
    // How many instances wait on `prefab`'s stack (destroyed ones included until Get skips them).
    std::size_t PooledCount(const GameObject* prefab) const;
    GameObject* container() const { return poolContainer.Get(); }

    struct Pool {
        Handle<GameObject> prefab;  // tells a live template from a new one at the address of a dead one
        std::vector<Handle<GameObject>> stack;
    };
    std::map<const GameObject*, Pool> poolDic;
    Handle<GameObject> poolContainer;

private:
    // The template's stack, made on first use (`made` says whether it was).
    Pool& PoolFor(GameObject& prefab, bool& made);
    [[nodiscard]] Task<> RecycleLater(Handle<GameObject> prefab, Handle<GameObject> go, float time);
};

}  // namespace varunel
