/*
 * Exercises PoolManager's cycle of Get, Recycle and Get again against a real Engine and a minimal
 * GameHost. Instances are filed in a stack per template and parked under an inactive container
 * below the manager object, so most checks look at an object's parent, the stack count and the
 * log. Timed recycling runs as a task on the manager's behaviour and therefore advances only when
 * the engine is stepped.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "save/SettingData.h"
#include "services/GameHost.h"
#include "services/pool/PoolManager.h"
#include "tests/engine/core/LogCapture.h"

namespace varunel {
namespace {

// The part of the game manager the pool stands on: its object, and tasks run on a behaviour of it.
class ManagerBehaviour : public Behaviour {};

// Only the host object, the task runner and the settings lead to real state; the other members
// return fixed or empty values. The manager pointer is dereferenced unchecked, so it must be set
// before the pool uses the host.
class PoolHost : public GameHost {
public:
    LevelSystem* GetLevelSystem() override { return nullptr; }
    AudioManager* GetAudioManager() override { return nullptr; }
    const SettingData& GetSettingData() const override { return settings; }
    GameObject& GetHostObject() override { return manager->gameObject(); }
    VoidNullFunction& OnUpdateList() override { return onUpdate; }
    VoidNullFunction& OnGameStateChangeList() override { return onUpdate; }
    GameState GetCurrentGameState() const override { return GameState::Gaming; }
    std::string LevelDataText() const override { return {}; }
    std::string LanguageTableText() const override { return {}; }
    void ShowTips(const std::string&) override {}
    void RunTask(Task<> task, std::string name) override { manager->RunTask(std::move(task), std::move(name)); }

    ManagerBehaviour* manager = nullptr;
    SettingData settings;
    VoidNullFunction onUpdate;
};

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order matters: the host needs its manager, and the host must be current before Init,
        // which hangs the container under the manager object.
        host.manager = &engine.world().CreateObject("GameManager").AddComponent<ManagerBehaviour>();
        GameHost::SetCurrent(&host);
        pool.Init();
        prefab = &engine.world().CreateObject("Answer");
        prefab->CreateChild("Label");
    }
    void TearDown() override {
        // The current host and the time scale are global. The first would point to a destroyed
        // fixture, and the second could stay at 0 if a test stopped early.
        GameHost::SetCurrent(nullptr);
        Time::SetTimeScale(1);
    }
    // Sixty frames make one second of game time at scale 1.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
    }
    bool Pooled(GameObject* go) const { return go->parent() == pool.container(); }

    testing::LogCapture log;
    Engine engine;
    PoolHost host;
    PoolManager pool;
    GameObject* prefab = nullptr;
};

TEST_F(PoolTest, TheContainerIsAnInactiveChildOfTheManager) {
    GameObject* container = engine.world().Find("GameManager/PoolContainer");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container, pool.container());
    EXPECT_FALSE(container->activeSelf());
}

TEST_F(PoolTest, ANewInstanceIsACopyNamedExactlyLikeItsTemplate) {
    GameObject* a = pool.Get(prefab);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, prefab);
    EXPECT_EQ(a->name(), "Answer");
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_NE(a->Find("Label"), nullptr);

    // The copy takes over the template's own active flag; Get does not switch it on.
    prefab->SetActive(false);
    GameObject* b = pool.Get(prefab);
    EXPECT_FALSE(b->activeSelf());
}

TEST_F(PoolTest, StacksHandOutTheLastRecycledFirstAndNeverHoldAnInstanceTwice) {
    GameObject* a = pool.Get(prefab);
    GameObject* b = pool.Get(prefab);
    pool.Recycle(prefab, a);
    EXPECT_EQ(log.Count(LogKind::Log, "存入不存在的物体Answer"), 0) << "the stack was made by Get";
    // The second Recycle of the same instance is ignored, so with b the count is 2, not 3. A
    // duplicate entry would later hand one object to two users.
    pool.Recycle(prefab, a);
    pool.Recycle(prefab, b);
    EXPECT_EQ(pool.PooledCount(prefab), 2u);
    EXPECT_TRUE(Pooled(a));
    EXPECT_FALSE(a->activeInHierarchy()) << "hidden under the inactive container";
    EXPECT_TRUE(a->activeSelf()) << "but not deactivated itself";

    // Last in, first out: b was filed after a, so b comes back first. The third Get finds the
    // stack empty and makes a new copy.
    EXPECT_EQ(pool.Get(prefab), b);
    EXPECT_EQ(pool.Get(prefab), a);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->parent(), nullptr);
    GameObject* fresh = pool.Get(prefab);
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
}

TEST_F(PoolTest, ADestroyedInstanceIsSkippedWithThreeErrorLines) {
    GameObject* a = pool.Get(prefab);
    GameObject* b = pool.Get(prefab);
    pool.Recycle(prefab, a);
    pool.Recycle(prefab, b);
    Destroy(b);
    // The step completes the destruction, leaving a dead entry on top of the stack. Get drops it,
    // logs three lines and goes on to a, which lies below.
    Frames(1);
    EXPECT_EQ(pool.Get(prefab), a);
    EXPECT_EQ(log.Count(LogKind::Error, "出现bug!!!为啥存进来一个空的东西?Answer"), 3);

    pool.Recycle(prefab, a);
    Destroy(a);  // marked, not yet gone: skipped all the same
    GameObject* c = pool.Get(prefab);
    EXPECT_NE(c, a);
    EXPECT_EQ(c->name(), "Answer");
    // Matching without the template name counts both skips: three lines for b and three for a.
    EXPECT_EQ(log.Count(LogKind::Error, "出现bug!!!为啥存进来一个空的东西?"), 6);
}

TEST_F(PoolTest, MisuseIsLoggedAndChangesNothing) {
    EXPECT_EQ(pool.Get(nullptr), nullptr);
    EXPECT_EQ(log.Count(LogKind::Error, "template"), 1);

    pool.Recycle(prefab, nullptr);
    EXPECT_EQ(log.Count(LogKind::Log, "存入nullAnswer"), 1);

    GameObject& stranger = engine.world().CreateObject("Stranger");
    pool.Recycle(prefab, &stranger);  // a stack the pool never made
    EXPECT_EQ(log.Count(LogKind::Log, "存入不存在的物体Answer"), 1);
    EXPECT_TRUE(Pooled(&stranger));
    // The unknown stack is created by Recycle after the log line, so the object is filed and
    // handed out although it never came from Get.
    EXPECT_EQ(pool.Get(prefab), &stranger);
}

TEST_F(PoolTest, TheTimedRecycleWaitsInGameTimeOnTheManager) {
    GameObject* a = pool.Get(prefab);
    // Two seconds are 120 frames at 1/60. The 300 frames at scale 0 must not count; after that,
    // 115 frames fall short and 125 are past the end, which leaves room for rounding on both
    // sides.
    pool.Recycle(prefab, a, 2);
    Time::SetTimeScale(0);
    Frames(300);
    EXPECT_FALSE(Pooled(a)) << "game time stood still";
    Time::SetTimeScale(1);
    Frames(115);
    EXPECT_FALSE(Pooled(a));
    Frames(10);
    EXPECT_TRUE(Pooled(a));

    // Destroyed before its time: nothing is filed.
    GameObject* b = pool.Get(prefab);
    // The preceding Get took the only pooled instance back out, so the stack is empty here and a
    // final count of 0 shows that the destroyed object was not filed. The 60 frames are twice the
    // 30 that the delay needs.
    pool.Recycle(prefab, b, 0.5f);
    Destroy(b);
    Frames(60);
    EXPECT_EQ(pool.PooledCount(prefab), 0u);
}

}  // namespace
}  // namespace varunel
