/*
 * Checks that AssetLoader reads files on a worker and hands the results to callbacks during a
 * later engine frame. Tests write files into a temporary assets root, start loads, wait for the
 * worker to go idle and step the engine once, which runs the callbacks. A failed load still calls
 * back, with a null asset and a logged error, whereas a cancelled load or one whose engine is gone
 * does not call back. The last test covers CheckUtf8, which explains why bytes are not valid text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/engine/assets/AssetTestSupport.h"
#include "tests/engine/core/LogCapture.h"

namespace varunel {
namespace {

using testing::LogCapture;
using testing::SilentWav;
using testing::TempAssetsRoot;

// Gives each test its own assets root, log and engine, with the loader that belongs to that
// engine.
class AssetLoaderTest : public ::testing::Test {
protected:
    // Lets the worker finish everything started, then runs one frame, which delivers it all.
    void Deliver() {
        // The wait has to come first. Without it the frame could run while the worker is still
        // reading, and the result would depend on timing.
        loader.WaitForIdle();
        engine.Step(1.0 / 60);
    }

    // Declared first and so destroyed last: the folder is still there when the engine and its
    // loader go.
    TempAssetsRoot assets;
    LogCapture log;
    Engine engine;
    AssetLoader& loader = AssetLoader::Of(engine);
};

TEST_F(AssetLoaderTest, EachTypedLoaderDeliversItsAssetOnTheMainThreadInALaterFrame) {
    // 4000 samples at 8000 a second make the 0.5 s checked below.
    assets.Write("audio/tick.wav", SilentWav(4000));
    assets.Write("data/hello.txt", "\xEF\xBB\xBF你好, world");
    // The length is given because the first byte is zero and would otherwise end the string at
    // once.
    assets.Write("data/blob.bin", std::string("\x00\x01\xFF", 3));

    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<TextAsset> text;
    std::shared_ptr<BytesAsset> bytes;
    int calls = 0;
    loader.Load<AudioClip>("audio/tick.wav", [&](std::shared_ptr<AudioClip> c) { clip = std::move(c), ++calls; });
    loader.Load<TextAsset>("data/hello.txt", [&](std::shared_ptr<TextAsset> t) { text = std::move(t), ++calls; });
    loader.Load<BytesAsset>("data/blob.bin", [&](std::shared_ptr<BytesAsset> b) { bytes = std::move(b), ++calls; });
    EXPECT_EQ(calls, 0) << "a load never calls back inside Load";
    // A load counts as pending until its callback has been run, not merely until the file has been
    // read.
    EXPECT_EQ(loader.pendingCount(), 3u);

    loader.WaitForIdle();
    EXPECT_EQ(calls, 0) << "finished loads wait for a frame to be delivered";
    engine.Step(1.0 / 60);
    ASSERT_EQ(calls, 3);
    EXPECT_EQ(loader.pendingCount(), 0u);

    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "audio/tick.wav");
    EXPECT_EQ(clip->frequency(), 8000);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "你好, world") << "the byte-order mark is dropped";
    EXPECT_EQ(text->name, "data/hello.txt");
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes->bytes, (std::vector<std::uint8_t>{0x00, 0x01, 0xFF}));
    EXPECT_EQ(log.Count(LogKind::Error), 0);
}

TEST_F(AssetLoaderTest, PathsOutsideTheAssetsRootOrMissingFilesCompleteEmptyWithOneLineEach) {
    assets.Write("data/ok.txt", "fine");
    // A file beside the root that ".." would reach.
    std::ofstream(assets.root().parent_path() / "outside.txt") << "secret";
    struct Case {
        std::string path;
        std::string reason;
    };
    // The absolute path is refused even though it points to a file inside the root, and a path
    // that enters a folder before climbing out is caught as well. A folder and an empty path count
    // as missing assets.
    const std::vector<Case> cases = {
        {"../outside.txt", "leaves the assets folder"},
        {"data/../../outside.txt", "leaves the assets folder"},
        {(assets.root() / "data/ok.txt").string(), "must be relative"},
        {"data/missing.txt", "missing asset"},
        {"data", "missing asset"},
        {"", "missing asset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("path \"" + c.path + "\"");
        // Cleared for each row, so that the count of one error below belongs to this path alone.
        log.lines.clear();
        bool called = false;
        // Starts out non-null, so a null afterwards can only have come from the callback.
        std::shared_ptr<TextAsset> result = std::make_shared<TextAsset>();
        loader.Load<TextAsset>(c.path, [&](std::shared_ptr<TextAsset> t) { called = true, result = std::move(t); });
        // Even a path that is refused is reported in a later frame, never from inside Load.
        EXPECT_FALSE(called);
        Deliver();
        EXPECT_TRUE(called);
        EXPECT_EQ(result, nullptr);
        EXPECT_EQ(log.Count(LogKind::Error), 1);
        EXPECT_TRUE(log.Has(LogKind::Error, {"\"" + c.path + "\"", c.reason}));
    }
    // This file lies outside the root folder, so the test removes it itself.
    std::filesystem::remove(assets.root().parent_path() / "outside.txt");
}

TEST_F(AssetLoaderTest, ContentsTheDecoderRefusesCompleteEmptyNamingPathTypeAndReason) {
    assets.Write("audio/not_a_wav.wav", "this is text, not RIFF");
    // The lone E9 byte begins a sequence that never continues. It is at offset 3, counted from 0,
    // which is the byte the message names.
    assets.Write("data/latin1.txt", "caf\xE9");
    std::shared_ptr<AudioClip> clip = AudioClip::Create("x", {0.0f}, 1, 8000);
    std::shared_ptr<TextAsset> text = std::make_shared<TextAsset>();
    loader.Load<AudioClip>("audio/not_a_wav.wav", [&](std::shared_ptr<AudioClip> c) { clip = std::move(c); });
    loader.Load<TextAsset>("data/latin1.txt", [&](std::shared_ptr<TextAsset> t) { text = std::move(t); });
    Deliver();
    EXPECT_EQ(clip, nullptr);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(log.Count(LogKind::Error), 2);
    EXPECT_TRUE(log.Has(LogKind::Error, {"\"audio/not_a_wav.wav\"", "audio clip", "RIFF"}));
    EXPECT_TRUE(log.Has(LogKind::Error, {"\"data/latin1.txt\"", "text", "UTF-8", "byte 3"}));
}

TEST_F(AssetLoaderTest, CompletionsRunInStartOrderWithinOneFrame) {
    std::vector<std::string> order;
    for (int i = 0; i < 20; ++i) {
        const std::string name = "data/f" + std::to_string(i) + ".txt";
        // Numbers 1, 4, 7 and so on up to 19 get no file. Their failures must take their turn
        // among the successes and not arrive early or last.
        if (i % 3 != 1) assets.Write(name, std::to_string(i));  // every third one fails
    }
    for (int i = 0; i < 20; ++i) {
        const std::string name = "data/f" + std::to_string(i) + ".txt";
        loader.Load<TextAsset>(name, [&order, name](std::shared_ptr<TextAsset>) { order.push_back(name); });
    }
    Deliver();
    ASSERT_EQ(order.size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], "data/f" + std::to_string(i) + ".txt");
}

// Records, in its Update, whether the load had arrived by then.
class ArrivalWatcher : public Behaviour {
public:
    void Update() override { seenInUpdate.push_back(*arrived); }
    // Points at the test's own flag and must be set before the first frame, since Update reads
    // through it without a check.
    const bool* arrived = nullptr;
    std::vector<bool> seenInUpdate;
};

TEST_F(AssetLoaderTest, ALoadArrivesBeforeUpdateOfTheFrameThatDeliversIt) {
    assets.Write("data/a.txt", "a");
    bool arrived = false;
    std::int64_t arrivalFrame = -1;
    auto& watcher = engine.world().CreateObject("Watcher").AddComponent<ArrivalWatcher>();
    watcher.arrived = &arrived;
    // Frame 1 runs before the load is started, which gives the watcher its first entry, false.
    engine.Step(1.0 / 60);
    loader.Load<TextAsset>("data/a.txt", [&](std::shared_ptr<TextAsset>) {
        arrived = true;
        arrivalFrame = Time::frameCount();
    });
    Deliver();
    // The callback sees the number of the frame that delivers it. The watcher's Update in that
    // same frame already finds the flag set.
    EXPECT_EQ(arrivalFrame, 2);
    EXPECT_EQ(watcher.seenInUpdate, (std::vector<bool>{false, true}));
}

TEST_F(AssetLoaderTest, CancelledLoadsNeverCallBack) {
    assets.Write("data/a.txt", "a");
    assets.Write("data/b.txt", "b");
    std::vector<std::string> got;
    // Were the cancelled load delivered after all, its text would show up in the list.
    const AssetLoadId a = loader.Load<TextAsset>("data/a.txt", [&](std::shared_ptr<TextAsset> t) { got.push_back(t->text); });
    loader.Load<TextAsset>("data/b.txt", [&](std::shared_ptr<TextAsset> t) { got.push_back(t->text); });
    loader.Cancel(a);
    // Cancelling takes the load off the count at once, without waiting for a frame.
    EXPECT_EQ(loader.pendingCount(), 1u);
    loader.Cancel(a);       // again: ignored
    loader.Cancel(12345);   // unknown: ignored
    Deliver();
    EXPECT_EQ(got, (std::vector<std::string>{"b"}));
}

TEST_F(AssetLoaderTest, ACallbackThatThrowsIsLoggedAndTheOthersStillRun) {
    assets.Write("data/a.txt", "a");
    int laterCalls = 0;
    // Both loads name the same file and each has its own callback, so the second must run although
    // the first one throws.
    loader.Load<TextAsset>("data/a.txt", [](std::shared_ptr<TextAsset>) { throw std::runtime_error("boom"); });
    loader.Load<TextAsset>("data/a.txt", [&](std::shared_ptr<TextAsset> t) { laterCalls += t != nullptr; });
    Deliver();
    EXPECT_EQ(laterCalls, 1);
    EXPECT_TRUE(log.Has(LogKind::Exception, {"boom", "data/a.txt"}));
}

TEST_F(AssetLoaderTest, TheRootIsTheOneCurrentWhenTheLoadStarts) {
    assets.Write("data/a.txt", "first root");
    std::string got;
    loader.Load<TextAsset>("data/a.txt", [&](std::shared_ptr<TextAsset> t) { got = t ? t->text : "null"; });
    // Changed straight after Load, before any frame. The new folder holds no such file, so
    // resolving the path late would give a null asset.
    Paths::SetAssetsPath(assets.root() / "elsewhere");
    Deliver();
    Paths::SetAssetsPath(assets.root());
    EXPECT_EQ(got, "first root");
}

TEST(AssetLoader, LoadsStillPendingWhenTheEngineGoesAreDropped) {
    TempAssetsRoot assets;
    // Many files of some size make it likely that the worker is still busy when the engine is
    // destroyed.
    for (int i = 0; i < 50; ++i) assets.Write("data/f" + std::to_string(i) + ".txt", std::string(10000, 'x'));
    int calls = 0;
    {
        // The inner scope destroys the engine before the counter is read, and the counter outlives
        // the callbacks that refer to it. No frame is run, so nothing may be delivered.
        Engine engine;
        for (int i = 0; i < 50; ++i) {
            AssetLoader::Of(engine).Load<TextAsset>("data/f" + std::to_string(i) + ".txt", [&](std::shared_ptr<TextAsset>) { ++calls; });
        }
    }
    EXPECT_EQ(calls, 0);
}

TEST(AssetLoader, CurrentNeedsARunningEngine) {
    // A precondition: an engine left over from elsewhere would make the next check meaningless.
    ASSERT_EQ(Engine::Current(), nullptr);
    EXPECT_THROW(AssetLoader::Current(), AssetLoadStartError);
    Engine engine;
    EXPECT_EQ(&AssetLoader::Current(), &AssetLoader::Of(engine));
}

TEST(AssetLoader, ManyLoadsAcrossFramesAllArriveOnce) {
    // Loads started while the worker is busy and frames that deliver part of them: each arrives exactly once.
    TempAssetsRoot assets;
    assets.Write("data/a.txt", "a");
    Engine engine;
    AssetLoader& loader = AssetLoader::Of(engine);
    // One slot for each load, so a lost result shows as 0 and a repeated one as 2.
    std::vector<int> arrivals(300, 0);
    for (int i = 0; i < 300; ++i) {
        loader.Load<TextAsset>("data/a.txt", [&arrivals, i](std::shared_ptr<TextAsset> t) { arrivals[static_cast<std::size_t>(i)] += t != nullptr; });
        // Runs a frame after loads 0, 7, 14 and so on up to 294, mixing 43 deliveries in with the
        // starts.
        if (i % 7 == 0) engine.Step(1.0 / 60);
    }
    // Whatever those frames did not deliver is finished here and arrives in one last frame.
    loader.WaitForIdle();
    engine.Step(1.0 / 60);
    EXPECT_EQ(loader.pendingCount(), 0u);
    EXPECT_EQ(arrivals, std::vector<int>(300, 1));
}

TEST(Utf8Check, AcceptsTextAndNamesTheFirstBadByte) {
    struct Case {
        std::string bytes;
        std::string expected;  // "" for valid, else a part of the reason
    };
    // Offsets count from 0 and name the start of the bad sequence, not the byte that broke it: E4
    // announces three bytes, so E4 41 41 is reported at byte 0. The valid rows cover empty, plain,
    // three-byte and four-byte text.
    const std::vector<Case> cases = {
        {"", ""},
        {"plain", ""},
        {"语文 数学 外语", ""},
        {"\xF0\x9F\x8E\x93 emoji", ""},
        {"ab\x80", "byte 2"},
        {"\xC0\xAF", "byte 0"},           // overlong '/'
        {"x\xED\xA0\x80", "byte 1"},      // a surrogate
        {"\xF4\x90\x80\x80", "byte 0"},   // past U+10FFFF
        {"ok\xE4\xBD", "cut-off"},        // truncated sequence
        {"\xE4\x41\x41", "byte 0"},       // continuation missing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        // An empty reason means that the bytes are valid.
        const std::string why = CheckUtf8(std::vector<std::uint8_t>(c.bytes.begin(), c.bytes.end()));
        if (c.expected.empty()) {
            EXPECT_EQ(why, "");
        } else {
            EXPECT_NE(why.find(c.expected), std::string::npos) << why;
        }
    }
}

}  // namespace
}  // namespace varunel
