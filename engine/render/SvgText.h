#pragma once
// The text labels of an SVG picture. SDL_image's rasteriser draws shapes but skips <text>, so a figure's
// labels ("A", "100°E", "v₀") would vanish; the decoder paints them afterwards through a label painter that
// the text module installs (the renderer itself knows no fonts).
//
// Understood: <text> with x, y, font-size, fill (#RGB or #RRGGBB), fill-opacity, text-anchor
// (start | middle | end), font-style italic and font-weight bold, whose content is plain text, <tspan>s
// (their text only) and XML character references. Labels inside a transformed group are skipped.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;

namespace varunel {

enum class SvgTextAnchor { Start, Middle, End };

struct SvgTextLabel {
    float x = 0;
    float y = 0;  // the baseline
    float fontSize = 16;
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    SvgTextAnchor anchor = SvgTextAnchor::Start;
    bool italic = false;
    bool bold = false;
    std::string text;  // UTF-8
};

struct SvgTextLabels {
    float viewWidth = 0;  // the document's user-space size (viewBox, else width/height)
    float viewHeight = 0;
    std::vector<SvgTextLabel> labels;
};

SvgTextLabels ParseSvgTextLabels(std::string_view svg);

// Draws one label onto `target`, whose pixels are `scale` times the document's user units.
using SvgLabelPainter = std::function<void(SDL_Surface& target, const SvgTextLabel& label, float scale)>;

// Installed once by the text module; without one, labels are not painted. May be called from the asset
// worker, so a painter must be thread-safe.
void SetSvgLabelPainter(SvgLabelPainter painter);
// Paints every label of `svg` onto `surface`, the document rasterised to the surface's size.
void PaintSvgLabels(SDL_Surface& surface, std::string_view svg);

}  // namespace varunel
