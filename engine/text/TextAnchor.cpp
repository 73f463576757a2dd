#include "engine/text/TextAnchor.h"

namespace varunel {

Vector2 AlignmentFraction(TextAnchor anchor) {
    const int index = static_cast<int>(anchor);
    const int column = index % 3;  // 0 left, 1 centre, 2 right
    const int row = index / 3;     // 0 upper, 1 middle, 2 lower
    return {static_cast<float>(column) / 2, static_cast<float>(2 - row) / 2};
}

}  // namespace varunel
