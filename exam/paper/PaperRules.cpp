/*
 * Works out figure sizes, option and title texts and the score from its arguments alone, keeping
 * no state.
 */
#include "exam/paper/PaperRules.h"

#include <algorithm>

namespace varunel::paper {

Vector2 FigureSize(Vector2 natural) {
    if (natural.x <= kMaxFigureWidth) return natural;
    return {kMaxFigureWidth, natural.y * kMaxFigureWidth / natural.x};
}

Vector2 FitFigureToPage(Vector2 shown, float overflow) {
    if (overflow <= 0 || shown.y <= 0) return shown;
    // For 600 by 300 with an overflow of 60 the height becomes 240 and the width 480. An overflow
    // of 250 stops at height 100, width 200.
    const float height = std::max(shown.y - overflow, shown.y / 3);
    return {shown.x * height / shown.y, height};
}

std::string OptionLine(const Timu& question, int position) {
    static constexpr const char* kPrefixes[] = {"A.", "B.", "C.", "D."};
    if (position < 0 || position > 3 || static_cast<std::size_t>(position) >= question.order.size()) return {};
    return kPrefixes[position] + question.OptionText(question.order[static_cast<std::size_t>(position)]);
}

std::string PageTitle(int page) { return "第 " + std::to_string(page + 1) + " 题"; }

int CountRightAnswers(const TimuList& timus) {
    int right = 0;
    for (const auto& q : timus) {
        if (q == nullptr || q->select < 0 || static_cast<std::size_t>(q->select) >= q->order.size()) continue;
        // The tick is a position on the page, and order turns it into the question's own option
        // index, where 0 is right. With order 2, 0, 3, 1 a tick at position 1 counts.
        right += q->order[static_cast<std::size_t>(q->select)] == 0;
    }
    return right;
}

}  // namespace varunel::paper
