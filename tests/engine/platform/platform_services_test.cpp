/*
 * Checks the services that game code reaches through static calls: opening web addresses, the
 * clipboard, build information and the device id. UrlLauncher is given a function that starts
 * programs, so the tests record the argument list and launch no browser. Platform calls are
 * answered by the backend of the running engine, which is why some tests build an engine and one
 * deliberately does not. The device id depends on the data path and on a value remembered in the
 * process, so those tests reset both.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessBackend.h"
#include "engine/io/Paths.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/DeviceId.h"
#include "engine/platform/OffscreenBackend.h"
#include "engine/platform/Platform.h"
#include "engine/platform/UrlLauncher.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/support/ScratchDir.h"

namespace varunel {
namespace {

TEST(UrlLauncher, OpensHttpAndHttpsAddressesWithAnArgumentArray) {
    std::vector<std::vector<std::string>> started;
    UrlLauncher launcher([&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return true;
    });
    EXPECT_TRUE(launcher.Open("https://example.com/forum?id=3&x=$(reboot);ls"));
    // The scheme is matched without regard to case.
    EXPECT_TRUE(launcher.Open("HTTP://example.com"));
    ASSERT_EQ(started.size(), 2u);
    // The address is one argument of its own: nothing in it is ever read by a shell.
    EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", "https://example.com/forum?id=3&x=$(reboot);ls"}));
}

TEST(UrlLauncher, RefusesEverythingElseWithoutStartingAnything) {
    testing::LogCapture log;
    int spawned = 0;
    // The starter would report success, so each false below has to come from the launcher's own
    // check, made before anything is started.
    UrlLauncher launcher([&](const std::vector<std::string>&) {
        ++spawned;
        return true;
    });
    // Besides other schemes, the list has near misses: a single slash, no host, a user mark with
    // nothing after it, a space, a line break, a leading dash and a missing scheme.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "JavaScript://%0aalert(1)", "ftp://example.com",
                            "https:/example.com", "https://", "http:// example.com", "https://exa\nmple.com",
                            "-https://example.com", "mailto:someone@example.com", "", "https://@", "example.com"}) {
        EXPECT_FALSE(launcher.Open(bad)) << bad;
    }
    EXPECT_EQ(spawned, 0);
    EXPECT_TRUE(log.Has(LogKind::Warning, {"OpenUrl refused", "file:///etc/passwd"}));
    EXPECT_TRUE(log.Has(LogKind::Warning, {"OpenUrl refused", "javascript:alert(1)"}));
}

TEST(UrlLauncher, AFailedStartIsReportedAsAFailure) {
    testing::LogCapture log;
    // The address itself is acceptable, so the failure comes from the starter and is logged as an
    // error, whereas a refused address only gives a warning.
    UrlLauncher launcher([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(launcher.Open("https://example.com"));
    EXPECT_TRUE(log.Has(LogKind::Error, {"xdg-open", "https://example.com"}));
    // The real starter reports a program that does not exist.
    EXPECT_FALSE(UrlLauncher::SpawnDetached({"varunel-no-such-program-here"}));
}

TEST(OffscreenBackend, KeepsTheClipboardAndRoutesAddressesThroughItsLauncher) {
    auto made = std::make_unique<OffscreenBackend>(Vector2Int{108, 192});
    // Taken before the pointer is moved into the engine, which owns the backend from then on; the
    // reference is valid only as long as the engine lives.
    OffscreenBackend& backend = *made;
    std::vector<std::string> opened;
    backend.SetUrlLauncher(UrlLauncher([&](const std::vector<std::string>& argv) {
        // Element 0 is the program and element 1 the address; at() throws if the address is
        // missing.
        opened.push_back(argv.at(1));
        return true;
    }));
    Engine engine(std::move(made));
    Platform::SetClipboardText("分享内容");
    EXPECT_EQ(Platform::clipboardText(), "分享内容");
    EXPECT_TRUE(Platform::OpenUrl("https://example.com/store"));
    {
        testing::LogCapture log;
        EXPECT_FALSE(Platform::OpenUrl("file:///etc/passwd"));
    }
    // Only the accepted address reached the launcher.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/store"}));
    EXPECT_EQ(Platform::kind(), PlatformKind::LinuxDesktop);

    // The manual clock moves only when told.
    const double before = backend.Now();
    engine.Step(0.5);
    EXPECT_DOUBLE_EQ(backend.Now() - before, 0.5);
}

// Depends on no engine being alive: the other tests hold theirs in local variables, so those are
// gone when this one runs.
TEST(Platform, WithoutAnEngineTheServicesSayWhyAndDoNothing) {
    testing::LogCapture log;
    EXPECT_FALSE(Platform::OpenUrl("https://example.com"));
    EXPECT_EQ(Platform::clipboardText(), "");
    EXPECT_TRUE(log.Has(LogKind::Error, {"without a running engine"}));
}

TEST(Platform, HeadlessRunsSayTheyAreHeadless) {
    // An engine built without a backend counts as headless.
    Engine engine;
    EXPECT_EQ(Platform::kind(), PlatformKind::Headless);
    EXPECT_STREQ(ToString(Platform::kind()), "Headless");
}

TEST(AppInfo, ComesFromTheBuildConfiguration) {
    EXPECT_EQ(AppInfo::productName(), "Varunel");
    EXPECT_EQ(AppInfo::packageId(), "com.varunel.gaokao");
    const std::string version(AppInfo::version());
    // Two dots mean three parts, as in 1.2.3.
    EXPECT_EQ(std::count(version.begin(), version.end(), '.'), 2) << version;
    EXPECT_EQ(Platform::appVersion(), AppInfo::version());
}

class DeviceIdTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT ends a test early, and before the members are destroyed, so the
    // data path no longer points into the scratch directory when that goes away.
    ~DeviceIdTest() override {
        Paths::SetPersistentDataPath({});
        DeviceId::Forget();
    }
    testing::ScratchDir scratch{"device-id"};
    // Must stay declared after scratch, because members are initialised in declaration order and
    // this one reads from it.
    const std::filesystem::path root = scratch.Path();
};

TEST_F(DeviceIdTest, StaysTheSameForOneInstallAndDiffersForAnother) {
    const auto dataA = root / "a", dataB = root / "b";
    Paths::SetPersistentDataPath(dataA);
    // Drops any id remembered from before the path changed, so the next read has to go to the new
    // directory.
    DeviceId::Forget();
    const std::string first = Platform::deviceId();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos) << first;
    EXPECT_EQ(DeviceId::Get(), first);  // a second read in the same process

    // Two re-inits as a new process would do them: the id comes back from the data directory.
    DeviceId::Forget();
    EXPECT_EQ(DeviceId::Get(), first);
    DeviceId::Forget();
    EXPECT_EQ(DeviceId::ReadOrCreate(dataA), first);

    // A fresh data directory is a fresh install.
    Paths::SetPersistentDataPath(dataB);
    // Without this the id remembered from the first directory could be returned again, and the
    // comparison would say nothing about the new one.
    DeviceId::Forget();
    EXPECT_NE(DeviceId::Get(), first);
}

TEST_F(DeviceIdTest, ADamagedIdFileIsReplacedWithANoteInTheLog) {
    std::filesystem::create_directories(root);
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the id is read. The directory has to exist first, as opening a stream does not create it.
    std::ofstream(root / DeviceId::kFileName) << "not-an-id";
    testing::LogCapture log;
    const std::string id = DeviceId::ReadOrCreate(root);
    EXPECT_EQ(id.size(), 32u);
    EXPECT_TRUE(log.Has(LogKind::Warning, {"damaged"}));
    // Getting the same id again shows that the replacement was stored, not just returned once.
    EXPECT_EQ(DeviceId::ReadOrCreate(root), id);
}

}  // namespace
}  // namespace varunel
