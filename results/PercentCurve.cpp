/*
 * Reads named percentile curves from JSON and evaluates them by linear interpolation.
 * ParsePercentCurves checks each row before building its curve and gives up at the first error, so
 * a caller gets the whole list or nothing. The constructor sorts the points, and Evaluate's binary
 * search depends on that order.
 */
#include "results/PercentCurve.h"

#include <algorithm>
#include <set>

#include "engine/json/Json.h"

namespace varunel {

PercentCurve::PercentCurve(std::vector<Vector2> points) : points_(std::move(points)) {
    // Stable, so points sharing a score keep their authored order and can form a jump: with inner
    // points (2, 0.3) and (2, 0.6), the line from the left climbs to 0.3 while score 2 itself
    // gives 0.6.
    std::stable_sort(points_.begin(), points_.end(), [](Vector2 a, Vector2 b) { return a.x < b.x; });
}

float PercentCurve::Evaluate(float score) const {
    if (points_.empty()) return 0;
    if (score <= points_.front().x) return points_.front().y;
    if (score >= points_.back().x) return points_.back().y;
    // The end checks above guarantee a point on both sides. For points (0, 0), (2.5, 0.5), (5, 1)
    // and score 3, b is (5, 1), a is (2.5, 0.5) and the result is 0.6.
    const auto after = std::upper_bound(points_.begin(), points_.end(), score,
                                        [](float s, Vector2 p) { return s < p.x; });
    const Vector2 b = *after;
    const Vector2 a = *(after - 1);
    if (b.x == a.x) return b.y;
    return a.y + (b.y - a.y) * (score - a.x) / (b.x - a.x);
}

std::optional<std::vector<Score2Percent>> ParsePercentCurves(std::string_view text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<std::vector<Score2Percent>> {
        if (error != nullptr) *error = why;
        return std::nullopt;
    };
    // Exceptions are off, so malformed text yields a discarded value, which the next check turns
    // into an error.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("curves") || !doc["curves"].is_array())
        return fail("the text is not an object with a \"curves\" array");
    std::vector<Score2Percent> curves;
    std::set<std::string> names;
    const Json& list = doc["curves"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& row = list[i];
        const std::string where = "curve " + std::to_string(i);
        if (!row.is_object() || !row.contains("name") || !row["name"].is_string())
            return fail(where + " has no \"name\" text");
        const std::string name = row["name"].get<std::string>();
        if (!names.insert(name).second) return fail(where + " (" + name + ") repeats its name");
        if (!row.contains("points") || !row["points"].is_array())
            return fail(where + " (" + name + ") has no \"points\" array");
        std::vector<Vector2> points;
        for (const Json& p : row["points"]) {
            // The size is tested before the elements are read.
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
                return fail(where + " (" + name + ") has a point that is not [score, percentile]");
            points.push_back({p[0].get<float>(), p[1].get<float>()});
        }
        curves.push_back({name, PercentCurve(std::move(points))});
    }
    return curves;
}

}  // namespace varunel
