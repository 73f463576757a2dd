#pragma once
// Turns SDL events into the engine's InputEvents: mouse and touch become pointer events at design-unit
// positions (through the canvas mapping, after scaling window coordinates to drawable pixels on high-DPI
// screens), text input and IME editing carry their UTF-8 text, the keys text editing needs are named,
// and closing the window is Quit. Mouse events SDL makes up from touches are dropped, since the touches
// themselves are reported.
//
// Pointer ids: mouse buttons 0 (left), 1 (right), 2 (middle); fingers 10, 11, ... in the order they touch.

#include <cstdint>
#include <vector>

#include "engine/core/InputEvent.h"
#include "engine/ui/CanvasMapping.h"

union SDL_Event;

namespace varunel {

class SdlEventTranslator {
public:
    // Called whenever the window or drawable size may have changed (every poll is fine).
    void SetSizes(Vector2Int windowSize, Vector2Int drawableSize);
    const CanvasMapping& mapping() const { return mapping_; }

    // Appends the events `event` stands for (none for events the engine does not use).
    void Translate(const SDL_Event& event, std::vector<InputEvent>& out);

private:
    Vector2 WindowToDesign(float x, float y) const;
    Vector2 NormalisedToDesign(float x, float y) const;
    int FingerSlot(std::int64_t finger, bool claim);
    void ReleaseFinger(std::int64_t finger);

    CanvasMapping mapping_ = CanvasMapping::ForScreen({540, 960});
    Vector2 windowToPixels_{1, 1};
    std::vector<std::int64_t> fingers_;  // slot index → SDL finger id; -1 when free
};

}  // namespace varunel
