// A child process saves an increasing counter through the save manager as fast as it can and is killed with
// SIGKILL at random moments, 200 times in a row on the same data folder. After each kill a fresh Init must
// read every file without damage, and the counter must be one the child wrote: not older than the last value
// it knew to be on disk, not newer than the last it handed over.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>
#include <tuple>

#include "engine/io/Paths.h"
#include "save/SaveManager.h"
#include "tests/save/SaveTestSupport.h"

namespace varunel {
namespace {

struct Counter {
    std::int64_t value = 0;
    std::string filler = std::string(3000, '~');  // long enough that kills often land inside a write
    static constexpr auto Members() {
        return std::tuple{JsonMember{"value", &Counter::value}, JsonMember{"filler", &Counter::filler}};
    }
};

struct Report {
    char kind;  // 'S': about to hand this value over; 'C': this value is known to be stored
    std::int64_t value;
};

void WriteReport(int fd, char kind, std::int64_t value) {
    const Report r{kind, value};
    [[maybe_unused]] const ssize_t n = ::write(fd, &r, sizeof r);  // a pipe write this small is atomic
}

[[noreturn]] void RunChild(int fd, const std::filesystem::path& dataDir) {
    Log::SetEchoToStderr(false);
    Paths::SetPersistentDataPath(dataDir);
    SaveManager::Init();
    Counter counter = SaveManager::LoadObject<Counter>("counter", "data").value_or(Counter{});
    for (;;) {
        ++counter.value;
        WriteReport(fd, 'S', counter.value);
        SaveManager::SaveObject("counter", "data", counter);
        if (counter.value % 16 == 0) SaveManager::Save("other", "tick", counter.value);
        if (counter.value % 8 == 0) {
            SaveManager::WaitForPendingWrites();
            WriteReport(fd, 'C', counter.value);
        }
    }
}

TEST(SaveCrash, KilledWritersNeverLeaveDamagedOrUnknownData) {
    testing::ScratchDir scratch;
    testing::LogCapture log;
    const unsigned initial = std::random_device()();
    std::mt19937 random(initial);
    SCOPED_TRACE("random initial value " + std::to_string(initial));

    int crashes = 0;
    int oldFiles = 0;
    const Subscription listening68 = SaveManager::dataCrash += [&] { ++crashes; };
    const Subscription listening69 = SaveManager::usingOldFile += [&] { ++oldFiles; };
    SaveManager::savingMethod = SavingMethod::FileSaving;
    Paths::SetPersistentDataPath(scratch.Path());

    std::int64_t stored = 0;  // the counter read after the previous kill
    int killsMidSaving = 0;
    for (int round = 0; round < 200; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            RunChild(fds[1], scratch.Path());
        }
        ::close(fds[1]);
        std::int64_t lastHanded = stored;
        std::int64_t lastStored = stored;
        Report r{};
        auto take = [&] {
            if (r.kind == 'S') lastHanded = r.value;
            if (r.kind == 'C') lastStored = r.value;
        };
        // Most kills come once the child has handed over a few more values, and every fourth once it has also
        // stored one more, counted rather than timed, so that a slow start under a sanitizer or on a busy
        // machine changes nothing; every eighth comes at any moment, start-up included.
        if (round % 8 != 0) {
            const std::int64_t target = stored + 1 + static_cast<std::int64_t>(random() % 4);
            const bool untilStored = round % 4 == 1;
            while ((lastHanded < target || (untilStored && lastStored <= stored)) &&
                   ::read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r))
                take();
        }
        ::usleep(static_cast<useconds_t>(random() % 8000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        while (::read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r)) take();
        ::close(fds[0]);
        if (lastHanded > lastStored) ++killsMidSaving;

        SaveManager::Init();
        ASSERT_EQ(crashes, 0) << "round " << round;
        ASSERT_EQ(oldFiles, 0) << "round " << round;  // no copy is ever torn
        const std::int64_t read = SaveManager::LoadObject<Counter>("counter", "data").value_or(Counter{}).value;
        ASSERT_GE(read, lastStored) << "round " << round;
        ASSERT_LE(read, lastHanded) << "round " << round;
        stored = read;
    }
    SaveManager::dataCrash.Clear();
    SaveManager::usingOldFile.Clear();
    EXPECT_GT(stored, 50);  // the children got on with saving
    EXPECT_GT(killsMidSaving, 50);  // many kills hit a child with saves in flight
}

}  // namespace
}  // namespace varunel
