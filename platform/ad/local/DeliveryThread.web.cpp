#include "platform/ad/local/DeliveryThread.h"

#include "engine/base/Log.h"
#include "engine/core/MainLoopQueue.h"

namespace varunel {

// The browser build has no threads: each job is queued on the main loop and runs between two frames, still
// after the call that posted it and in posting order, as the network's events arrive on a phone.

namespace {
const DeliveryThread* running = nullptr;  // whose job runs now
}  // namespace

DeliveryThread::DeliveryThread() = default;

DeliveryThread::~DeliveryThread() { Stop(); }

void DeliveryThread::Post(std::function<void()> job) {
    if (stop_) return;
    MainLoopQueue::Post(this, [this, job = std::move(job)] {
        running = this;
        Guarded("local ad network event", job);
        running = nullptr;
    });
}

void DeliveryThread::Stop() {
    stop_ = true;
    MainLoopQueue::Cancel(this);
}

bool DeliveryThread::IsCurrent() const { return running == this; }

}  // namespace varunel
