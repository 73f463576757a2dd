/*
 * Checks the pair of question banks, normal and easy, from loading through indexing to lookup by
 * subject. Load fills the two library vectors, Index builds a dictionary over each, and LibraryFor
 * then picks a list by subject and mode. One test uses the game's own data, the others build small
 * banks in memory or in a scratch directory.
 */
#include "exam/QuestionBanks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "tests/support/ScratchDir.h"

namespace varunel {
namespace {

const std::filesystem::path kGameAssets = VARUNEL_ASSETS_DIR;

TEST(QuestionBanks, DeliveredBanksLoadAndIndexEveryLibrary) {
    QuestionBanks banks;
    ASSERT_TRUE(banks.Load(kGameAssets, "data/banks/normal.json", "data/banks/easy.json"));
    ASSERT_TRUE(banks.Index());
    // Equal sizes mean that no library was lost under a shared name.
    EXPECT_EQ(banks.timuDic.size(), banks.timuLib.size());
    EXPECT_EQ(banks.timuDicEasy.size(), banks.timuLibEasy.size());
    EXPECT_EQ(banks.tiCount, 5);
}

TEST(QuestionBanks, EasyModeChoosesTheEasyLibraryAndAMissingSubjectGivesNone) {
    QuestionBanks banks;
    TimuLib normal{"物理", {std::make_shared<Timu>()}};
    TimuLib easy{"物理", {std::make_shared<Timu>(), std::make_shared<Timu>()}};
    banks.timuLib = {normal};
    banks.timuLibEasy = {easy};
    ASSERT_TRUE(banks.Index());
    // The result points into the library vector itself, so adding or removing libraries after
    // Index can leave such pointers dangling.
    EXPECT_EQ(banks.LibraryFor("物理", false), &banks.timuLib[0].timuList);
    EXPECT_EQ(banks.LibraryFor("物理", true), &banks.timuLibEasy[0].timuList);
    EXPECT_EQ(banks.LibraryFor("化学", false), nullptr);
}

TEST(QuestionBanks, ABrokenBankIsLoggedAndTheOtherStillLoads) {
    const testing::ScratchDir scratch("banks");
    const std::filesystem::path& root = scratch.Path();
    std::filesystem::create_directories(root / "data");
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // reads it.
    std::ofstream(root / "data/normal.json") << R"([{"name":"语文","timuList":[]}])";
    std::ofstream(root / "data/easy.json") << R"([{"name":"语文","timuList":[]},{"name":"语文","timuList":[]}])";

    std::vector<LogMessage> lines;
    // The error is expected, so it is kept off stderr and collected through the subscription
    // instead.
    Log::SetEchoToStderr(false);
    Subscription id = Log::MessageReceived() += [&](const LogMessage& m) { lines.push_back(m); };
    QuestionBanks banks;
    const bool ok = banks.Load(root, "data/normal.json", "data/easy.json");
    id.Reset();
    Log::SetEchoToStderr(true);

    EXPECT_FALSE(ok);
    EXPECT_EQ(banks.timuLib.size(), 1u);
    EXPECT_TRUE(banks.timuLibEasy.empty());
    ASSERT_EQ(lines.size(), 1u);
    // The message names the bank by the relative path given to Load, without the scratch root.
    EXPECT_EQ(lines[0].message, "data/easy.json, library \"语文\": the library name is repeated");
}

}  // namespace
}  // namespace varunel
