#pragma once
// The object tree of one engine: the top-level objects, the queue of deferred destroys, the behaviours
// waiting for their Start, and a pending scene reload. The engine drives it once per frame (RunUpdate in
// the Update phase, EndFrame at the end of the frame); tests may also drive a World of their own.
//
// To build a tree whose behaviours must see their fields before Awake (a loader does), create its root
// with SetActive(false), build and wire everything, then activate the root.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace varunel {

class Behaviour;
class Engine;

class World {
public:
    explicit World(Engine* engine = nullptr);
    // Destroys every object, persistent ones too, with their OnDisable/OnDestroy.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Null for a world made without an engine.
    Engine* engine() const { return engine_; }

    // ---- objects
    // A new active object, last at the top level or last under `parent`.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A path "Canvas/Panel/Button" from the top level; inactive objects included; null when absent.
    GameObject* Find(std::string_view path) const;
    std::size_t rootCount() const;
    GameObject* GetRoot(std::size_t index) const;
    // The rectangle top-level objects lie in: (0, 0)–(width, height) in design units; 1080 × 1920 at first.
    Vector2 canvasSize() const { return canvasSize_; }
    void SetCanvasSize(Vector2 size) { canvasSize_ = size; }

    // ---- scene reload
    // At the end of this frame, after the deferred destroys: every non-persistent top-level object is
    // destroyed, then `rebuild` runs (guarded). A later request in the same frame replaces an earlier one.
    void RequestSceneReload(std::function<void()> rebuild);
    bool sceneReloadPending() const { return static_cast<bool>(reloadRebuild_); }

    // ---- frame steps (the engine calls these; a test driving a bare World calls them itself)
    // Pending Start calls (in the order the behaviours were enabled), then Update over the hierarchy.
    void RunUpdate();
    // Deferred destroys (including ones requested meanwhile), then the requested scene reload.
    void EndFrame();

    // Destroys everything now, persistent objects included; used at shutdown.
    void DestroyAll();

private:
    friend class GameObject;
    friend class Behaviour;
    friend void Destroy(GameObject* object);
    friend void Destroy(Component* component);

    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    void QueueStart(Behaviour& behaviour);
    void ProcessDestroyQueue();
    // Tears down a subtree at once: OnDisable, OnDestroy, then handles expire and memory is freed.
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void UpdateTree(GameObject& object);

    Engine* engine_;
    std::unique_ptr<GameObject> root_;  // hidden parent of the top-level objects, always active
    Vector2 canvasSize_{1080, 1920};
    std::vector<Handle<Object>> destroyQueue_;  // objects and components, in the order Destroy was called
    std::vector<Handle<Behaviour>> pendingStarts_;
    std::function<void()> reloadRebuild_;
};

}  // namespace varunel
