#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/AppComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessBackend.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"
#include "engine/scene/SceneManager.h"
#include "engine/script/ScriptRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "levels/LevelItem.h"
#include "levels/LevelSystem.h"
#include "minigame/CatchLevel.h"
#include "minigame/MiniGameManager.h"
#include "save/SaveManager.h"
#include "services/lang/MutilangManager.h"
#include "services/pool/PoolManager.h"
#include "tests/app/main/LayoutCheckSupport.h"
#include "tests/engine/core/LogCapture.h"

namespace varunel {
namespace {

constexpr const char* kLevel = "Canvas/LevelUI/CatchLevel";

class MiniGameScene : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "varunel-minigame-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dataDir = pattern;
        Paths::SetPersistentDataPath(dataDir);
        Paths::SetAssetsPath(VARUNEL_ASSETS_DIR);
        RegisterAppComponents();
        Time::SetTimeScale(1);
    }
    void TearDown() override {
        engine.reset();
        SaveManager::WaitForPendingWrites();
        GameManager::languageOverride.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    void Launch(const std::string& language = "cn", Vector2Int shape = {1080, 1920}) {
        engine.reset();
        SaveManager::WaitForPendingWrites();
        Preferences::Open(dataDir / "preferences.json");
        GameManager::isShowLogo = false;
        GameManager::languageOverride = language;
        MutilangManager::ClearCache();
        Time::SetTimeScale(1);
        engine = std::make_unique<Engine>(std::make_unique<HeadlessBackend>(shape));
        AudioSystem::Of(*engine);
        engine->GetSystem<Canvas>();
        const SceneLoadResult loaded = SceneManager::LoadSceneNow(engine->world(), "minigame");
        ASSERT_TRUE(loaded.ok()) << loaded.error;
    }
    void Play(const std::string& script) {
        const ScriptResult r = ScriptRunner::Run(*engine, script, {});
        ASSERT_TRUE(r) << r.error;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(1.0 / 60);
    }
    GameObject& Object(const std::string& path) {
        GameObject* o = engine->world().Find(path);
        if (o == nullptr) throw std::runtime_error("no object " + path);
        return *o;
    }
    CatchLevel& Level() { return *Object(kLevel).GetComponent<CatchLevel>(); }
    const LevelItem& Item() { return *GameManager::instance->levelSystem->GetItemByName("接答案"); }

    std::filesystem::path dataDir;
    std::unique_ptr<Engine> engine;
};

// The pictures CI keeps, in each language and screen shape: every text fits, and the run goes from the
// start screen through a level to its end panel and back.
TEST_F(MiniGameScene, TheScriptedRunFitsInEachLanguageAndShapeAndComesBackToTheStart) {
    std::ifstream in(std::string(VARUNEL_SOURCE_DIR) + "/tests/app/minigame/minigame.txt");
    const std::string script{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (const std::string& language : main_testing::kLanguages) {
        for (const Vector2Int shape : main_testing::kScreenShapes) {
            SCOPED_TRACE(language + " at " + std::to_string(shape.x) + "x" + std::to_string(shape.y));
            Launch(language, shape);
            const int playsBefore = Item().saveData.playCount;
            const std::string faults = main_testing::PlayCheckingLayout(*engine, script, language);
            EXPECT_TRUE(faults.empty()) << faults;
            EXPECT_EQ(Item().saveData.playCount, playsBefore + 1);
            EXPECT_EQ(engine->world().Find(kLevel), nullptr) << "the level is gone";
            EXPECT_EQ(Time::timeScale(), 1);
        }
    }
}

// The mini-game keeps its results apart: one level of its own, saved under its own name only.
TEST_F(MiniGameScene, ItsResultsNeverTouchTheSubjects) {
    Launch();
    ASSERT_EQ(GameManager::instance->levelSystem->levelDic.size(), 1u);
    Play("click Canvas/MiniGameStart/Play\nframes 2\nclick Canvas/LevelUI/CatchLevel/HUD/Close\nwait 2\n");
    EXPECT_FALSE(SaveManager::Load("Level", "接答案").is_null());
    for (const char* subject : {"语文", "数学", "外语", "物理", "化学", "生物", "政治", "历史", "地理"})
        EXPECT_TRUE(SaveManager::Load("Level", subject).is_null()) << subject;
}

// A caught answer scores and brings the next sum; a caught wrong number costs a life; either way the
// number goes back to the pool, and the pool hands it out again.
TEST_F(MiniGameScene, CatchingScoresRightAnswersAndCostsLivesForWrongOnes) {
    Launch();
    Play("click Canvas/MiniGameStart/Play\nframes 1\n");
    CatchLevel& level = Level();
    GameObject& basket = Object("Canvas/LevelScene/CatchWorld/Basket");
    PoolManager& pool = *GameManager::instance->poorManager;

    // Drops the first number of the wanted kind onto the basket; true once one was caught.
    auto catchOne = [&](bool right) {
        for (int frame = 0; frame < 600; ++frame) {
            for (const CatchLevel::Drop& d : level.drops()) {
                if ((d.value == level.question().answer) != right || d.object.Empty()) continue;
                GameObject* drop = d.object.Get();
                drop->rectTransform().SetPosition(basket.rectTransform().position() + Vector2{0, 40});
                Frames(1);
                EXPECT_EQ(drop->parent(), pool.container()) << "back in the pool";
                return true;
            }
            Frames(1);
        }
        return false;
    };
    const std::string firstSum = level.question().text;
    ASSERT_TRUE(catchOne(true));
    EXPECT_EQ(level.score, 1);
    EXPECT_EQ(Object("Canvas/LevelUI/CatchLevel/HUD/Score/Value").GetComponent<Text>()->text, "1");
    EXPECT_EQ(level.life, 3);
    ASSERT_TRUE(catchOne(false));
    EXPECT_EQ(level.score, 1);
    EXPECT_EQ(level.life, 2);
    EXPECT_NE(level.question().text, firstSum);
}

// Left alone for its thirty seconds (the basket moved out of the way and nothing caught), the level ends
// by its time limit, and OK brings back the start screen with the play counted.
TEST_F(MiniGameScene, TheTimeLimitEndsTheLevelAndOkReturnsToTheStart) {
    Launch();
    Play("click Canvas/MiniGameStart/Play\nframes 1\n");
    CatchLevel& level = Level();
    level.rightShare = 0;
    Object("Canvas/LevelScene/CatchWorld/Basket").SetActive(false);  // nothing is caught
    Frames(60 * 29);
    EXPECT_FALSE(level.done);
    Frames(60 * 2);
    EXPECT_TRUE(level.done);
    EXPECT_EQ(level.life, 3);
    Play("wait 2\nexpect shown Canvas/LevelUI/CatchLevel/HUD/EndPanel/Card/OK\nclick Canvas/LevelUI/CatchLevel/HUD/EndPanel/Card/OK\nframes 2\n"
         "expect shown Canvas/MiniGameStart\nexpect text Canvas/MiniGameStart/Best 已玩 1 次\n");
}

}  // namespace
}  // namespace varunel
