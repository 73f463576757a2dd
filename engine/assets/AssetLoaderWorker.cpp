#include "engine/assets/AssetLoader.h"
#include "engine/render/Texture.h"

namespace varunel {

// One worker thread, started with the first load, reads and decodes the queued jobs in order.

void AssetLoader::WakeWorker() {
    {
        std::lock_guard lock(mutex_);
        if (!worker_.joinable()) worker_ = std::thread([this] { WorkerLoop(); });
    }
    wake_.notify_one();
}

void AssetLoader::StopWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void AssetLoader::RunJobsHere() {}

void AssetLoader::WaitForIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void AssetLoader::WorkerLoop() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (stop_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        if (job.prepare != nullptr) {
            if (!job.prepare->made()) job.prepare->Realise();
            job.prepare.reset();  // the last holder may be this thread: let go outside the lock
            lock.lock();
        } else {
            Finished done = Run(std::move(job));
            lock.lock();
            finished_.push_back(std::move(done));
        }
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

}  // namespace varunel
