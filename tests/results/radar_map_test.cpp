// The radar chart's mesh (what is drawn where, in which order) and its value animation.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "results/RadarMap.h"
#include "tests/engine/core/LogCapture.h"

namespace varunel {
namespace {

class Radar : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& object = engine.world().CreateObject("Radar");
        chart = &object.AddComponent<RadarMap>();
    }
    // One frame: the chart rebuilds its mesh if something changed, and its animation takes a step.
    void Frame() { engine.Step(1.0 / 60); }
    Vector2 VertexAt(int i) const { return chart->mesh().vertices()[static_cast<std::size_t>(i)].position; }
    static float Radius(Vector2 v) { return v.Length(); }

    Engine engine;
    RadarMap* chart = nullptr;
    varunel::testing::LogCapture log;
};

TEST_F(Radar, SixAxesAndThreeRingsMakeTheirVerticesAndIndicesInOrder) {
    Frame();
    const MeshBuilder& mesh = chart->mesh();
    EXPECT_EQ(mesh.vertexCount(), 61);
    EXPECT_EQ(mesh.indices().size(), 162u);
    const std::vector<Vector2> corners = chart->Corners();
    EXPECT_NEAR(corners[0].x, 0, 1e-4);
    EXPECT_NEAR(corners[0].y, 100, 1e-4);
    EXPECT_NEAR(corners[1].x, 86.6, 0.01);
    EXPECT_NEAR(corners[1].y, 50, 0.01);
    // Ring c's corner points lie at (c + 1) / 3 of the radius, pushed in and out by the width.
    for (int ring = 0; ring < 3; ++ring) {
        const float r = 100.0f * static_cast<float>(ring + 1) / 3.0f;
        EXPECT_NEAR(Radius(VertexAt(ring * 12)), r - 1, 1e-3) << ring;
        EXPECT_NEAR(Radius(VertexAt(ring * 12 + 1)), r + 1, 1e-3) << ring;
    }
    // The first ring's first band and the wrap of its last one.
    const std::vector<std::uint32_t> first(mesh.indices().begin(), mesh.indices().begin() + 6);
    EXPECT_EQ(first, (std::vector<std::uint32_t>{0, 1, 2, 2, 1, 3}));
    const std::vector<std::uint32_t> wrap(mesh.indices().begin() + 30, mesh.indices().begin() + 36);
    EXPECT_EQ(wrap, (std::vector<std::uint32_t>{10, 11, 0, 0, 11, 1}));
    // Spoke 0 starts next to the centre; the last spoke's second triangle closes on spoke 0.
    EXPECT_NEAR(Radius(VertexAt(36)), 1, 1e-4);
    const std::vector<std::uint32_t> lastSpoke(mesh.indices().begin() + 138, mesh.indices().begin() + 144);
    EXPECT_EQ(lastSpoke, (std::vector<std::uint32_t>{51, 52, 53, 51, 53, 36}));
    // The value fan: the centre, then the corners at value 0 (a quarter of the radius), last in the list.
    EXPECT_EQ(VertexAt(54), (Vector2{0, 0}));
    EXPECT_NEAR(Radius(VertexAt(55)), 100 * 0.33333f / 1.33333f, 1e-3);
    const std::vector<std::uint32_t> fan(mesh.indices().end() - 3, mesh.indices().end());
    EXPECT_EQ(fan, (std::vector<std::uint32_t>{54, 60, 55}));
}

TEST_F(Radar, FiveValuesOnASixAxisChartLogAndMakeAPentagon) {
    chart->SetData(std::make_shared<std::vector<float>>(5, 1.0f), false);
    EXPECT_EQ(log.Count(LogKind::Error, "数据应尽量和雷达图边数保持一致"), 1);
    EXPECT_EQ(chart->SideCount(), 5);
    Frame();
    EXPECT_EQ(chart->mesh().vertexCount(), 2 * 5 * 3 + 3 * 5 + 5 + 1);
    EXPECT_NEAR(Radius(VertexAt(2 * 5 * 3 + 3 * 5 + 1)), 100, 1e-3);  // value 1 touches the outer ring
}

TEST_F(Radar, ASharedArrayIsDrawnAsTheCallerChangesIt) {
    auto values = std::make_shared<std::vector<float>>(6, 0.0f);
    chart->SetData(values, false);
    (*values)[2] = 1;
    chart->SetDirty();
    Frame();
    EXPECT_NEAR(Radius(VertexAt(54 + 3)), 100, 1e-3);
    // An animated SetData of that very array shows the new value at once: start and end are the same.
    (*values)[3] = 1;
    chart->SetData(values, true);
    Frame();
    EXPECT_FLOAT_EQ((*chart->values())[3], 1);
}

TEST_F(Radar, AnimatedValuesGrowInFiftySteps) {
    chart->SetData(std::make_shared<std::vector<float>>(6, 0.0f), false);
    auto target = std::make_shared<std::vector<float>>(6, 0.0f);
    (*target)[0] = 1;
    chart->SetData(target, true);
    EXPECT_FLOAT_EQ((*chart->values())[0], 0);
    Frame();
    EXPECT_FLOAT_EQ((*chart->values())[0], 0.02f);
    for (int i = 0; i < 48; ++i) Frame();
    EXPECT_LT((*chart->values())[0], 1);
    Frame();
    EXPECT_FLOAT_EQ((*chart->values())[0], 1);
    EXPECT_NE(chart->values(), target);  // the animation draws its own copy
    // A new animation starts from where the values are.
    auto back = std::make_shared<std::vector<float>>(6, 0.0f);
    chart->SetData(back, true);
    Frame();
    EXPECT_FLOAT_EQ((*chart->values())[0], 0.98f);
}

TEST_F(Radar, NoRingsStillDrawsTheValues) {
    chart->SetSplit(0);
    Frame();
    EXPECT_EQ(chart->mesh().vertexCount(), 3 * 6 + 6 + 1);
    for (int i = 0; i < 18; ++i) EXPECT_EQ(VertexAt(i), (Vector2{0, 0})) << i;
}

}  // namespace
}  // namespace varunel
