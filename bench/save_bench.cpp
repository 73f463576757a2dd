// Main-thread cost of saving a student profile-like record through the save manager, and the start-up read.
//
// The SaveObject figures time each call on its own and report the median and 99th percentile: the writer
// thread's disk work is not on the main thread, only the queueing (and, when the writer is idle, starting it).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/Paths.h"
#include "save/FileSavingMethod.h"
#include "save/SaveManager.h"
#include "tests/save/SaveRecords.h"
#include "tests/save/SaveTestSupport.h"

namespace varunel {
namespace {

using Clock = std::chrono::steady_clock;

void ReportPercentiles(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

// Saves in a steady stream: the writer is usually busy, so a save only queues. The queue is drained off the
// clock now and then so it stays short.
void BM_SaveObjectProfile_WriterBusy(benchmark::State& state) {
    testing::ScratchDir scratch;
    Paths::SetPersistentDataPath(scratch.Path());
    SaveManager::savingMethod = SavingMethod::FileSaving;
    SaveManager::Init();
    testing::Profile profile = testing::SampleProfile();
    std::vector<double> micros;
    for (auto _ : state) {
        ++profile.useCheatCount;
        const auto start = Clock::now();
        SaveManager::SaveObject("actorMessage", "data", profile);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        if (micros.size() % 32 == 0) {
            state.PauseTiming();
            SaveManager::WaitForPendingWrites();
            state.ResumeTiming();
        }
    }
    SaveManager::WaitForPendingWrites();
    ReportPercentiles(state, micros);
}
BENCHMARK(BM_SaveObjectProfile_WriterBusy)->Unit(benchmark::kMicrosecond);

// One save after the writer has ended, as in play: each save also starts the writer thread.
void BM_SaveObjectProfile_WriterIdle(benchmark::State& state) {
    testing::ScratchDir scratch;
    Paths::SetPersistentDataPath(scratch.Path());
    SaveManager::savingMethod = SavingMethod::FileSaving;
    SaveManager::Init();
    testing::Profile profile = testing::SampleProfile();
    std::vector<double> micros;
    for (auto _ : state) {
        state.PauseTiming();
        SaveManager::WaitForPendingWrites();
        std::this_thread::sleep_for(std::chrono::microseconds(300));  // the ended writer leaves the process
        ++profile.useCheatCount;
        state.ResumeTiming();
        const auto start = Clock::now();
        SaveManager::SaveObject("actorMessage", "data", profile);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    SaveManager::WaitForPendingWrites();
    ReportPercentiles(state, micros);
}
BENCHMARK(BM_SaveObjectProfile_WriterIdle)->Unit(benchmark::kMicrosecond);

// The same save into an in-memory back-end: the record and file serialisation alone.
void BM_SaveObjectProfile_Serialisation(benchmark::State& state) {
    auto store = std::make_shared<testing::MemorySave::Store>();
    SaveManager::Init(std::make_unique<testing::MemorySave>(store));
    testing::Profile profile = testing::SampleProfile();
    for (auto _ : state) {
        ++profile.useCheatCount;
        SaveManager::SaveObject("actorMessage", "data", profile);
        store->calls.clear();
    }
}
BENCHMARK(BM_SaveObjectProfile_Serialisation)->Unit(benchmark::kMicrosecond);

// Start-up read: the index and five files of four copies each, on disk.
void BM_InitFiveFilesFourCopies(benchmark::State& state) {
    testing::ScratchDir scratch;
    Paths::SetPersistentDataPath(scratch.Path());
    SaveManager::savingMethod = SavingMethod::FileSaving;
    SaveManager::Init();
    const char* files[] = {"Level", "actorMessage", "setting", "cheatCount", "extra"};
    for (int copy = 0; copy < 4; ++copy)
        for (const char* file : files)
            for (const char* level : {"语文", "数学", "外语", "物理", "化学", "生物"})
                SaveManager::SaveObject(file, level, testing::SampleProfile());
    SaveManager::WaitForPendingWrites();
    for (auto _ : state) {
        SaveManager::Init();
        benchmark::DoNotOptimize(SaveManager::AllFileMessage().size());
    }
    if (SaveManager::AllFileMessage().size() != 5) state.SkipWithError("not all files were read back");
}
BENCHMARK(BM_InitFiveFilesFourCopies)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varunel
