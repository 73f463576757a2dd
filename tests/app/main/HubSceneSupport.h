#pragma once
// Shared by the hub scene tests: a launch whose ads and analytics are fakes the test drives, a saved student
// who continues straight to the level select screen, and passed subjects recorded through the level system
// as a handed-in paper would.

#include <string>
#include <vector>

#include "MainSceneSupport.h"
#include "engine/script/ScreenQueries.h"
#include "levels/LevelItem.h"
#include "levels/LevelSystem.h"
#include "platform/analytics/AppLogger.h"
#include "profile/ActorMessage.h"
#include "tests/hub/HubTestSupport.h"

namespace varunel::main_testing {

class HubScene : public MainScene {
protected:
    void SetUp() override {
        MainScene::SetUp();
        bridge = std::make_shared<hub_testing::RecordingBridge>();
        Korvane::AppLogger::SetBridge(bridge);
    }
    void TearDown() override {
        MainScene::TearDown();
        Korvane::AppLogger::SetBridge(nullptr);
    }

    // Launches over a saved student with these electives and continues from the title to the hub.
    void ToHub(const std::vector<std::string>& electives = {"物理", "历史", "地理"}) {
        Launch();
        InstallFakeAds();
        ActorMessage student;
        student.name = "林小雨";
        student.selectedLevelName = electives;
        student.useType = 1;
        SaveManager::SaveObject(kActorMessageFile, kActorMessageKey, student);
        Play("wait 2.8\nclick Canvas/TitlePanel/Continue\nwait 0.3\nexpect shown Canvas/LevelSelect\n");
    }
    // The game's ad facade replaced by one the test closes videos of.
    void InstallFakeAds() {
        auto fake = std::make_unique<hub_testing::FakeAds>();
        ads = fake.get();
        manager().aDManager = std::move(fake);
    }
    // A handed-in paper: the level ends passed with `score` right answers.
    void Pass(const std::string& level, int score) { manager().levelSystem->GetItemByName(level)->LevelEnd(true, score); }

    // Shown and at least partly on the screen (Shown only asks whether it is active).
    bool OnScreen(const std::string& path) { return WhyNotShown(Object(path)).empty(); }

    // The entry of a subject on the hub.
    static std::string Entry(const std::string& level) {
        static const std::vector<std::string> compulsory = {"语文", "数学", "外语"};
        const bool isCompulsory = std::find(compulsory.begin(), compulsory.end(), level) != compulsory.end();
        return std::string("Canvas/LevelSelect/Columns/") + (isCompulsory ? "Compulsory/" : "Electives/") + level;
    }

    std::shared_ptr<hub_testing::RecordingBridge> bridge;
    hub_testing::FakeAds* ads = nullptr;
};

}  // namespace varunel::main_testing
