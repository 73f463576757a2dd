// The rules from six results to marks, a university and a major, and the brag text.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "results/Admission.h"
#include "results/ResultsText.h"

namespace varunel {
namespace {

// Marks takes the share of right answers and the full marks of a paper. The comparison is exact,
// so a product that lands just under a whole number in float must not lose a mark: three right
// give 0.6f, and that has to become 90 of 150 and 60 of 100.
TEST(Admission, MarksForEachNumberRight) {
    for (int right = 0; right <= 5; ++right) {
        const float fraction = static_cast<float>(right) / 5.0f;
        EXPECT_EQ(Admission::Marks(fraction, 150), 30 * right);
        EXPECT_EQ(Admission::Marks(fraction, 100), 20 * right);
    }
    EXPECT_EQ(Admission::FullMarks("外语"), 150);
    EXPECT_EQ(Admission::FullMarks("地理"), 100);
    // A subject without marks of its own gives 0 here, not a default such as 100.
    EXPECT_EQ(Admission::FullMarks("体育"), 0);
}

TEST(Admission, UniversityByTotal) {
    struct Case {
        int total;
        int liCount;
        const char* daxue;
    };
    // The totals come in pairs around each limit, and a limit itself belongs to the lower band:
    // 621 is Top10大学 while 620 is already 某985大学. At 710 and 750 liCount decides as well, with two
    // or more giving 清华大学 and fewer 北京大学.
    const std::vector<Case> cases = {
        {750, 3, "清华大学"}, {710, 2, "清华大学"}, {710, 1, "北京大学"}, {750, 0, "北京大学"},
        {700, 3, "Top10大学"}, {690, 3, "Top10大学"}, {621, 0, "Top10大学"}, {620, 0, "某985大学"},
        {551, 0, "某985大学"}, {550, 0, "某一本大学"}, {501, 0, "某一本大学"}, {500, 0, "某二本大学"},
        {401, 0, "某二本大学"}, {400, 0, "某三本大学"}, {351, 0, "某三本大学"}, {350, 0, "某专科学院"},
        {150, 0, "某专科学院"}, {101, 0, "某专科学院"}, {100, 0, "蓝翔"}, {0, 0, "蓝翔"},
    };
    for (const Case& c : cases) EXPECT_EQ(Admission::GetDaxue(c.total, c.liCount), c.daxue) << c.total << " " << c.liCount;
}

TEST(Admission, MajorByFractions) {
    using S = std::array<float, 6>;
    struct Case {
        S s;
        int liCount;
        const char* zhuanye;
    };
    // The limit has to be compared as a float. 0.8f is about 0.80000001, so against the double 0.8
    // it would count as above, and the rows made of four alone would change their major.
    const float all = 1, four = 0.8f, one = 0.2f, none = 0;
    // Several rows fix which rule wins. With liCount 2, full results in slots 1 and 3 give 机械, not
    // the 数学 that slot 1 gives alone. The last three slots change meaning with liCount: a full
    // slot 3 is 哲学 at 1 but 机械 at 2.
    const std::vector<Case> cases = {
        {{one, one, one, one, one, one}, 0, "母猪产后护理"},        // one right everywhere
        {{none, none, none, none, none, none}, 3, "母猪产后护理"},
        {{all, all, all, all, all, all}, 3, "全能"},
        {{all, all, all, four, four, four}, 3, "计算机"},           // 690 with three sciences
        {{four, four, all, four, four, four}, 0, "外国语"},         // an arts student, 外语 only
        {{all, all, four, four, four, four}, 1, "会计"},
        {{all, four, four, four, four, four}, 1, "文学"},
        {{four, four, four, all, four, four}, 1, "哲学"},
        {{four, four, four, four, all, four}, 0, "考古"},
        {{four, four, four, four, four, all}, 0, "地质学"},
        {{four, four, four, four, four, four}, 1, "人文社科"},      // four of five is not above 0.8
        {{four, all, four, all, four, four}, 2, "机械"},
        {{four, all, four, four, four, four}, 2, "数学"},
        {{four, four, four, all, four, four}, 2, "机械"},
        {{four, four, four, four, all, four}, 3, "化工"},
        {{four, four, four, four, four, four}, 2, "其他理工"},
        {{one, one, one, one, one, 0.4f}, 2, "其他理工"},           // one result of 2 right lifts it off the bottom
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Admission::GetZhuanYe(c.s, c.liCount), c.zhuanye)
            << c.s[0] << " " << c.s[1] << " " << c.s[2] << " " << c.s[3] << " " << c.s[4] << " " << c.s[5] << " li " << c.liCount;
    }
}

TEST(Admission, BragTextLines) {
    // The text has two spaces between university and major, adds 系 to the major, and ends without
    // a newline.
    EXPECT_EQ(Admission::BragText(690, "Top10大学", "计算机", "你也来试试", "https://example.org/store"),
              "我在<Varunel>得了690分\n考上了Top10大学  计算机系\n你也来试试\nhttps://example.org/store");
}

TEST(ResultsText, LongDates) {
    EXPECT_EQ(ResultsText::LongDate("cn", 2026, 12, 25), "2026年12月25日");
    EXPECT_EQ(ResultsText::LongDate("cn", 2027, 6, 7), "2027年6月7日");
    EXPECT_EQ(ResultsText::LongDate("en", 2026, 12, 25), "December 25, 2026");
    // Month and day are padded to two digits in this form, unlike the cn dates above.
    EXPECT_EQ(ResultsText::LongDate("fr", 2026, 6, 7), "2026-06-07");
}

}  // namespace
}  // namespace varunel
