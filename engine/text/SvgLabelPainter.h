#pragma once
// Paints the text labels of SVG pictures (engine/render/SvgText.h) with the game's fonts: the CJK font, and
// the fallback for symbols it lacks (subscripts, arrows). Installed once at start-up; thread-safe, so a
// picture rasterised on the asset worker gets its labels too.

namespace varunel {

// Installs the painter; the fonts are looked up when the first label is painted.
void InstallSvgLabelPainter();

}  // namespace varunel
