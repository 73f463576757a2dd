#pragma once
// Makes the results components nameable in scene files: EndPanel, tongzhishu, RadarMap (SideCount, Split,
// Radius, LineColor, Width, MinValue, MaxValue besides the graphic's color), AnswerReview and ResultCard.
// Call once at start-up, before the first scene load; calling again is harmless.

namespace varunel {

void RegisterResultsComponents();

}  // namespace varunel
