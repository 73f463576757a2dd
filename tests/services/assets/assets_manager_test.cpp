/*
 * Checks when AssetsManager answers a request and what its cache keeps. An uncached request is
 * read in the background and answered during a later engine step, while a cached one is answered
 * inside the call. Results are stored by path and type when the caller asks for caching, and a
 * failed load is stored too. Rewriting the file between requests shows whether an answer came from
 * the cache or from disk.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "services/assets/AssetsManager.h"
#include "tests/engine/assets/AssetTestSupport.h"
#include "tests/engine/core/LogCapture.h"

namespace varunel {
namespace {

using testing::LogCapture;
using testing::TempAssetsRoot;

// Every answer a request got, in order; "null" for an empty one.
struct Answers {
    std::vector<std::string> got;
    OnAssetsLoaded<TextAsset> Text() {
        return [this](const std::shared_ptr<TextAsset>& t) { got.push_back(t ? t->text : "null"); };
    }
    // The prefix tells byte answers from text answers, as both go into one list.
    OnAssetsLoaded<BytesAsset> Bytes() {
        return [this](const std::shared_ptr<BytesAsset>& b) {
            got.push_back(b ? "bytes:" + std::string(b->bytes.begin(), b->bytes.end()) : "null");
        };
    }
};

class AssetsManagerTest : public ::testing::Test {
protected:
    // The cache is static and outlives the engine, so it is emptied at both ends to keep entries
    // from passing between tests.
    AssetsManagerTest() { AssetsManager::UnloadCache(); }
    ~AssetsManagerTest() override { AssetsManager::UnloadCache(); }

    // Both steps are needed: waiting completes the read, but the callbacks run in the engine step
    // that follows.
    void Deliver() {
        AssetLoader::Of(engine).WaitForIdle();
        engine.Step(1.0 / 60);
    }

    TempAssetsRoot assets;
    LogCapture log;
    Engine engine;
    Answers answers;
};

TEST_F(AssetsManagerTest, ACachedRequestAnswersBeforeReturningAnUncachedOneLater) {
    assets.Write("data/a.txt", "one");
    EXPECT_TRUE(AssetsManager::LoadAssets<TextAsset>("data/a.txt", answers.Text(), true));
    EXPECT_TRUE(answers.got.empty()) << "the first request must wait for the load";
    Deliver();
    EXPECT_EQ(answers.got, (std::vector<std::string>{"one"}));

    // The new text makes the source visible: another read would answer "changed on disk".
    assets.Write("data/a.txt", "changed on disk");
    AssetsManager::LoadAssets<TextAsset>("data/a.txt", answers.Text(), true);
    EXPECT_EQ(answers.got, (std::vector<std::string>{"one", "one"})) << "answered from the cache, inside the call";
}

TEST_F(AssetsManagerTest, WithoutCachingNothingIsStoredAndEachRequestLoadsAgain) {
    assets.Write("data/a.txt", "one");
    AssetsManager::LoadAssets<TextAsset>("data/a.txt", answers.Text(), false);
    // Has to come before the rewrite, so that the first request reads "one".
    Deliver();
    assets.Write("data/a.txt", "two");
    AssetsManager::LoadAssets<TextAsset>("data/a.txt", answers.Text(), false);
    EXPECT_EQ(answers.got.size(), 1u);
    Deliver();
    // A cached request now still has to load: the uncached ones stored nothing.
    AssetsManager::LoadAssets<TextAsset>("data/a.txt", answers.Text(), true);
    EXPECT_EQ(answers.got.size(), 2u);
    Deliver();
    EXPECT_EQ(answers.got, (std::vector<std::string>{"one", "two", "two"}));
}

TEST_F(AssetsManagerTest, OnePathAsTwoTypesIsCachedSeparatelyUnderEach) {
    assets.Write("data/a.txt", "abc");
    AssetsManager::LoadAssets<TextAsset>("data/a.txt", answers.Text(), true);
    Deliver();
    // Same path, other type: the lookup misses and the file is read again as bytes.
    AssetsManager::LoadAssets<BytesAsset>("data/a.txt", answers.Bytes(), true);
    EXPECT_EQ(answers.got.size(), 1u) << "the text entry must not answer for bytes";
    Deliver();
    AssetsManager::LoadAssets<TextAsset>("data/a.txt", answers.Text(), true);
    AssetsManager::LoadAssets<BytesAsset>("data/a.txt", answers.Bytes(), true);
    EXPECT_EQ(answers.got, (std::vector<std::string>{"abc", "bytes:abc", "abc", "bytes:abc"}));
}

TEST_F(AssetsManagerTest, AFailedLoadIsCachedAsEmptyAndAnswersAtOnceAfterwards) {
    AssetsManager::LoadAssets<TextAsset>("data/missing.txt", answers.Text(), true);
    Deliver();
    // The error is logged by the load itself, so the count shows how many loads were tried.
    EXPECT_EQ(log.Count(LogKind::Error, "data/missing.txt"), 1);
    assets.Write("data/missing.txt", "here now");
    AssetsManager::LoadAssets<TextAsset>("data/missing.txt", answers.Text(), true);
    // The second "null" comes from the stored failure, even though the file now exists.
    EXPECT_EQ(answers.got, (std::vector<std::string>{"null", "null"}));
    EXPECT_EQ(log.Count(LogKind::Error, "data/missing.txt"), 1) << "the cached answer loads nothing";

    AssetsManager::UnloadCache();
    AssetsManager::LoadAssets<TextAsset>("data/missing.txt", answers.Text(), true);
    EXPECT_EQ(answers.got.size(), 2u) << "after UnloadCache the request loads again";
    Deliver();
    EXPECT_EQ(answers.got.back(), "here now");
}

TEST_F(AssetsManagerTest, TwoLoadsInFlightBothLoadAndTheFirstToCompleteFillsTheCache) {
    assets.Write("data/a.txt", "old");
    AssetsManager::LoadAssets<TextAsset>("data/a.txt", answers.Text(), true);
    AssetLoader::Of(engine).WaitForIdle();  // read, not yet delivered
    assets.Write("data/a.txt", "new");
    // The first result has been read but not stored, so this request misses the cache and starts
    // its own load. On delivery "old" is stored first; "new" reaches its caller but does not
    // replace the entry.
    AssetsManager::LoadAssets<TextAsset>("data/a.txt", answers.Text(), true);
    EXPECT_TRUE(answers.got.empty());
    Deliver();
    EXPECT_EQ(answers.got, (std::vector<std::string>{"old", "new"}));
    AssetsManager::LoadAssets<TextAsset>("data/a.txt", answers.Text(), true);
    EXPECT_EQ(answers.got.back(), "old") << "the first stored result is kept";
}

TEST_F(AssetsManagerTest, AnEmptyCallbackIsAllowedAndTheResultIsStillCached) {
    assets.Write("data/a.txt", "kept");
    // The callback is optional, so a request can serve just to fill the cache ahead of use.
    AssetsManager::LoadAssets<TextAsset>("data/a.txt", nullptr, true);
    Deliver();
    AssetsManager::LoadAssets<TextAsset>("data/a.txt", answers.Text(), true);
    EXPECT_EQ(answers.got, (std::vector<std::string>{"kept"}));
}

// Does not use the fixture, because that creates an engine and this case needs none to be running.
TEST(AssetsManager, ALoadThatCannotStartLogsThreeLinesAndNeverCallsBack) {
    ASSERT_EQ(Engine::Current(), nullptr);
    // A stored entry from another test could answer the request, so the cache is emptied to force
    // a real load.
    AssetsManager::UnloadCache();
    LogCapture log;
    Answers answers;
    EXPECT_FALSE(AssetsManager::LoadAssets<TextAsset>("data/a.txt", answers.Text(), true));
    EXPECT_TRUE(answers.got.empty());
    // Stops the test on a different count, since the lines are indexed directly below.
    ASSERT_EQ(log.Count(LogKind::Error), 3);
    EXPECT_NE(log.lines[0].message.find("no engine is running"), std::string::npos) << "first the error itself";
    EXPECT_NE(log.lines[1].message.find("\"data/a.txt\""), std::string::npos) << "then the path";
    EXPECT_NE(log.lines[2].message.find("assets folder"), std::string::npos) << "then the hint";

    // Nothing was cached by the failed start: with an engine the request loads.
    TempAssetsRoot assets;
    assets.Write("data/a.txt", "a");
    Engine engine;
    AssetsManager::LoadAssets<TextAsset>("data/a.txt", answers.Text(), true);
    AssetLoader::Of(engine).WaitForIdle();
    engine.Step(1.0 / 60);
    EXPECT_EQ(answers.got, (std::vector<std::string>{"a"}));
    // There is no fixture to do this here, and the entry just stored would stay for later tests.
    AssetsManager::UnloadCache();
}

}  // namespace
}  // namespace varunel
