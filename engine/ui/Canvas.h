#pragma once
// The engine's UI screen: it fits the portrait design canvas to the backend's screen (CanvasMapping), keeps
// the world's canvas size in step with it, and draws the world's graphics every frame. Made on first use by
// `engine.GetSystem<Canvas>()`; every Graphic asks for it, so a world with graphics is drawn.
//
// Per frame: at the start of the input phase the screen size is read again (a resized window re-lays the
// UI in the same frame); in the render phase the tree becomes a DrawList (plus cover bars), which goes to
// the backend when it is a RenderSurface. The headless backend only keeps the list, which tests read.

#include <vector>

#include "engine/base/Callback.h"
#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/ui/CanvasMapping.h"
#include "engine/ui/UiRenderer.h"

namespace varunel {

class Graphic;

class Canvas final : public EngineSystem {
public:
    explicit Canvas(Engine& engine);
    ~Canvas() override;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // ---- what a screen-fit behaviour needs
    const CanvasMapping& mapping() const { return mapping_; }
    // The rectangle top-level UI objects lie in: (0, 0)–designSize, design units.
    Rect parentRect() const { return {0, 0, mapping_.designSize.x, mapping_.designSize.y}; }
    // The screen in pixels, as the backend reports it.
    Vector2Int screenSize() const { return mapping_.screenSize; }
    // Screen pixels per design unit.
    float scale() const { return mapping_.scale; }
    // Screen pixels (y down) to design units and back.
    Vector2 ScreenToDesign(Vector2 pixel) const { return mapping_.ScreenToDesign(pixel); }
    Vector2 DesignToScreen(Vector2 design) const { return mapping_.DesignToScreen(design); }
    // Re-reads the backend's screen size and resizes the world's canvas to match. Runs at the start of every
    // frame; call it after resizing the backend between frames to see the new size at once.
    void Refresh();

    // ---- drawing
    // The screen outside the design area (behind everything).
    Color clearColor = Color::Black();
    // The bars left and right of the canvas on screens wider than 9:16 (drawn over everything).
    Color coverColor = Color::Black();
    // Builds this frame's list from the world (the render phase calls it; tests may call it between frames).
    const DrawList& BuildDrawList();
    // The list built last.
    const DrawList& drawList() const { return list_; }
    // Graphics hit by a point in design units, topmost first (see Graphic::Raycast).
    std::vector<Graphic*> RaycastAll(Vector2 designPoint) const;
    const UiRenderer& renderer() const { return renderer_; }

private:
    void Render();

    Engine& engine_;
    CanvasMapping mapping_;
    UiRenderer renderer_;
    DrawList list_;
    Subscription inputHandler_;
    Subscription renderHandler_;
};

}  // namespace varunel
