#pragma once
// The sums the catching game asks: a sum or a difference of small numbers, its answer, and wrong answers
// that look like slips (off by one or two, off by ten, the other operation).

#include <string>
#include <vector>

namespace varunel {

struct SumQuestion {
    std::string text;   // "7 + 8 = ?"
    int answer = 0;
    std::vector<int> wrong;  // distinct, none equal to the answer, none negative

    // A question from the true random source; `round` (0, 1, 2…) makes later ones a little harder.
    static SumQuestion Draw(int round);
    // The question of a + b (plus) or a − b, with its wrong answers.
    static SumQuestion Make(int a, int b, bool plus);
};

}  // namespace varunel
