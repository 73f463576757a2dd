/*
 * Builds the chart as one list of coloured triangles. SetValues cleans the input and marks the
 * graphic dirty; PopulateMesh then adds the grid bands, the spokes and the value fan in that
 * order, so later shapes lie over earlier ones. Grid, spokes and values all take their positions
 * from Corner, which keeps them aligned, and all colours pass through Tinted.
 */
#include "app/gallery/RadarChart.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace varunel {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kSpokeWidth = 3;
constexpr int kBands = 3;

// The accent colours of the palette, corner by corner: seal red, gold, leaf, sky.
constexpr Color kCornerColors[] = {
    {0.784f, 0.063f, 0.180f, 0.85f},
    {0.831f, 0.627f, 0.090f, 0.85f},
    {0.180f, 0.620f, 0.357f, 0.85f},
    {0.227f, 0.482f, 0.835f, 0.85f},
};
constexpr Color kCentreColor{0.96f, 0.86f, 0.55f, 0.85f};

}  // namespace

RadarChart::RadarChart() : values_{0.9f, 0.65f, 0.8f, 0.45f, 0.7f, 0.55f} {}

void RadarChart::SetValues(std::vector<float> values) {
    // NaN is replaced first because std::clamp would let it through: its comparisons with NaN are
    // all false.
    for (float& v : values) v = std::isnan(v) ? 0 : std::clamp(v, 0.0f, 1.0f);
    values_ = std::move(values);
    SetDirty();
}

Vector2 RadarChart::Corner(int axis, float value) const {
    const Rect area = rectTransform().rect();
    const float radius = std::min(area.width, area.height) / 2;
    // Starts at 90 degrees and subtracts a full turn divided by the axis count, so with six axes
    // axis 1 sits at 30 degrees. In a 200 by 100 rect the radius is 50, and a value of 0.5 lands
    // 25 from the centre.
    const float angle = kPi / 2 - 2 * kPi * static_cast<float>(axis) / static_cast<float>(axisCount());
    return area.center() + Vector2{std::cos(angle), std::sin(angle)} * (radius * value);
}

Color32 RadarChart::Tinted(Color c) const {
    return Color32::From({c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a});
}

void RadarChart::AddPolygon(MeshBuilder& mesh, float scale, Color32 fill) const {
    const std::uint32_t centre = mesh.AddVertex(rectTransform().rect().center(), fill);
    const int n = axisCount();
    std::uint32_t first = 0, previous = 0;
    for (int i = 0; i < n; ++i) {
        const std::uint32_t v = mesh.AddVertex(Corner(i, scale), fill);
        if (i == 0) {
            first = v;
        } else {
            // Each corner after the first closes a triangle with the one before it; the call after
            // the loop joins the last corner back to the first, giving n triangles from n + 1
            // vertices.
            mesh.AddTriangle(centre, previous, v);
        }
        previous = v;
    }
    mesh.AddTriangle(centre, previous, first);
}

void RadarChart::PopulateMesh(MeshBuilder& mesh) {
    // Grid: bands from the rim inwards, each drawn over the larger one.
    for (int band = kBands; band >= 1; --band) {
        // Scales run 1, 2/3, 1/3; the odd bands, outermost and innermost, take gridColor and the
        // middle one bandColor.
        AddPolygon(mesh, static_cast<float>(band) / kBands, Tinted(band % 2 == 1 ? gridColor : bandColor));
    }
    // Spokes from the centre to each rim corner.
    const Vector2 centre = rectTransform().rect().center();
    const Color32 spoke = Tinted(spokeColor);
    for (int i = 0; i < axisCount(); ++i) {
        const Vector2 tip = Corner(i, 1);
        const Vector2 along = tip - centre;
        const float length = along.Length();
        // A rect with no width or height puts the tip on the centre, and the division below would
        // be by zero.
        if (length <= 0) continue;
        // The perpendicular, cut to half the spoke width: for along = (0, 50) the factor is 0.03
        // and side is (-1.5, 0).
        const Vector2 side = Vector2{-along.y, along.x} * (kSpokeWidth / 2 / length);
        const std::uint32_t a = mesh.AddVertex(centre - side, spoke);
        const std::uint32_t b = mesh.AddVertex(centre + side, spoke);
        const std::uint32_t c = mesh.AddVertex(tip + side, spoke);
        const std::uint32_t d = mesh.AddVertex(tip - side, spoke);
        mesh.AddTriangle(a, b, c);
        mesh.AddTriangle(a, c, d);
    }
    if (values_.size() < 3) return;

    // The values: a fan from the centre, each corner in its own colour.
    const std::uint32_t hub = mesh.AddVertex(centre, Tinted(kCentreColor));
    const int n = static_cast<int>(values_.size());
    std::uint32_t first = 0, previous = 0;
    for (int i = 0; i < n; ++i) {
        // Colours repeat after four corners, so with six values axes 4 and 5 reuse the first two.
        const Color corner = kCornerColors[i % std::size(kCornerColors)];
        const std::uint32_t v = mesh.AddVertex(Corner(i, values_[i]), Tinted(corner));
        if (i == 0) {
            first = v;
        } else {
            mesh.AddTriangle(hub, previous, v);
        }
        previous = v;
    }
    mesh.AddTriangle(hub, previous, first);
}

}  // namespace varunel
