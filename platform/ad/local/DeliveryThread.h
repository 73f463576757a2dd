#pragma once
// One background thread that runs posted jobs one at a time, in posting order: how the local ad network
// delivers its events off the main thread, as a phone's ad library does.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace varunel {

class DeliveryThread {
public:
    DeliveryThread();
    // Stop().
    ~DeliveryThread();
    DeliveryThread(const DeliveryThread&) = delete;
    DeliveryThread& operator=(const DeliveryThread&) = delete;

    // Any thread. Ignored once stopped.
    void Post(std::function<void()> job);
    // Drops the jobs that have not started, waits for the one running and joins the thread. Not from a job.
    void Stop();
    // True on the delivery thread itself.
    bool IsCurrent() const;

private:
    void Loop();

    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace varunel
