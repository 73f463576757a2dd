#include "services/thread/ThreadManager.h"

#include <chrono>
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
        instance = nullptr;
        {
            std::lock_guard guard(queues_->lock);
            queues_->asyncQueue.clear();
            queues_->mainQueue.clear();
        }
    }
    ThreadStop();
}

void ThreadManager::Awake() {
    if (instance != nullptr) return;
    instance = this;
    ThreadStart();
}

void ThreadManager::Update() { DoFunction(); }

void ThreadManager::Queue(std::deque<Action> Queues::*queue, Action action) {
    {
        std::lock_guard guard(queues_->lock);
        ((*queues_).*queue).push_back(std::move(action));
    }
    queues_->wake.notify_one();
}

void ThreadManager::AsyncFunction(Action action) { Queue(&Queues::asyncQueue, std::move(action)); }

void ThreadManager::MainFunction(Action action) { Queue(&Queues::mainQueue, std::move(action)); }

void ThreadManager::InvokeAsync(Action action) {
    if (instance == nullptr) {
        Log::Error(kNoDispatcher);
        return;
    }
    instance->AsyncFunction(std::move(action));
}

void ThreadManager::InvokeMain(Action action) {
    if (instance == nullptr) {
        Log::Error(kNoDispatcher);
        return;
    }
    instance->MainFunction(std::move(action));
}

bool ThreadManager::IsAlive() {
    if (instance == nullptr) return false;
    std::lock_guard guard(instance->queues_->lock);
    return !instance->queues_->asyncQueue.empty() || !instance->queues_->mainQueue.empty();
}

void ThreadManager::RunOneAsync(Queues& queues) {
    Action action;
    {
        std::lock_guard guard(queues.lock);
        if (queues.asyncQueue.empty()) return;
        action = std::move(queues.asyncQueue.front());
        queues.asyncQueue.pop_front();
    }
    Guarded("ThreadManager worker action", action);
}

void ThreadManager::DoFunction() {
    if (std::this_thread::get_id() == queues_->workerId) {
        RunOneAsync(*queues_);
        return;
    }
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

void ThreadManager::WorkerLoop(std::shared_ptr<Queues> queues) {
    for (;;) {
        {
            std::unique_lock guard(queues->lock);
            // Sleeps while there is nothing to do; the timeout only bounds a missed wake-up.
            queues->wake.wait_for(guard, std::chrono::milliseconds(100),
                                  [&] { return queues->stop || !queues->asyncQueue.empty(); });
            if (queues->stop) break;
        }
        RunOneAsync(*queues);
    }
    Log::Info("Thread Done");
}

void ThreadManager::ThreadStart() {
    ThreadStop();
    // A fresh set of queues for the new worker (a stopped worker may still be finishing on the old one),
    // carrying over whatever was waiting.
    auto fresh = std::make_shared<Queues>();
    {
        std::lock_guard guard(queues_->lock);
        fresh->asyncQueue = std::move(queues_->asyncQueue);
        fresh->mainQueue = std::move(queues_->mainQueue);
    }
    std::lock_guard guard(fresh->lock);  // the worker waits for its id to be set before its first look
    queues_ = fresh;
    thread = std::thread(WorkerLoop, fresh);
    fresh->workerId = thread.get_id();
}

void ThreadManager::ThreadStop() {
    if (!thread.joinable()) return;
    {
        std::lock_guard guard(queues_->lock);
        queues_->stop = true;
    }
    queues_->wake.notify_all();
    if (thread.get_id() == std::this_thread::get_id()) {
        thread.detach();  // stopped from one of its own actions: it ends once that action returns
    } else {
        thread.join();
    }
}

void ThreadManager::Dispose() {
    ThreadManager* dispatcher = std::exchange(instance, nullptr);
    if (dispatcher == nullptr) return;
    {
        std::lock_guard guard(dispatcher->queues_->lock);
        dispatcher->queues_->asyncQueue.clear();
        dispatcher->queues_->mainQueue.clear();
    }
    dispatcher->ThreadStop();
    Destroy(dispatcher);
}

}  // namespace varunel
