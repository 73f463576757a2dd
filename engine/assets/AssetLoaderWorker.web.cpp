#include <chrono>

#include "engine/assets/AssetLoader.h"
#include "engine/render/Texture.h"

namespace varunel {

// The browser build has no threads: queued jobs are read and decoded on the main thread at the start of the
// loader's input-phase step, each frame up to a time budget (at least one job a frame); loads are delivered in that
// same step, so a load still completes in a later frame than the one that started it.

namespace {
constexpr auto kJobBudget = std::chrono::milliseconds(8);
}  // namespace

void AssetLoader::WakeWorker() {}

void AssetLoader::StopWorker() {
    stop_ = true;
    jobs_.clear();
}

void AssetLoader::RunJobsHere() { WorkerLoop(); }

// One queued job: a texture rasterised ahead of its first draw, or a load read and decoded.
void AssetLoader::WaitForIdle() {
    while (!jobs_.empty()) RunNextJob();
}

void AssetLoader::WorkerLoop() {
    const auto start = std::chrono::steady_clock::now();
    while (!stop_ && !jobs_.empty()) {
        RunNextJob();
        if (std::chrono::steady_clock::now() - start >= kJobBudget) break;
    }
}

void AssetLoader::RunNextJob() {
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    if (job.prepare != nullptr) {
        if (!job.prepare->made()) job.prepare->Realise();
        return;
    }
    finished_.push_back(Run(std::move(job)));
}

}  // namespace varunel
