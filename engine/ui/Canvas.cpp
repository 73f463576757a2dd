/*
 * Ties the world's canvas size and its drawing to two frame phases. The input handler refreshes
 * the mapping, and the render handler builds the list with that mapping's scale and hands both to
 * the backend, so layout and pixels agree within a frame.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/World.h"
#include "engine/render/RenderSurface.h"

namespace varunel {

Canvas::Canvas(Engine& engine) : engine_(engine) {
    // Gives the mapping and the world their real size before the first input phase comes.
    Refresh();
    inputHandler_ = engine_.AddPhaseHandler(FramePhase::Input, "canvas size", [this] { Refresh(); });
    renderHandler_ = engine_.AddPhaseHandler(FramePhase::Render, "canvas", [this] { Render(); });
}

Canvas::~Canvas() {
    // Both handlers capture this, so they must not outlive the canvas.
    inputHandler_.Reset();
    renderHandler_.Reset();
}

void Canvas::Refresh() {
    mapping_ = CanvasMapping::ForScreen(engine_.backend().screenSize());
    if (!(engine_.world().canvasSize() == mapping_.designSize)) engine_.world().SetCanvasSize(mapping_.designSize);
}

const DrawList& Canvas::BuildDrawList() {
    list_.Clear();
    renderer_.Build(engine_.world(), mapping_.scale, list_);
    if (mapping_.hasCoverBars()) {
        const Color32 cover = Color32::From(coverColor);
        // Added after the world's graphics, so the bars hide whatever sticks out sideways.
        list_.AddRect(mapping_.leftCoverBar(), cover);
        list_.AddRect(mapping_.rightCoverBar(), cover);
    }
    return list_;
}

void Canvas::Render() {
    BuildDrawList();
    if (auto* surface = dynamic_cast<RenderSurface*>(&engine_.backend())) {
        surface->DrawFrame(list_, mapping_.pixelMapping(), clearColor);
    }
}

std::vector<Graphic*> Canvas::RaycastAll(Vector2 designPoint) const {
    return UiRenderer::RaycastAll(engine_.world(), designPoint);
}

}  // namespace varunel
