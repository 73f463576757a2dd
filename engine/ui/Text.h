#pragma once
// The text graphic: a UTF-8 string with colour tags, wrapped and aligned in its rectangle and drawn from
// the shared glyph atlas. Change the fields directly; before each frame is drawn (the layout phase) the
// text notices what changed and rebuilds. Nothing is laid out again or rasterised while the text, its
// settings, its rectangle and the canvas scale stay the same. Glyphs are rasterised at the canvas scale;
// the object's own scale (a pop, a pressed button) stretches them rather than asking for new bitmaps.

#include <cstdint>
#include <string>

#include "engine/text/TextLayout.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Graphic.h"

namespace varunel {

class TextSystem;

class Text : public Graphic {
public:
    Text();
    ~Text() override;

    // ---- authored values
    std::string text;
    float fontSize = 44;  // design units
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.25f;  // line box height as a multiple of fontSize
    bool richText = true;       // false: tags are shown as typed
    bool wrap = true;           // false: only "\n" breaks, lines run past the right edge
    // Shrinks the font (never below minFontSize) until the text fits its rectangle; off by default.
    bool bestFit = false;
    float minFontSize = 10;

    // ---- queries (lay out on demand; cheap when nothing changed)
    // The width of the widest line when only "\n" breaks, design units: what a content-size fitter asks.
    float preferredWidth();
    // The height of the text wrapped to the rectangle's current width, at fontSize.
    float preferredHeight();
    // Lines and placed characters as drawn now (caret placement, typewriter effects); rect-relative.
    const TextLayoutResult& layout();
    // The font size drawn at: fontSize, or less under bestFit.
    float drawnFontSize();

    // Marks the mesh for rebuilding when something it was built from changed. The text system calls it in
    // every layout phase; call it yourself only when building a draw list outside a frame.
    void Refresh();

protected:
    void OnPopulateMesh(MeshBuilder& mesh) override;

private:
    // Everything besides the string that a mesh is built from.
    struct Inputs {
        float fontSize, lineSpacing, minFontSize;
        TextAnchor alignment;
        bool richText, wrap, bestFit;
        Vector2 size;
        float scale;
        Color color;
        std::uint64_t epoch;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    // What one cached result was computed from; compared every frame, so it does not allocate.
    struct Stamp {
        bool valid = false;
        std::string text;
        Inputs inputs{};
        bool Matches(const std::string& t, const Inputs& i) const { return valid && inputs == i && text == t; }
        void Set(const std::string& t, const Inputs& i) {
            valid = true;
            text = t;
            inputs = i;
        }
    };
    Inputs CurrentInputs(const GlyphCache& cache) const;
    float CanvasScale() const;
    TextSettings SettingsFor(const Inputs& inputs) const;
    // Brings `built_` up to date with the current values; false without a font. A rebuild outside the mesh
    // build (a size or layout query) also marks the mesh dirty, so the new glyphs reach the screen.
    bool Ensure(bool fromMeshBuild = false);

    TextSystem* system_ = nullptr;
    Stamp builtStamp_;
    TextMesh built_;
    float builtFontSize_ = 0;
    Stamp preferredStamp_;
    float preferredWidth_ = 0;
    Stamp fullSizeStamp_;  // preferredHeight under best fit
    float fullSizeHeight_ = 0;
    TextLayoutResult empty_;
};

}  // namespace varunel
