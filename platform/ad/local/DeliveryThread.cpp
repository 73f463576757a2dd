/*
 * Runs posted jobs in order on one thread of its own. Post appends under lock_ and wakes Loop,
 * which takes out one job and runs it with the lock released, so a job may itself post. Stop
 * raises stop_ and empties the queue under that lock, then joins.
 */
#include "platform/ad/local/DeliveryThread.h"

#include "engine/base/Log.h"

namespace varunel {

// thread_ is the last member, so the lock, queue and flag exist before Loop first reads them.
DeliveryThread::DeliveryThread() : thread_([this] { Loop(); }) {}

DeliveryThread::~DeliveryThread() { Stop(); }

void DeliveryThread::Post(std::function<void()> job) {
    {
        std::lock_guard guard(lock_);
        if (stop_) return;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void DeliveryThread::Stop() {
    {
        std::lock_guard guard(lock_);
        stop_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    // The owner may already have called Stop before the destructor does; the thread is then no
    // longer joinable and the second call skips the join.
    if (thread_.joinable()) thread_.join();
}

bool DeliveryThread::IsCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }

void DeliveryThread::Loop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock guard(lock_);
            wake_.wait(guard, [this] { return stop_ || !jobs_.empty(); });
            if (stop_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        Guarded("local ad network event", job);
    }
}

}  // namespace varunel
