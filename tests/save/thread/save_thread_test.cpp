// Runs under ThreadSanitizer in CI: the main thread and the file back-end's writer meet at its lock.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

#include "engine/io/Paths.h"
#include "save/FileSavingMethod.h"
#include "save/SaveManager.h"
#include "tests/save/SaveRecords.h"
#include "tests/save/SaveTestSupport.h"

namespace varunel {
namespace {

using testing::LogCapture;
using testing::ReadFile;
using testing::ScratchDir;

// Busy-waits up to `micros`, so the next save lands at any point of the writer's work, its exit included.
void Pause(std::mt19937& random, int micros) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(random() % (micros + 1));
    while (std::chrono::steady_clock::now() < until) {
    }
}

TEST(FileSavingMethodThreads, SavesRacingTheWriterExitAreAllWritten) {
    ScratchDir scratch;
    LogCapture log;
    FileSavingMethod files(scratch.Path());
    std::mt19937 random(2024);
    constexpr int kSaves = 400;
    for (int i = 0; i < kSaves; ++i) {
        files.Save("n" + std::to_string(i % 8), "v" + std::to_string(i));
        Pause(random, i % 3 == 0 ? 2000 : 300);
        if (i % 50 == 0) {
            // Wait for the writer to end, then save at once: the new item must start a new writer.
            files.WaitForPendingWrites();
            EXPECT_FALSE(files.WriterRunning());
        }
    }
    files.WaitForPendingWrites();
    EXPECT_FALSE(files.WriterRunning());
    EXPECT_GT(files.WriterStarts(), 8u);  // the writer really stopped and started again many times
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(ReadFile(scratch.Path() / ("n" + std::to_string(k))), "v" + std::to_string(kSaves - 8 + k));
    EXPECT_EQ(log.Count(), 0u);
}

TEST(FileSavingMethodThreads, LoadAndDeleteMeetQueuedWritesOfTheirName) {
    ScratchDir scratch;
    LogCapture log;
    FileSavingMethod files(scratch.Path());
    for (int i = 0; i < 100; ++i) {
        files.Save("a", "a" + std::to_string(i));
        files.Save("b", std::string(2000, 'b'));
        EXPECT_EQ(files.Load("a"), "a" + std::to_string(i));
        files.Delete("b");
        EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "b"));
    }
    files.WaitForPendingWrites();
    EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "b"));
}

TEST(SaveManagerThreads, InitAfterABurstReadsTheLastSave) {
    ScratchDir scratch;
    LogCapture log;
    Paths::SetPersistentDataPath(scratch.Path());
    SaveManager::savingMethod = SavingMethod::FileSaving;
    for (int round = 0; round < 5; ++round) {
        SaveManager::Init();
        for (int i = 0; i < 60; ++i) SaveManager::SaveObject("Level", "语文", testing::LevelResult{round, true, i});
        // A scene reload: Init again while the writer still has copies queued.
        SaveManager::Init();
        EXPECT_EQ(SaveManager::LoadObject<testing::LevelResult>("Level", "语文"), (testing::LevelResult{round, true, 59}));
    }
    EXPECT_EQ(log.Count(), 0u);
}

}  // namespace
}  // namespace varunel
