#pragma once
// The rules that turn six subject results into marks, a university and a major, and the brag text. Pure
// functions, so the results panel only gathers the inputs and shows the outputs.

#include <array>
#include <span>
#include <string>

namespace varunel::Admission {

// The nine subjects in the panel's order (three compulsory, three science, three arts) and their full marks.
inline constexpr std::array<const char*, 9> levelKey = {"语文", "数学", "外语", "物理", "化学", "生物", "政治", "历史", "地理"};
inline constexpr std::array<int, 9> TotleScore = {150, 150, 150, 100, 100, 100, 100, 100, 100};

// Position of a level name in levelKey; -1 for a name that is none of the nine.
int SubjectPosition(const std::string& levelName);
// Full marks of a subject by level name; 0 for an unknown name.
int FullMarks(const std::string& levelName);
// "物理", "化学" or "生物".
bool IsScience(const std::string& levelName);

// Marks for a fraction right: fraction × full marks, truncated toward zero.
int Marks(float fraction, int fullMarks);
// The university for a total out of 750; the top tier depends on how many electives are sciences.
std::string GetDaxue(int totleScore, int liCount);
// The major from the six fractions right (compulsory first, then the electives in profile order).
std::string GetZhuanYe(std::span<const float, 6> scores, int liCount);
// The brag text: the score, the university and major, a challenge line, the store link; lines joined by
// `lineBreak`.
std::string BragText(int totleScore, const std::string& daxue, const std::string& zhuanye, const std::string& challenge,
                     const std::string& shopLink, const std::string& lineBreak = "\n");
// The challenge lines the brag text picks from.
inline constexpr std::array<const char*, 3> challengeLines = {"你敢来挑战我吗", "你也来试试", "你也来玩吧"};

}  // namespace varunel::Admission
