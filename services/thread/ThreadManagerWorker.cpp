#include <chrono>

#include "engine/base/Log.h"
#include "services/thread/ThreadManager.h"

namespace varunel {

// The worker is a thread of its own that runs the worker queue's actions one at a time.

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
    {
        std::lock_guard instanceGuard(InstanceLock());
        queues_ = fresh;
    }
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

}  // namespace varunel
