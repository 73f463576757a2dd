#include "engine/base/Log.h"
#include "engine/core/MainLoopQueue.h"
#include "services/thread/ThreadManager.h"

namespace varunel {

// The browser build has no threads: the worker is a pass queued on the main loop, run between two frames,
// that takes the worker queue's actions one at a time, in order, and queues itself again for the next frame
// until the worker is stopped.

void ThreadManager::WorkerLoop(std::shared_ptr<Queues> queues) {
    if (queues->stop) {
        Log::Info("Thread Done");
        return;
    }
    while (!queues->stop && !queues->asyncQueue.empty()) RunOneAsync(*queues);
    if (queues->stop) return;  // stopped by one of its own actions
    MainLoopQueue::Post(queues.get(), [queues] { WorkerLoop(queues); });
}

void ThreadManager::ThreadStart() {
    ThreadStop();
    auto fresh = std::make_shared<Queues>();
    fresh->asyncQueue = std::move(queues_->asyncQueue);
    fresh->mainQueue = std::move(queues_->mainQueue);
    queues_ = fresh;
    MainLoopQueue::Post(fresh.get(), [fresh] { WorkerLoop(fresh); });
}

void ThreadManager::ThreadStop() {
    queues_->stop = true;
    MainLoopQueue::Cancel(queues_.get());
}

}  // namespace varunel
