/*
 * Collects a frame's triangles into shared vertex and index arrays, split into commands wherever
 * the texture or clip changes. AddRect goes through AddTriangles, which asks CommandFor for the
 * command to extend, and CommandFor reads the top of the clip stack. Commands thus cover
 * consecutive index ranges in the order of the calls, and comparison can go through the arrays
 * directly.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"

namespace varunel {

// Padding bytes have no defined value, so with them memcmp in operator== could report equal
// vertices as different.
static_assert(sizeof(DrawVertex) == 20, "DrawVertex is compared byte-wise and must have no padding");

Color32 Color32::From(Color color) {
    // Adding 0.5 before the cut rounds to nearest: 0.5 becomes 127.5, then 128. Clamping first
    // keeps the result within a byte.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

Color32 Color32::WithAlphaScaled(float factor) const {
    Color32 c = *this;
    c.a = static_cast<std::uint8_t>(std::clamp(static_cast<float>(a) * factor, 0.0f, 255.0f) + 0.5f);
    // A factor above 1 cannot make the colour more opaque than it was.
    if (c.a > a) c.a = a;
    return c;
}

// Takes the larger of the starts and the smaller of the ends. (0, 0, 100, 100) with (60, 50, 100,
// 100) gives (60, 50, 40, 50); a second rectangle starting at x = 150 would give width -50, raised
// to 0.
Rect IntersectRects(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clipStack_.clear();
}

void DrawList::PushClip(Rect designRect) {
    if (designRect.width < 0) designRect.width = 0;
    if (designRect.height < 0) designRect.height = 0;
    // The stack stores ready intersections, so its top alone is the full clip and a pop restores
    // the outer one.
    clipStack_.push_back(clipStack_.empty() ? designRect : IntersectRects(clipStack_.back(), designRect));
}

void DrawList::PopClip() {
    if (clipStack_.empty()) {
        Log::Error("DrawList::PopClip without a matching PushClip");
        return;
    }
    clipStack_.pop_back();
}

DrawCommand& DrawList::CommandFor(const Texture* texture) {
    const bool clipped = !clipStack_.empty();
    const Rect clip = clipped ? clipStack_.back() : Rect{};
    const std::uint64_t id = texture != nullptr ? texture->id() : 0;
    const std::uint64_t version = texture != nullptr ? texture->version() : 0;
    if (!commands_.empty()) {
        DrawCommand& last = commands_.back();
        // Only the last command is considered, because joining an earlier one would change the
        // drawing order.
        if (last.textureId == id && last.textureVersion == version && last.clipped == clipped &&
            (!clipped || last.clip == clip)) {
            return last;
        }
    }
    DrawCommand& made = commands_.emplace_back();
    made.texture = texture;
    made.textureId = id;
    made.textureVersion = version;
    // Taken before the new indices are appended, so AddTriangles must call this first.
    made.firstIndex = static_cast<std::uint32_t>(indices_.size());
    made.clipped = clipped;
    made.clip = clip;
    return made;
}

void DrawList::AddTriangles(const Texture* texture, std::span<const DrawVertex> vertices,
                            std::span<const std::uint32_t> indices) {
    if (indices.empty() || vertices.empty()) return;
    // Every index is checked before anything is appended, so a bad call leaves the list untouched.
    for (std::uint32_t i : indices) {
        if (i >= vertices.size()) {
            Log::Error("DrawList::AddTriangles: index " + std::to_string(i) + " past the " +
                       std::to_string(vertices.size()) + " vertices given; triangles dropped");
            return;
        }
    }
    // Leftover indices that make no full triangle are ignored: of 7, 6 are used.
    const std::size_t whole = indices.size() - indices.size() % 3;
    if (whole == 0) return;
    // Nothing can show through an empty clip, so no command is made.
    if (!clipStack_.empty() && (clipStack_.back().width <= 0 || clipStack_.back().height <= 0)) return;
    DrawCommand& command = CommandFor(texture);
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // Indices are shifted to the shared array: with 4 vertices already held, a quad's 0, 1, 2, 0,
    // 2, 3 become 4, 5, 6, 4, 6, 7.
    for (std::size_t k = 0; k < whole; ++k) indices_.push_back(base + indices[k]);
    command.indexCount += static_cast<std::uint32_t>(whole);
}

void DrawList::AddRect(Rect rect, Color32 color, const Texture* texture, Rect uv) {
    // Upper-left, upper-right, lower-right, lower-left, as MeshBuilder::AddRect.
    const DrawVertex quad[4] = {
        {{rect.x, rect.y + rect.height}, {uv.x, uv.y}, color},
        {{rect.x + rect.width, rect.y + rect.height}, {uv.x + uv.width, uv.y}, color},
        {{rect.x + rect.width, rect.y}, {uv.x + uv.width, uv.y + uv.height}, color},
        {{rect.x, rect.y}, {uv.x, uv.y + uv.height}, color},
    };
    static constexpr std::uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(texture, quad, kQuad);
}

// Sizes and commands are compared first, as they are cheap and often settle it. Texture pointers
// are left out, since an older list may outlive its textures.
bool operator==(const DrawList& a, const DrawList& b) {
    if (a.vertices_.size() != b.vertices_.size() || a.indices_.size() != b.indices_.size() ||
        a.commands_.size() != b.commands_.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.commands_.size(); ++i) {
        const DrawCommand& p = a.commands_[i];
        const DrawCommand& q = b.commands_[i];
        if (p.textureId != q.textureId || p.textureVersion != q.textureVersion || p.firstIndex != q.firstIndex ||
            p.indexCount != q.indexCount || p.clipped != q.clipped || (p.clipped && !(p.clip == q.clip))) {
            return false;
        }
    }
    if (!a.indices_.empty() &&
        std::memcmp(a.indices_.data(), b.indices_.data(), a.indices_.size() * sizeof(std::uint32_t)) != 0) {
        return false;
    }
    // Bytes are compared rather than values, so 0.0 and -0.0 count as different, which costs at
    // most a needless redraw.
    return a.vertices_.empty() ||
           std::memcmp(a.vertices_.data(), b.vertices_.data(), a.vertices_.size() * sizeof(DrawVertex)) == 0;
}

}  // namespace varunel
