// The record of a handed-in paper kept for the answer review, and its save file.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "exam/PaperReview.h"
#include "save/ISave.h"
#include "save/SaveManager.h"
#include "tests/levels/LevelTestSupport.h"

namespace varunel {
namespace {

using level_testing::MemoryCopies;  // a second SaveManager::Init reads what the first wrote (a restart)

// Each entry of order says which answer stands at that shown position: 0 is the right one, 1 to 3
// are the wrong ones in errorStr. select is a shown position too, with -1 for a question left
// unanswered. Stem and figure sit in separate parts, so the record has to gather both.
std::shared_ptr<Timu> Question(const std::string& stem, std::vector<int> order, int select) {
    auto timu = std::make_shared<Timu>();
    timu->tiganParts = {{stem, ""}, {"", "art/figures/f.svg"}};
    timu->rightStr = "对";
    timu->errorStr = {"错一", "错二", "错三"};
    timu->explanation = "因为如此";
    timu->order = std::move(order);
    timu->select = select;
    return timu;
}

class PaperReviewRecord : public ::testing::Test {
protected:
    void SetUp() override { SaveManager::Init(std::make_unique<MemoryCopies>(copies)); }
    void TearDown() override {
        // SaveManager is shared by the whole test program, so it is left with an empty map and
        // later tests don't find these papers.
        SaveManager::Init(std::make_unique<MemoryCopies>(std::make_shared<std::map<std::string, std::string>>()));
    }
    std::shared_ptr<std::map<std::string, std::string>> copies = std::make_shared<std::map<std::string, std::string>>();
};

TEST_F(PaperReviewRecord, KeepsTheOptionsAsShownTheRightPositionAndTheChoice) {
    // In the first question {2, 0, 3, 1} shows 错二, 对, 错三, 错一, so the right answer is at position
    // 1, which is the choice made. The second has it at 3 but chose 0, and the third chose
    // nothing, which leaves one right in all.
    const TimuList paper = {Question("第一题", {2, 0, 3, 1}, 1), Question("第二题", {3, 1, 2, 0}, 0), Question("第三题", {0, 1, 2, 3}, -1)};
    const ReviewedPaper record = PaperReview::FromPaper("数学", paper);
    ASSERT_EQ(record.questions.size(), 3u);
    const ReviewedQuestion& q = record.questions[0];
    EXPECT_EQ(q.stem, "第一题");
    EXPECT_EQ(q.figure, "art/figures/f.svg");
    EXPECT_EQ(q.options, (std::vector<std::string>{"错二", "对", "错三", "错一"}));
    EXPECT_EQ(q.rightPosition, 1);
    EXPECT_TRUE(q.IsRight());
    EXPECT_EQ(q.explanation, "因为如此");
    EXPECT_EQ(record.questions[1].rightPosition, 3);
    EXPECT_FALSE(record.questions[1].IsRight());
    EXPECT_EQ(record.questions[2].select, -1);
    EXPECT_FALSE(record.questions[2].IsRight());
    EXPECT_EQ(record.RightCount(), 1);
}

TEST_F(PaperReviewRecord, TheLastPaperOfEachSubjectSurvivesARestart) {
    PaperReview::RecordPaper("数学", {Question("旧卷", {0, 1, 2, 3}, 2)});
    // Same subject as the line before, so this paper must replace 旧卷, while the 语文 paper below
    // must leave it alone.
    PaperReview::RecordPaper("数学", {Question("新卷", {1, 0, 2, 3}, 1)});
    PaperReview::RecordPaper("语文", {Question("语文卷", {0, 1, 2, 3}, 0)});
    // The new back-end object shares just the map with the old one, so the papers can be found
    // through it only if their text was really saved.
    SaveManager::Init(std::make_unique<MemoryCopies>(copies));

    const std::optional<ReviewedPaper> maths = PaperReview::LastPaper("数学");
    ASSERT_TRUE(maths);
    ASSERT_EQ(maths->questions.size(), 1u);
    EXPECT_EQ(maths->questions[0].stem, "新卷");
    EXPECT_TRUE(maths->questions[0].IsRight());
    EXPECT_EQ(PaperReview::LastPaper("语文")->questions[0].stem, "语文卷");
    EXPECT_FALSE(PaperReview::LastPaper("物理"));
}

}  // namespace
}  // namespace varunel
