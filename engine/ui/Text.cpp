/*
 * Turns a tagged string into glyph quads and caches the result together with a stamp of what it
 * was built from. Refresh compares the stamp with the current values and marks the mesh dirty on a
 * difference; OnPopulateMesh then calls Ensure, which rebuilds only if the stamp is stale, and
 * copies the quads out. Layout queries share that cached build, while the preferred width, and the
 * preferred height under best fit, keep stamps of their own.
 */
#include "engine/ui/Text.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/text/Fonts.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextSystem.h"

namespace varunel {

namespace {

constexpr Color kInk{0x2B / 255.0f, 0x2B / 255.0f, 0x2B / 255.0f, 1};

}  // namespace

Text::Text() {
    color = kInk;
    if (Engine* engine = gameObject().world().engine()) {
        system_ = &engine->GetSystem<TextSystem>();
        system_->Add(*this);
    }
}

Text::~Text() {
    if (system_) system_->Remove(*this);
}

float Text::CanvasScale() const {
    const Engine* engine = gameObject().world().engine();
    const Canvas* canvas = engine ? engine->FindSystem<Canvas>() : nullptr;
    // Falls back to 1 without a canvas or with a scale that is not positive, so the layout gets a
    // positive pixels-per-unit value.
    return canvas && canvas->scale() > 0 ? canvas->scale() : 1.0f;
}

Text::Inputs Text::CurrentInputs(const GlyphCache& cache) const {
    // The atlas epoch is part of the inputs because quads refer to atlas pages: a new epoch makes
    // an otherwise unchanged text stale.
    return Inputs{fontSize, lineSpacing, minFontSize, alignment, richText, wrap, bestFit,
                  rectTransform().size(), CanvasScale(), color, cache.epoch()};
}

TextSettings Text::SettingsFor(const Inputs& inputs) const {
    TextSettings settings;
    settings.size = inputs.size;
    settings.fontSize = inputs.fontSize;
    settings.lineSpacing = inputs.lineSpacing;
    settings.alignment = inputs.alignment;
    settings.wrap = inputs.wrap;
    settings.pixelsPerUnit = inputs.scale;
    return settings;
}

bool Text::Ensure(bool fromMeshBuild) {
    GlyphCache* cache = Fonts::SharedCache();
    if (!cache) return false;
    Inputs inputs = CurrentInputs(*cache);
    if (builtStamp_.Matches(text, inputs)) return true;
    const StyledText styled = ParseRichText(DecodeUtf8(text), color, richText);
    TextSettings settings = SettingsFor(inputs);
    builtFontSize_ = bestFit ? BestFitFontSize(*cache, styled, settings, minFontSize) : fontSize;
    settings.fontSize = builtFontSize_;
    built_ = BuildTextMesh(*cache, styled, settings);
    // Stamping the earlier epoch would make the next comparison fail and force a needless rebuild.
    inputs.epoch = built_.epoch;  // building may itself have started the atlas over
    builtStamp_.Set(text, inputs);
    // A layout rebuilt for a query (preferred size, layout) must also reach the screen.
    if (!fromMeshBuild) SetDirty();
    return true;
}

void Text::Refresh() {
    const GlyphCache* cache = Fonts::SharedCache();
    if (cache && !builtStamp_.Matches(text, CurrentInputs(*cache))) SetDirty();
}

float Text::preferredWidth() {
    GlyphCache* cache = Fonts::SharedCache();
    if (!cache) return 0;
    Inputs inputs = CurrentInputs(*cache);
    // Only what changes advances and line breaks counts here.
    inputs.size = {};
    inputs.alignment = TextAnchor::UpperLeft;
    inputs.bestFit = false;
    inputs.minFontSize = 0;
    inputs.color = {};
    // Widths stay valid when the atlas starts over, so a new epoch does not discard this result.
    inputs.epoch = 0;
    if (preferredStamp_.Matches(text, inputs)) return preferredWidth_;
    TextSettings settings = SettingsFor(inputs);
    settings.wrap = false;
    CachedGlyphMetrics metrics(*cache, fontSize, inputs.scale);
    preferredWidth_ = LayOutText(ParseRichText(DecodeUtf8(text), color, richText), settings, metrics).width;
    preferredStamp_.Set(text, inputs);
    return preferredWidth_;
}

float Text::preferredHeight() {
    if (!bestFit) return layout().height;
    // Under best fit the drawn size may be smaller; the preferred height is the one at fontSize.
    GlyphCache* cache = Fonts::SharedCache();
    if (!cache) return 0;
    // The rectangle's size stays in this stamp, unlike in preferredWidth, because the wrapping
    // width decides the number of lines.
    Inputs inputs = CurrentInputs(*cache);
    inputs.color = {};
    inputs.epoch = 0;
    if (fullSizeStamp_.Matches(text, inputs)) return fullSizeHeight_;
    CachedGlyphMetrics metrics(*cache, fontSize, inputs.scale);
    fullSizeHeight_ = LayOutText(ParseRichText(DecodeUtf8(text), color, richText), SettingsFor(inputs), metrics).height;
    fullSizeStamp_.Set(text, inputs);
    return fullSizeHeight_;
}

// The reference points into built_, so a later rebuild changes what the caller sees through it.
// Without a font the result is an empty layout.
const TextLayoutResult& Text::layout() { return Ensure() ? built_.layout : empty_; }

float Text::drawnFontSize() { return Ensure() ? builtFontSize_ : fontSize; }

void Text::OnPopulateMesh(MeshBuilder& mesh) {
    if (!Ensure(true)) return;
    // Ensure returned true, so the shared cache exists.
    GlyphCache& cache = *Fonts::SharedCache();
    // Quads are relative to the rectangle's lower-left corner; local space has its origin at the pivot.
    const Vector2 origin = rectTransform().rect().min();
    // No real page matches -1, so the first visible glyph sets the texture.
    int page = -1;
    for (const GlyphQuad& quad : built_.quads) {
        const Color32 color32 = Color32::From(quad.color);
        if (color32.a == 0) continue;  // hidden characters keep their place but draw nothing
        // The texture is set before the quads that sample it, and again only when the page
        // changes: quads on pages 0, 0, 1 set it twice.
        if (quad.page != page) {
            page = quad.page;
            mesh.SetTexture(cache.page(page));
        }
        mesh.AddRect({quad.rect.x + origin.x, quad.rect.y + origin.y, quad.rect.width, quad.rect.height}, color32,
                     quad.uv);
    }
}

}  // namespace varunel
