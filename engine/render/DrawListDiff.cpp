/*
 * Walks two draw lists triangle by triangle, first from the front and then from the back, and
 * gathers whatever neither walk could match into one pixel box. Cursor positions hide how
 * triangles are split over commands, so a triangle can match even when its command has moved or
 * changed length. The front cursors are used twice: they stop at the first mismatch and the
 * covering loops carry on from there. Triangles and cursors point into the lists, which must stay
 * alive and unchanged during the comparison.
 */
#include "engine/render/DrawListDiff.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace varunel {

namespace {

// One triangle of a list: the command it belongs to and where its indices start.
struct Triangle {
    const DrawCommand* command;
    const std::uint32_t* indices;
};

class Triangles {
public:
    explicit Triangles(const DrawList& list) : list_(list) {
        // Whole triangles only: a command of 7 indices counts as 2, and the cursor steps below
        // leave out the same leftover index.
        for (const DrawCommand& c : list.commands()) count_ += c.indexCount / 3;
    }
    std::size_t size() const { return count_; }
    const DrawList& list() const { return list_; }

    // Walks the triangles in order, from the front or the back.
    struct Cursor {
        const Triangles* of;
        std::size_t command = 0;
        std::uint32_t offset = 0;  // indices into the command
        Triangle operator*() const {
            const DrawCommand& c = of->list_.commands()[command];
            return {&c, of->list_.indices().data() + c.firstIndex + offset};
        }
    };
    Cursor Front() const { return Skip({this, 0, 0}); }
    void Next(Cursor& at) const {
        at.offset += 3;
        at = Skip(at);
    }
    Cursor Back() const {
        Cursor at{this, list_.commands().size(), 0};
        Previous(at);
        return at;
    }
    // Before the first triangle there is nothing to step to, and the cursor then stands on no
    // particular triangle. ChangedPixels therefore counts its steps and never tests a cursor for
    // the end.
    void Previous(Cursor& at) const {
        const auto commands = list_.commands();
        if (at.command < commands.size() && at.offset >= 3) {
            at.offset -= 3;
            return;
        }
        while (at.command > 0) {
            --at.command;
            if (commands[at.command].indexCount >= 3) {
                // Start of the last whole triangle: 7 indices give 7 / 3 * 3 - 3 = 3.
                at.offset = commands[at.command].indexCount / 3 * 3 - 3;
                return;
            }
        }
    }

private:
    // Moves past commands with fewer than three indices left. At the end of the list `command`
    // equals the number of commands, and such a cursor must not be dereferenced.
    Cursor Skip(Cursor at) const {
        const auto commands = list_.commands();
        while (at.command < commands.size() && at.offset + 3 > commands[at.command].indexCount) {
            ++at.command;
            at.offset = 0;
        }
        return at;
    }

    const DrawList& list_;
    std::size_t count_ = 0;
};

bool SameState(const DrawCommand& a, const DrawCommand& b) {
    return a.textureId == b.textureId && a.textureVersion == b.textureVersion && a.clipped == b.clipped &&
           (!a.clipped || a.clip == b.clip);
}

bool SameTriangle(const DrawList& la, Triangle a, const DrawList& lb, Triangle b) {
    if (!SameState(*a.command, *b.command)) return false;
    // Vertices are compared by content, not by index number, so triangles after an insertion still
    // match although their indices have shifted.
    for (int k = 0; k < 3; ++k) {
        // DrawVertex has no padding (DrawList checks), so bytes compare as values.
        if (std::memcmp(&la.vertices()[a.indices[k]], &lb.vertices()[b.indices[k]], sizeof(DrawVertex)) != 0) return false;
    }
    return true;
}

struct Box {
    // Starts inside out, so an untouched box is empty and the first point replaces all four edges.
    float x0 = std::numeric_limits<float>::max(), y0 = std::numeric_limits<float>::max();
    float x1 = std::numeric_limits<float>::lowest(), y1 = std::numeric_limits<float>::lowest();
    bool empty() const { return x1 < x0 || y1 < y0; }
};

// Adds the pixels `t` covers (cut by its clip) to `box`.
void Cover(const DrawList& list, Triangle t, const PixelMapping& m, Box& box) {
    Box own;
    for (int k = 0; k < 3; ++k) {
        const Vector2 p = m.ToPixels(list.vertices()[t.indices[k]].position);
        own.x0 = std::min(own.x0, p.x);
        own.y0 = std::min(own.y0, p.y);
        own.x1 = std::max(own.x1, p.x);
        own.y1 = std::max(own.y1, p.y);
    }
    if (t.command->clipped) {
        const Rect c = t.command->clip;
        const Vector2 a = m.ToPixels({c.x, c.y + c.height});  // top-left on screen
        const Vector2 b = m.ToPixels({c.x + c.width, c.y});
        own.x0 = std::max(own.x0, std::floor(a.x));
        own.y0 = std::max(own.y0, std::floor(a.y));
        own.x1 = std::min(own.x1, std::ceil(b.x));
        own.y1 = std::min(own.y1, std::ceil(b.y));
    }
    // A clip that misses the triangle turns its box inside out; merging that would stretch `box`
    // over pixels the triangle never reaches.
    if (own.empty()) return;
    box.x0 = std::min(box.x0, own.x0);
    box.y0 = std::min(box.y0, own.y0);
    box.x1 = std::max(box.x1, own.x1);
    box.y1 = std::max(box.y1, own.y1);
}

}  // namespace

Rect ChangedPixels(const DrawList& before, const DrawList& after, const PixelMapping& mapping) {
    const Triangles a(before), b(after);
    const std::size_t shortest = std::min(a.size(), b.size());

    std::size_t front = 0;
    auto fa = a.Front(), fb = b.Front();
    while (front < shortest && SameTriangle(before, *fa, after, *fb)) {
        ++front;
        a.Next(fa);
        b.Next(fb);
    }
    std::size_t back = 0;
    auto ba = a.Back(), bb = b.Back();
    // The limit keeps a triangle from being matched from both ends. With A A before and A A A
    // after, the front takes two, the back none, and one A is left as the change.
    while (back < shortest - front && SameTriangle(before, *ba, after, *bb)) {
        ++back;
        a.Previous(ba);
        b.Previous(bb);
    }

    Box box;
    for (std::size_t i = front; i + back < a.size(); ++i, a.Next(fa)) Cover(before, *fa, mapping, box);
    for (std::size_t i = front; i + back < b.size(); ++i, b.Next(fb)) Cover(after, *fb, mapping, box);
    if (box.empty()) return {};
    // Whole pixels with a pixel to spare on each side (edges are sampled at pixel centres), on screen.
    const float x0 = std::max(0.0f, std::floor(box.x0) - 1), y0 = std::max(0.0f, std::floor(box.y0) - 1);
    // A box from 10.3 to 20.6 becomes 9 to 22 before the screen cuts it.
    const float x1 = std::min(static_cast<float>(mapping.targetSize.x), std::ceil(box.x1) + 1);
    const float y1 = std::min(static_cast<float>(mapping.targetSize.y), std::ceil(box.y1) + 1);
    // Reached when the change lies wholly off screen.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace varunel
