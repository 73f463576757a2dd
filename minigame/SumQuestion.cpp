/*
 * Draws two operands for a round, then builds the sum's text, its answer and a list of plausible
 * wrong values.
 */
#include "minigame/SumQuestion.h"

#include <algorithm>
#include <cstdlib>

#include "services/ExpandRandom.h"

namespace varunel {

SumQuestion SumQuestion::Make(int a, int b, bool plus) {
    SumQuestion q;
    q.answer = plus ? a + b : a - b;
    q.text = std::to_string(a) + (plus ? " + " : " − ") + std::to_string(b) + " = ?";
    const int other = plus ? std::abs(a - b) : a + b;
    for (int candidate : {q.answer + 1, q.answer - 1, q.answer + 10, q.answer - 10, other, q.answer + 2, q.answer - 2}) {
        // Drops negatives and repeats: 7 − 5 has answer 2 and keeps 3, 1, 12, 4 and 0.
        if (candidate < 0 || candidate == q.answer) continue;
        if (std::find(q.wrong.begin(), q.wrong.end(), candidate) != q.wrong.end()) continue;
        q.wrong.push_back(candidate);
    }
    return q;
}

SumQuestion SumQuestion::Draw(int round) {
    // The upper limit grows from 20 by 8 a round and stops at 99, reached in round 10.
    const int top = std::min(20 + round * 8, 99);
    const bool plus = Expand::GetProbability(55, false);
    int a = Expand::GetRandom(2, top, false);
    int b = Expand::GetRandom(2, top, false);
    // Larger operand first, so a difference is not negative.
    if (!plus && b > a) std::swap(a, b);
    return Make(a, b, plus);
}

}  // namespace varunel
