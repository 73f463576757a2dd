#pragma once
// Places rectangles (glyph bitmaps) on one atlas page in rows of fixed height: a rectangle goes into the
// shortest row it fits in, or opens a new row. Glyphs of one size share rows well, which is how text uses
// them. A gap is kept right of and below each rectangle so sampling one glyph never bleeds in a neighbour.

#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace varunel {

class ShelfPacker {
public:
    ShelfPacker(int width, int height, int gap = 1);

    // The top-left corner (y down, in pixels) of a free width × height area, or nullopt when the page is full.
    std::optional<Vector2Int> Insert(int width, int height);
    // Forgets every placement, as when the atlas starts over.
    void Clear();

private:
    struct Shelf {
        int y, height, used;
    };
    int width_, height_, gap_;
    int nextY_ = 0;
    std::vector<Shelf> shelves_;
};

}  // namespace varunel
