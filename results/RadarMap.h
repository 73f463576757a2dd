#pragma once
// A radar (spider) chart as one mesh: `m_Split` concentric rings and one spoke per axis in `m_LineColor`,
// then the value polygon in the graphic's `color` on top. Corner 0 points straight up and the corners go
// clockwise; a value of `m_MinValue` sits at the centre and `m_MaxValue` on the outer ring (no clamping).
//
// The values array can be shared with the caller (SetData without animation): whatever the caller writes
// into it later is drawn at the next rebuild. An animated SetData grows the values into place over 50 steps
// of at least 0.01 s of game time each.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tasks/Task.h"
#include "engine/ui/MeshGraphic.h"

namespace varunel {

class RadarMap : public MeshGraphic {
public:
    using Values = std::shared_ptr<std::vector<float>>;

    // ---- settings (each set marks the mesh dirty)
    int SideCount() const { return m_SideCount; }
    // A new count keeps the first min(old, new) values and fills the rest with zeros.
    void SetSideCount(int count);
    int Split() const { return m_Split; }
    void SetSplit(int split);
    float Radius() const { return m_Radius; }
    void SetRadius(float radius);
    Color LineColor() const { return m_LineColor; }
    void SetLineColor(Color lineColor);
    float Width() const { return m_Width; }
    void SetWidth(float width);

    float m_MinValue = -0.33333f;
    float m_MaxValue = 1;

    // ---- data
    // A count other than SideCount logs an error line and the chart takes that many axes. Without animation
    // the chart keeps `values` itself (shared); with it, the values grow from those shown now.
    void SetData(Values values, bool useAnmi);
    // The value animation: from a copy of `start` towards `end` in 50 steps.
    [[nodiscard]] Task<> StartAnim(Values start, Values end);
    const Values& values() const { return m_Values; }

    // ---- mesh
    // The vector a quarter turn clockwise from `dir`, normalised.
    static Vector2 GetHorizontalDir(Vector2 dir);
    // The N corners of the outer ring, corner 0 up.
    std::vector<Vector2> Corners() const;
    // Marks the mesh dirty.
    void Reset() { SetDirty(); }

protected:
    void Awake() override;
    void PopulateMesh(MeshBuilder& mesh) override;

private:
    void DrawRadar(const std::vector<Vector2>& bounds);
    void DrawData(const std::vector<Vector2>& bounds);
    void AddVertex(Vector2 position, Color colour);

    int m_SideCount = 6;
    int m_Split = 3;
    float m_Radius = 100;
    Color m_LineColor{1, 0, 0, 1};
    float m_Width = 1;
    Values m_Values;
    // One rebuild's buffers, kept so their storage is reused.
    std::vector<UIVertex> m_Vertexs;
    std::vector<std::uint32_t> m_Triangles;
    TaskHandle twnner;
};

}  // namespace varunel
