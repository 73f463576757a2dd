#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/gallery/RadarChart.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace varunel {
namespace {

TEST(RadarChart, DrawsTheValueHexagonWithAColourPerCornerOverItsGrid) {
    Engine engine;
    GameObject& object = engine.world().CreateObject("Radar");
    object.rectTransform().sizeDelta = {200, 200};
    RadarChart& radar = object.AddComponent<RadarChart>();
    radar.SetValues({1, 0.5f, 2, -1, 0.25f, NAN});
    EXPECT_EQ(radar.values(), (std::vector<float>{1, 0.5f, 1, 0, 0.25f, 0}));  // clamped into 0..1

    engine.GetSystem<Canvas>().BuildDrawList();
    const MeshBuilder& mesh = radar.mesh();
    // Three grid hexagons (a centre and six corners, six triangles each), six spokes (two triangles each),
    // then the value fan.
    ASSERT_EQ(mesh.vertexCount(), 3 * 7 + 6 * 4 + 7);
    EXPECT_EQ(mesh.triangleCount(), 3 * 6 + 6 * 2 + 6);

    const auto vertices = mesh.vertices();
    const std::size_t fan = vertices.size() - 7;
    EXPECT_NEAR(vertices[fan].position.x, 0, 1e-4);  // the hub at the pivot (the rectangle's centre)
    EXPECT_NEAR(vertices[fan].position.y, 0, 1e-4);
    const Vector2 top = vertices[fan + 1].position;  // axis 0 points up, at the full radius
    EXPECT_NEAR(top.x, 0, 1e-3);
    EXPECT_NEAR(top.y, 100, 1e-3);
    const Vector2 second = vertices[fan + 2].position;  // axis 1, 60 degrees clockwise, halfway out
    EXPECT_NEAR(second.x, 50 * std::sin(3.14159265f / 3), 1e-3);
    EXPECT_NEAR(second.y, 50 * std::cos(3.14159265f / 3), 1e-3);
    // Neighbouring corners carry different accent colours; the hub blends towards gold.
    for (std::size_t i = 1; i < 6; ++i) EXPECT_NE(vertices[fan + i].color, vertices[fan + i + 1].color) << i;
    EXPECT_EQ(vertices[fan + 1].color, Color32::From({0.784f, 0.063f, 0.180f, 0.85f}));

    // The tint multiplies every vertex, so a fade of the graphic fades the chart.
    radar.color = {1, 1, 1, 0.5f};
    engine.GetSystem<Canvas>().BuildDrawList();
    EXPECT_EQ(radar.mesh().vertices()[fan + 1].color.a, Color32::From({0, 0, 0, 0.425f}).a);
}

}  // namespace
}  // namespace varunel
