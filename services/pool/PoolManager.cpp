/*
 * Lends out instances and takes them back, with one stack for each template address. Init must run
 * first, because Recycle files nothing without the container. Being a child of that container is
 * the mark of a pooled instance: Recycle sets it and Get removes it. The stacks hold handles, so
 * an instance destroyed while pooled is noticed when it is taken out.
 */
#include "services/pool/PoolManager.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/Instantiate.h"
#include "services/GameHost.h"

namespace varunel {
namespace {

// A template as the log names it.
std::string Describe(const GameObject* prefab) { return prefab != nullptr ? prefab->name() : "null"; }

}  // namespace

void PoolManager::Init() {
    poolDic.clear();
    GameHost* host = GameHost::Current();
    if (host == nullptr) {
        Log::Error("PoolManager: no game is running to keep the pool under");
        return;
    }
    GameObject& container = host->GetHostObject().CreateChild("PoolContainer");
    // Whatever is placed under an inactive parent is hidden, so Recycle need not touch an
    // instance's own active flag.
    container.SetActive(false);
    poolContainer = &container;
}

PoolManager::Pool& PoolManager::PoolFor(GameObject& prefab, bool& made) {
    // The lookup creates an empty entry for a new address, whose unset handle differs from the
    // template and so reports it as made. An entry left by a dead template at the same address
    // fails the same test and is replaced, which drops its old stack.
    Pool& pool = poolDic[&prefab];
    made = pool.prefab.Get() != &prefab;
    if (made) pool = Pool{&prefab, {}};
    return pool;
}

GameObject* PoolManager::Get(GameObject* prefab) {
    if (prefab == nullptr) {
        Log::Error("PoolManager.Get: the template is missing; nothing to take or make");
        return nullptr;
    }
    bool made = false;
    Pool& pool = PoolFor(*prefab, made);
    while (!pool.stack.empty()) {
        GameObject* go = pool.stack.back().Get();
        // Popped before it is examined, so a dead entry is gone for good. With a live A below a
        // dead B, B is logged three times and A is returned.
        pool.stack.pop_back();
        if (go == nullptr || go->IsDestroying()) {
            for (int i = 0; i < 3; ++i) Log::Error("出现bug!!!为啥存进来一个空的东西?" + Describe(prefab));
            continue;
        }
        go->SetParent(nullptr);
        return go;
    }
    GameObject* copy = Instantiate(*prefab);
    if (copy != nullptr) copy->SetName(prefab->name());
    return copy;
}

void PoolManager::Recycle(GameObject* prefab, GameObject* go) {
    if (go == nullptr) {
        Log::Info("存入null" + Describe(prefab));
        return;
    }
    GameObject* container = poolContainer.Get();
    if (container == nullptr) {
        Log::Error("PoolManager.Recycle: the pool has no container (Init has not run)");
        return;
    }
    // Tested before anything is pushed; a second push would let two calls of Get hand out the same
    // instance.
    if (go->parent() == container) return;
    if (prefab == nullptr) {
        Log::Error("PoolManager.Recycle: no template to file " + go->name() + " under");
        return;
    }
    bool made = false;
    Pool& pool = PoolFor(*prefab, made);
    if (made) Log::Info("存入不存在的物体" + Describe(prefab));
    pool.stack.emplace_back(go);
    go->SetParent(container);
}

void PoolManager::Recycle(GameObject* prefab, GameObject* go, float time) {
    GameHost* host = GameHost::Current();
    if (host == nullptr) {
        Log::Error("PoolManager.Recycle: no game is running to wait on");
        return;
    }
    host->RunTask(RecycleLater(prefab, go, time), "PoolManager.Recycle");
}

// Takes handles because the template or the instance may be destroyed during the wait, when a raw
// pointer would dangle. The task resumes on this manager, which must therefore outlive it.
Task<> PoolManager::RecycleLater(Handle<GameObject> prefab, Handle<GameObject> go, float time) {
    co_await WaitSeconds(time);
    if (go.Empty()) co_return;
    Recycle(prefab.Get(), go.Get());
}

std::size_t PoolManager::PooledCount(const GameObject* prefab) const {
    // Uses find so that asking about an unknown template does not create a stack for it.
    const auto found = poolDic.find(prefab);
    return found == poolDic.end() || found->second.prefab.Get() != prefab ? 0 : found->second.stack.size();
}

}  // namespace varunel
