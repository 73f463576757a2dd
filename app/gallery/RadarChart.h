#pragma once
// A radar chart drawn as its own mesh: banded grid polygons with spokes, and the value polygon whose
// corners carry the palette's accent colours, blended across each triangle towards a gold centre. With
// six values (the default) the shapes are hexagons. The graphic's colour tints everything.

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/MeshGraphic.h"

namespace varunel {

class RadarChart : public MeshGraphic {
public:
    RadarChart();

    // One value per axis, 0..1 from the centre to the rim; fewer than three axes draw only the grid.
    const std::vector<float>& values() const { return values_; }
    // Clamps each value to 0..1 and rebuilds the mesh before the next frame.
    void SetValues(std::vector<float> values);

    // The grid's two alternating bands and the spokes.
    Color gridColor{0.91f, 0.87f, 0.78f, 1};
    Color bandColor{0.95f, 0.92f, 0.85f, 1};
    Color spokeColor{0.75f, 0.69f, 0.57f, 1};

    // The corner of axis `axis` at `value` (0..1), local space; axis 0 points up, the rest go clockwise.
    Vector2 Corner(int axis, float value) const;

protected:
    void PopulateMesh(MeshBuilder& mesh) override;

private:
    int axisCount() const { return static_cast<int>(values_.size()) < 3 ? 6 : static_cast<int>(values_.size()); }
    void AddPolygon(MeshBuilder& mesh, float scale, Color32 color) const;
    Color32 Tinted(Color c) const;

    std::vector<float> values_;
};

}  // namespace varunel
