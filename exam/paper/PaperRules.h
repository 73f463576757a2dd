#pragma once
// The rules of one exam paper that need no panel: how big a figure is shown, what an option line reads,
// what a page is titled and how many answers are right.

#include <string>

#include "engine/core/Math.h"
#include "exam/Timu.h"

namespace varunel::paper {

// A figure wider than this is scaled down to it, keeping its aspect.
inline constexpr float kMaxFigureWidth = 783;

// The size a figure of natural size `natural` is shown at.
Vector2 FigureSize(Vector2 natural);
// A figure shown at `shown` on a page whose content is `overflow` units taller than its view: made that much
// shorter, keeping its aspect, so the four options fit without scrolling — but never below a third of its
// height (a page with an even longer stem scrolls instead).
Vector2 FitFigureToPage(Vector2 shown, float overflow);
// "A." .. "D." followed at once by the text of the option at `position` (line breaks removed); empty
// for a position the question's order does not have.
std::string OptionLine(const Timu& question, int position);
// "第 3 题" for page index 2.
std::string PageTitle(int page);
// Questions whose ticked option is the right one; an unticked question counts as wrong.
int CountRightAnswers(const TimuList& timus);

}  // namespace varunel::paper
