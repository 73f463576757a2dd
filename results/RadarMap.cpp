/*
 * Builds the chart's mesh from a side count, a radius and an array of values. Setters and SetData
 * only change state and mark the mesh dirty; PopulateMesh later generates the geometry from
 * whatever the values are then. DrawRadar and DrawData append to the same two buffers, so their
 * order fixes both the vertex indices and what lies on top. An animated SetData runs a task that
 * rewrites the chart's own values and marks it dirty at each step.
 */
#include "results/RadarMap.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"

namespace varunel {
namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr int kAnimSteps = 50;

// A vector of almost no length becomes zero instead of being divided by a tiny number.
Vector2 Normalised(Vector2 v) {
    const float length = v.Length();
    return length > 1e-5f ? v / length : Vector2{};
}

}  // namespace

void RadarMap::Awake() {
    // Values given before Awake are kept; zeros are created only when there are none.
    if (!m_Values) m_Values = std::make_shared<std::vector<float>>(static_cast<std::size_t>(std::max(m_SideCount, 0)), 0.0f);
}

void RadarMap::SetSideCount(int count) {
    if (count != m_SideCount) {
        // Builds a new array instead of resizing the old one, which a caller may share. Going from
        // 6 sides to 4 keeps values 0 to 3 and leaves the caller's array at six.
        auto resized = std::make_shared<std::vector<float>>(static_cast<std::size_t>(std::max(count, 0)), 0.0f);
        if (m_Values) {
            const std::size_t keep = std::min(resized->size(), m_Values->size());
            std::copy_n(m_Values->begin(), keep, resized->begin());
        }
        m_Values = std::move(resized);
        m_SideCount = count;
    }
    SetDirty();
}

void RadarMap::SetSplit(int split) {
    m_Split = split;
    SetDirty();
}

void RadarMap::SetRadius(float radius) {
    m_Radius = radius;
    SetDirty();
}

void RadarMap::SetLineColor(Color lineColor) {
    m_LineColor = lineColor;
    SetDirty();
}

void RadarMap::SetWidth(float width) {
    m_Width = width;
    SetDirty();
}

void RadarMap::SetData(Values values, bool useAnmi) {
    if (!values) values = std::make_shared<std::vector<float>>();
    const int count = static_cast<int>(values->size());
    if (m_SideCount != count) Log::Error("数据应尽量和雷达图边数保持一致");
    // Must come before the animation starts, so that the starting values already have the new
    // count.
    SetSideCount(count);
    if (!useAnmi) {
        m_Values = std::move(values);
        SetDirty();
        return;
    }
    // Stops the earlier animation so two tasks do not write the values together; the new one
    // continues from wherever the old one had got to.
    twnner.Stop();
    twnner = StartTask(StartAnim(m_Values, std::move(values)), "RadarMap.StartAnim");
}

Task<> RadarMap::StartAnim(Values start, Values end) {
    // The animation writes into its own copy, leaving start and end untouched. Since end is read
    // again at each step, a later change by its owner moves the target.
    m_Values = std::make_shared<std::vector<float>>(*start);
    int step = 1;
    co_await WaitSeconds(0.01f);
    while (true) {
        // Halfway, at step 25, t is 0.5, so a value going from 0.2 to 0.8 stands at 0.5. Step 50
        // gives exactly 1, so the last frame lands on the target.
        const float t = std::clamp(static_cast<float>(step) / kAnimSteps, 0.0f, 1.0f);
        for (std::size_t k = 0; k < m_Values->size(); ++k) {
            const float to = k < end->size() ? (*end)[k] : 0.0f;
            (*m_Values)[k] = (*start)[k] + (to - (*start)[k]) * t;
        }
        SetDirty();
        ++step;
        if (step > kAnimSteps) co_return;
        co_await WaitSeconds(0.01f);
    }
}

// Swapping the coordinates and negating the old x turns clockwise: up (0, 1) becomes right (1, 0).
Vector2 RadarMap::GetHorizontalDir(Vector2 dir) { return Normalised({dir.y, -dir.x}); }

std::vector<Vector2> RadarMap::Corners() const {
    std::vector<Vector2> corners;
    const float n = static_cast<float>(m_SideCount);
    for (int i = 0; i < m_SideCount; ++i) {
        const float theta = kTwoPi / n * static_cast<float>(i);
        // Sine for x and cosine for y start the circle at the top and run it clockwise. With
        // radius 100 and six sides, corner 1 is at about (86.6, 50).
        corners.push_back({m_Radius * std::sin(theta), m_Radius * std::cos(theta)});
    }
    return corners;
}

void RadarMap::PopulateMesh(MeshBuilder& mesh) {
    mesh.Clear();
    const std::vector<Vector2> corners = Corners();
    // Runs first because its ring indices count from an empty buffer; the value polygon follows so
    // that it covers the lines.
    DrawRadar(corners);
    DrawData(corners);
    mesh.AddMesh(m_Vertexs, m_Triangles);
    m_Vertexs.clear();
    m_Triangles.clear();
}

void RadarMap::AddVertex(Vector2 position, Color colour) { m_Vertexs.push_back({position, Color32::From(colour), {}}); }

void RadarMap::DrawRadar(const std::vector<Vector2>& bounds) {
    const int n = static_cast<int>(bounds.size());
    std::vector<Vector2> points(bounds.size());
    const float split = static_cast<float>(m_Split);
    // The rings: bands 2W thick whose corner points are pushed straight in and out along the corner.
    for (int c = 0; c < m_Split; ++c) {
        // With a split of 3 and radius 100 the rings lie at about 33.3, 66.7 and 100. The points
        // keep the last ring after the loop, and the spokes below use them.
        for (int h = 0; h < n; ++h) points[h] = bounds[h] / split * static_cast<float>(c + 1);
        for (int h = 0; h < n; ++h) {
            const Vector2 u = Normalised(points[h]);
            AddVertex(points[h] - u * m_Width, m_LineColor);
            AddVertex(points[h] + u * m_Width, m_LineColor);
        }
        // Each corner adds an inner and an outer vertex, so a ring takes 2n of them: for six
        // sides, ring 1 starts at 12.
        const std::uint32_t base = static_cast<std::uint32_t>(c * 2 * n);
        const std::uint32_t ring = static_cast<std::uint32_t>(2 * n);
        for (std::uint32_t h = 0; h < static_cast<std::uint32_t>(n); ++h) {
            // Two triangles per side. The remainder closes the ring: for six sides, h = 5 wraps
            // from 12 and 13 to 0 and 1, the first corner's pair.
            m_Triangles.insert(m_Triangles.end(), {base + 2 * h, base + 2 * h + 1, base + (2 * h + 2) % ring});
            m_Triangles.insert(m_Triangles.end(), {base + (2 * h + 2) % ring, base + 2 * h + 1, base + (2 * h + 3) % ring});
        }
    }
    // The spokes, from next to the centre out to the outer ring's corners.
    const std::uint32_t b = static_cast<std::uint32_t>(m_Vertexs.size());
    for (int i = 0; i < n; ++i) {
        const Vector2 previous = points[(n - 1 + i) % n];
        // Points between two neighbouring corners, so adjacent spokes share this vertex near the
        // centre; the second triangle joins each spoke to the next one's, and the last returns to
        // b.
        const Vector2 middle = Normalised(previous + points[i]);
        const Vector2 side = GetHorizontalDir(points[i]);
        AddVertex(middle * m_Width, m_LineColor);
        AddVertex(points[i] - side * m_Width, m_LineColor);
        AddVertex(points[i] + side * m_Width, m_LineColor);
        const std::uint32_t at = b + 3 * static_cast<std::uint32_t>(i);
        const std::uint32_t next = i + 1 < n ? at + 3 : b;
        m_Triangles.insert(m_Triangles.end(), {at, at + 1, at + 2});
        m_Triangles.insert(m_Triangles.end(), {at, at + 2, next});
    }
}

void RadarMap::DrawData(const std::vector<Vector2>& bounds) {
    const int n = static_cast<int>(bounds.size());
    // A shared array may have been resized by its owner; the polygon is then left out while rings
    // and spokes still appear.
    if (!m_Values || static_cast<int>(m_Values->size()) != n) return;
    const std::uint32_t b = static_cast<std::uint32_t>(m_Vertexs.size());
    AddVertex({0, 0}, color);
    for (int i = 0; i < n; ++i) {
        // With the default limits, -0.33333 and 1, a value of 0 sits a quarter of the way out, so
        // an all-zero chart still shows a small polygon; 0.5 sits at 0.625.
        AddVertex(bounds[i] * (((*m_Values)[i] - m_MinValue) / (m_MaxValue - m_MinValue)), color);
    }
    for (int i = 0; i < n; ++i) {
        // A fan around the centre vertex b. For six sides, i = 4 joins corner vertices 5 and 6,
        // and i = 5 joins 6 back to 1.
        const std::uint32_t k = i + 2 <= n ? static_cast<std::uint32_t>(i + 2) : 1u;
        m_Triangles.insert(m_Triangles.end(), {b, b + static_cast<std::uint32_t>(i) + 1, b + k});
    }
}

}  // namespace varunel
