/*
 * Turns JSON values into colours, vectors and asset paths, checking shape and range before
 * anything is stored. Each Read parses into local values first and assigns its output last, so a
 * rejected value leaves the output as it was. Rejection goes through ReadContext::Fail, which
 * throws, so the code after a failed check never runs.
 */
#include "engine/scene/FieldKind.h"

namespace varunel {
namespace detail {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads `count` numbers of an array into `out`; false when an element is not a finite number.
bool Numbers(const Json& j, std::size_t count, float* out) {
    // Callers check the array's size first, since indexing a const Json array past its end is
    // undefined.
    for (std::size_t i = 0; i < count; ++i) {
        if (!j[i].is_number()) return false;
        const double d = j[i].get<double>();
        // Checked before the cast: 1e39 is a finite double but too large for a float.
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

}  // namespace

bool ParseHexColor(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {1, 1, 1, 1};
    // Seven characters give i = 0 to 2 and leave alpha at 1; nine also give i = 3, which reads
    // text[7] and text[8].
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int hi = HexDigit(text[1 + i * 2]), lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        // The digits "80" give 8 * 16 + 0 = 128, which becomes about 0.502.
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace detail

void FieldKind<Color>::Read(const Json& j, Color& out, ReadContext& ctx) {
    constexpr const char* kExpected = "a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] in 0..1";
    if (j.is_string()) {
        if (!detail::ParseHexColor(j.get<std::string>(), out)) detail::Expected(ctx, kExpected, j);
        return;
    }
    float c[4] = {1, 1, 1, 1};
    if (!j.is_array() || (j.size() != 3 && j.size() != 4) || !detail::Numbers(j, j.size(), c)) {
        detail::Expected(ctx, kExpected, j);
    }
    for (float channel : c) {
        if (channel < 0 || channel > 1) ctx.Fail("colour channels must lie in 0..1, got " + DescribeJsonValue(j));
    }
    out = {c[0], c[1], c[2], c[3]};
}

void FieldKind<Vector2>::Read(const Json& j, Vector2& out, ReadContext& ctx) {
    float v[2];
    if (!j.is_array() || j.size() != 2 || !detail::Numbers(j, 2, v)) detail::Expected(ctx, "[x, y]", j);
    out = {v[0], v[1]};
}

void FieldKind<Vector3>::Read(const Json& j, Vector3& out, ReadContext& ctx) {
    // Starts with the current z, so reading [2, 3] over z = 1 gives (2, 3, 1).
    float v[3] = {0, 0, out.z};
    if (!j.is_array() || (j.size() != 2 && j.size() != 3) || !detail::Numbers(j, j.size(), v)) {
        detail::Expected(ctx, "[x, y, z] or [x, y]", j);
    }
    out = {v[0], v[1], v[2]};
}

void FieldKind<AssetPath>::Read(const Json& j, AssetPath& out, ReadContext& ctx) {
    if (!j.is_string()) detail::Expected(ctx, "an asset path string", j);
    std::string path = j.get<std::string>();
    if (!path.empty()) {
        if (std::string why = CheckAssetPath(ctx.assetsRoot(), path); !why.empty()) ctx.Fail(why);
    }
    out.path = std::move(path);
}

}  // namespace varunel
