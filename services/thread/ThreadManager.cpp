/*
 * Passes actions between threads through two queues, one run by a worker thread and one drained on
 * the main thread from Update. The first dispatcher to awake becomes the shared instance that the
 * Invoke functions use. One lock covers access to that instance from other threads, and another,
 * inside the queues, covers their contents. The queues are held by shared_ptr, so a caller that
 * has fetched them can still push while the dispatcher goes away.
 */
#include "services/thread/ThreadManager.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace varunel {

namespace {
constexpr const char* kNoDispatcher = "未实例化Loom对象";
}

ThreadManager::~ThreadManager() {
    if (instance == this) {
        // Gone without Dispose (a scene reload): the same ending, minus destroying what is already going.
        SetInstance(nullptr);
        // Held to the end of this block only, so it is released before ThreadStop runs.
        std::lock_guard guard(queues_->lock);
        queues_->asyncQueue.clear();
        queues_->mainQueue.clear();
    }
    // Also reached after Dispose, which has already called ThreadStop, and by a dispatcher that
    // Awake turned away, so ThreadStop must cope with a repeated call and with no start before it.
    ThreadStop();
}

std::mutex& ThreadManager::InstanceLock() {
    // A local static is constructed on first use, even when several threads arrive at once, so it
    // does not depend on the initialisation order of globals.
    static std::mutex lock;
    return lock;
}

void ThreadManager::SetInstance(ThreadManager* dispatcher) {
    std::lock_guard guard(InstanceLock());
    instance = dispatcher;
}

void ThreadManager::Awake() {
    if (instance != nullptr) return;
    SetInstance(this);
    ThreadStart();
}

void ThreadManager::Update() { DoFunction(); }

// The member pointer chooses the deque, letting both kinds of action share one path. The
// shared_ptr is copied under the lock and the push happens after its release, so the two locks are
// not held together.
void ThreadManager::Queue(std::deque<Action> Queues::*queue, Action action) {
    std::shared_ptr<Queues> queues;
    {
        std::lock_guard guard(InstanceLock());
        queues = queues_;
    }
    Push(*queues, queue, std::move(action));
}

void ThreadManager::Push(Queues& queues, std::deque<Action> Queues::*queue, Action action) {
    {
        std::lock_guard guard(queues.lock);
        (queues.*queue).push_back(std::move(action));
    }
    // Notifies after unlocking, so the woken thread does not run straight into a held lock. Pushes
    // to mainQueue notify too, so a waiter has to check its own queue on waking.
    queues.wake.notify_one();
}

std::shared_ptr<ThreadManager::Queues> ThreadManager::GlobalQueues() {
    std::lock_guard guard(InstanceLock());
    return instance != nullptr ? instance->queues_ : nullptr;
}

void ThreadManager::AsyncFunction(Action action) { Queue(&Queues::asyncQueue, std::move(action)); }

void ThreadManager::MainFunction(Action action) { Queue(&Queues::mainQueue, std::move(action)); }

// A dispatcher disposed of right after its queues were read only drops the action, as Dispose would have.
void ThreadManager::InvokeAsync(Action action) {
    const std::shared_ptr<Queues> queues = GlobalQueues();
    if (queues == nullptr) {
        Log::Error(kNoDispatcher);
        return;
    }
    Push(*queues, &Queues::asyncQueue, std::move(action));
}

void ThreadManager::InvokeMain(Action action) {
    const std::shared_ptr<Queues> queues = GlobalQueues();
    if (queues == nullptr) {
        Log::Error(kNoDispatcher);
        return;
    }
    Push(*queues, &Queues::mainQueue, std::move(action));
}

// Counts waiting actions only: one already taken off its queue and still running does not show, so
// false does not mean that the work is finished.
bool ThreadManager::IsAlive() {
    const std::shared_ptr<Queues> queues = GlobalQueues();
    if (queues == nullptr) return false;
    std::lock_guard guard(queues->lock);
    return !queues->asyncQueue.empty() || !queues->mainQueue.empty();
}

void ThreadManager::RunOneAsync(Queues& queues) {
    Action action;
    {
        std::lock_guard guard(queues.lock);
        if (queues.asyncQueue.empty()) return;
        action = std::move(queues.asyncQueue.front());
        queues.asyncQueue.pop_front();
    }
    // Runs outside the lock, so the action may queue further actions; locking the same std::mutex
    // again on this thread would be undefined behaviour.
    Guarded("ThreadManager worker action", action);
}

void ThreadManager::DoFunction() {
    if (std::this_thread::get_id() == queues_->workerId) {
        RunOneAsync(*queues_);
        return;
    }
    // At most doUpdate actions run in a call, which bounds the time spent in a frame: with a limit
    // of 3 and 5 waiting, 2 are left for the next. The lock is taken anew for each, so an action
    // queued by a running one can still run in this call.
    for (int ran = 0; ran < doUpdate; ++ran) {
        Action action;
        {
            std::lock_guard guard(queues_->lock);
            if (queues_->mainQueue.empty()) return;
            action = std::move(queues_->mainQueue.front());
            queues_->mainQueue.pop_front();
        }
        Guarded("ThreadManager main-thread action", action);
    }
}

void ThreadManager::Dispose() {
    ThreadManager* dispatcher = instance;
    if (dispatcher == nullptr) return;
    // Unpublished first, so that later Invoke calls find no dispatcher and the destructor skips
    // its own clearing. The queues are emptied before the stop so that waiting actions are
    // dropped, not run.
    SetInstance(nullptr);
    {
        std::lock_guard guard(dispatcher->queues_->lock);
        dispatcher->queues_->asyncQueue.clear();
        dispatcher->queues_->mainQueue.clear();
    }
    dispatcher->ThreadStop();
    Destroy(dispatcher);
}

}  // namespace varunel
