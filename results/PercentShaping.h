#pragma once
// The percentile shown to the player: the raw share from the score table reshaped by two cubics that lift
// low results and push high ones further up, with everything above 0.97 replaced by one fixed value
// between 0.97 and 0.99. The game manager's GetPercent, GetHeightcore and GetLowScore are these.

#include <string>

namespace varunel::PercentShaping {

// 3x² − 2x³, as x²(1 − x) + (1 − (x − 1)²)x with the products in double precision.
float GetHeightcore(float result);
// 2x³ − 3x² + 2x, as x²·x + (1 − (x − 1)²)(1 − x) with the products in double precision.
float GetLowScore(float result);
// The reshaped value before the cap: above 0.5 the upper cubic applied twice and averaged, else the lower.
float Shape(float raw);
// The value every capped result shows: 0.97 plus a draw in [0, 0.02] from the static source started from
// 100. Both random sources and the shared generator are left exactly as they were, so a top result never
// makes later question picks, option orders or aid rolls repeat.
float CappedPercent();
// Shape(raw), capped above 0.97.
float Shaped(float raw);
// The shaped percentile of a subject score (the raw one from ScoreToRank).
float GetPercent(const std::string& levelName, int score);

}  // namespace varunel::PercentShaping
