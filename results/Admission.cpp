/*
 * Scores an exam by fixed tables and thresholds: names lead to full marks, fractions to marks, and
 * totals to a university and major. The threshold chains return at the first match, so the order
 * of their tests is part of the rules.
 */
#include "results/Admission.h"

#include <algorithm>

namespace varunel::Admission {

int SubjectPosition(const std::string& levelName) {
    for (std::size_t k = 0; k < levelKey.size(); ++k) {
        if (levelName == levelKey[k]) return static_cast<int>(k);
    }
    return -1;
}

int FullMarks(const std::string& levelName) {
    const int k = SubjectPosition(levelName);
    return k < 0 ? 0 : TotleScore[static_cast<std::size_t>(k)];
}

bool IsScience(const std::string& levelName) { return levelName == "物理" || levelName == "化学" || levelName == "生物"; }

// Example: 0.85 of 150 is 127.5, which becomes 127.
int Marks(float fraction, int fullMarks) { return static_cast<int>(fraction * static_cast<float>(fullMarks)); }

// Bounds are exclusive, so exactly 700 falls to the Top10 tier and 701 is the lowest total for the
// top one.
std::string GetDaxue(int totleScore, int liCount) {
    if (totleScore > 700) return liCount >= 2 ? "清华大学" : "北京大学";
    if (totleScore > 620) return "Top10大学";
    if (totleScore > 550) return "某985大学";
    if (totleScore > 500) return "某一本大学";
    if (totleScore > 400) return "某二本大学";
    if (totleScore > 350) return "某三本大学";
    if (totleScore > 100) return "某专科学院";
    return "蓝翔";
}

// Indices 0 to 2 are 语文, 数学 and 外语; 3 to 5 are whichever electives the profile lists, in its
// order. High means strictly above 0.8.
std::string GetZhuanYe(std::span<const float, 6> s, int liCount) {
    const auto high = [](float v) { return v > 0.8f; };
    if (std::all_of(s.begin(), s.end(), [](float v) { return v < 0.3f; })) return "母猪产后护理";
    // Must precede the branches below, which would otherwise give six high scores 会计 or 计算机.
    if (std::all_of(s.begin(), s.end(), high)) return "全能";
    if (liCount <= 1) {
        if (high(s[0])) return high(s[1]) ? "会计" : "文学";
        if (high(s[2])) return "外国语";
        if (high(s[3])) return "哲学";
        if (high(s[4])) return "考古";
        if (high(s[5])) return "地质学";
        return "人文社科";
    }
    if (high(s[1])) {
        if (high(s[2])) return "计算机";
        if (high(s[3])) return "机械";
        return "数学";
    }
    if (high(s[3])) return "机械";
    if (high(s[4])) return "化工";
    return "其他理工";
}

std::string BragText(int totleScore, const std::string& daxue, const std::string& zhuanye, const std::string& challenge,
                     const std::string& shopLink, const std::string& lineBreak) {
    return "我在<Varunel>得了" + std::to_string(totleScore) + "分" + lineBreak + "考上了" + daxue + "  " + zhuanye + "系" +
           lineBreak + challenge + lineBreak + shopLink;
}

}  // namespace varunel::Admission
