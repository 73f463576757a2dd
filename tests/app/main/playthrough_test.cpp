#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "MainSceneSupport.h"
#include "levels/LevelItem.h"
#include "levels/LevelSystem.h"

namespace varunel::main_testing {
namespace {

// The whole run CI plays headless: a new student sits all six subjects through the real screens, reaches the
// finish group, watches the offered video and reads the results to the letter; each subject's result is saved
// once, passed, and the video offer is not made again.
TEST_F(MainScene, ACreatedStudentSitsAllSixSubjectsAndReadsTheResults) {
    testing::LogCapture log;
    Launch();
    std::ifstream in(std::string(VARUNEL_SOURCE_DIR) + "/tests/app/main/playthrough.txt");
    Play(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});

    EXPECT_EQ(log.Count(LogKind::Error), 0);
    EXPECT_EQ(log.Count(LogKind::Exception), 0);

    Relaunch();  // what the next start reads back from the "Level" file
    for (const char* subject : {"语文", "数学", "外语", "物理", "历史", "地理"}) {
        SCOPED_TRACE(subject);
        const LevelSaveData& result = manager().levelSystem->GetItemByName(subject)->saveData;
        EXPECT_TRUE(result.isPass);
        EXPECT_EQ(result.playCount, 1);
    }
    EXPECT_FALSE(manager().levelSystem->GetItemByName("化学")->saveData.isPass);
    EXPECT_EQ(Preferences::GetInt("EndAd", 0), 1);
}

}  // namespace
}  // namespace varunel::main_testing
