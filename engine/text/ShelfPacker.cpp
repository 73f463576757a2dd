#include "engine/text/ShelfPacker.h"

#include <algorithm>

namespace varunel {

ShelfPacker::ShelfPacker(int width, int height, int gap) : width_(width), height_(height), gap_(gap) {}

std::optional<Vector2Int> ShelfPacker::Insert(int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    const int w = width + gap_;
    const int h = height + gap_;
    // The shortest row the rectangle fits in; a row more than twice as tall would waste most of its height,
    // so a new row (rounded up to a multiple of 8 so that similar glyphs share it) is preferred then.
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
        if (h <= shelf.height && shelf.used + w <= width_ && (!best || shelf.height < best->height)) best = &shelf;
    }
    const int rowHeight = std::min((h + 7) / 8 * 8, height_ - nextY_);
    const bool roomForRow = w <= width_ && h <= rowHeight;
    if (!best || (best->height > 2 * h && roomForRow)) {
        if (!roomForRow) return std::nullopt;
        shelves_.push_back({nextY_, rowHeight, 0});
        nextY_ += rowHeight;
        best = &shelves_.back();
    }
    const Vector2Int at{best->used, best->y};
    best->used += w;
    return at;
}

void ShelfPacker::Clear() {
    shelves_.clear();
    nextY_ = 0;
}

}  // namespace varunel
