#pragma once
// The three guessing aids on the exam desk and their stored counts. An aid reveals an option letter: the
// right one with its chance, otherwise one of the three wrong ones, each as likely. The counts live in
// save file "cheatCount" under "data" as an array of three numbers in aid order.

#include <array>
#include <string>
#include <vector>

namespace varunel::cheat {

struct Aid {
    const char* name;
    int chance;  // percent of reveals that show the right option
};

inline constexpr std::array<Aid, 3> kAids = {{{"抓阄", 30}, {"骰子", 70}, {"抽签", 100}}};
inline constexpr const char* kSaveFile = "cheatCount";
inline constexpr const char* kSaveKey = "data";

// The stored counts (1, 1, 1 when nothing is stored), the first aid topped up to one: it is there at
// least once on every paper.
std::vector<int> LoadCounts();
void SaveCounts(const std::vector<int>& counts);
// The option position an aid of `chance` reveals for a question whose option position p holds option
// value order[p]: rolls 0..99 on the shared generator; below the chance it is where value 0 (the right
// option) sits, otherwise a wrong value drawn uniformly from the true source. 0 for an order without a
// right option.
int Reveal(const std::vector<int>& order, int chance);
// "x3".
std::string CountText(int count);
// "A" .. "D" for positions 0..3.
std::string GetOptions(int position);

}  // namespace varunel::cheat
