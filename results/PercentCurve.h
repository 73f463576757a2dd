#pragma once
// A percentile curve authored per subject: key points (score, raw percentile) joined by straight lines.
// Before the first point the first point's percentile holds, after the last the last one's. The curves file
// (assets/data/curves.json) serves subjects the score table does not list:
//
//     {"curves": [{"name": "语文", "points": [[0, 0], [2.5, 0.5], [5, 1]]}, ...]}
//
// Points are sorted by score when read; names are unique.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace varunel {

class PercentCurve {
public:
    PercentCurve() = default;
    explicit PercentCurve(std::vector<Vector2> points);

    // The raw percentile at `score`; 0 for a curve without points.
    float Evaluate(float score) const;
    const std::vector<Vector2>& points() const { return points_; }

private:
    std::vector<Vector2> points_;  // ascending in x
};

// One named curve, as the game manager holds them.
struct Score2Percent {
    std::string name;
    PercentCurve curve;
};

// Reads the curves text. Nothing, with `error` naming what was wrong and where (the curve's index and name),
// when the text is not a curves document, a point is not two numbers or a name repeats.
std::optional<std::vector<Score2Percent>> ParsePercentCurves(std::string_view text, std::string* error = nullptr);

}  // namespace varunel
