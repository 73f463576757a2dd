/*
 * Keeps a component's string laid out as glyph quads and rebuilds them only when something they
 * depend on has changed. Drawing and the layout queries go through one check that compares a key
 * of the current inputs with the key of the last build. The glyph atlas is shared, so that key
 * also holds its epoch: a restart of the atlas makes the stored quads stale. Preferred width has a
 * cache of its own, since it needs metrics but no quads.
 */
#include "engine/text/Text.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/text/Fonts.h"
#include "engine/text/TextSystem.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Canvas.h"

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
    return canvas && canvas->scale() > 0 ? canvas->scale() : 1.0f;
}

// Lists what a build depends on. A new property that affects layout or quads must be added here,
// or Ensure would keep serving the old mesh.
Text::Key Text::CurrentKey(GlyphCache& cache) const {
    return Key{text,      fontSize, lineSpacing,          minFontSize,  alignment, richText,
               wrap,      bestFit,  rectTransform().size(), CanvasScale(), color,     cache.epoch()};
}

bool Text::Ensure() {
    GlyphCache* cache = Fonts::SharedCache();
    if (!cache) return false;
    Key key = CurrentKey(*cache);
    if (builtKey_ && *builtKey_ == key) return true;
    const StyledText styled = ParseRichText(DecodeUtf8(text), color, richText);
    TextSettings settings;
    settings.size = key.size;
    settings.fontSize = fontSize;
    settings.lineSpacing = lineSpacing;
    settings.alignment = alignment;
    settings.wrap = wrap;
    settings.pixelsPerUnit = key.scale;
    builtFontSize_ = bestFit ? BestFitFontSize(*cache, styled, settings, minFontSize) : fontSize;
    settings.fontSize = builtFontSize_;
    built_ = BuildTextMesh(*cache, styled, settings);
    key.epoch = built_.epoch;  // building may itself have started the atlas over
    builtKey_ = std::move(key);
    return true;
}

// Only marks the graphic dirty; builtKey_ stays as it is until Ensure rebuilds, so repeated calls
// keep reporting the same change.
void Text::Refresh() {
    GlyphCache* cache = Fonts::SharedCache();
    if (!cache) return;
    if (!builtKey_ || !(*builtKey_ == CurrentKey(*cache))) SetDirty();
}

float Text::preferredWidth() {
    GlyphCache* cache = Fonts::SharedCache();
    if (!cache) return 0;
    Key key = CurrentKey(*cache);
    key.size = {};  // the width needed does not depend on the width given
    key.alignment = TextAnchor::UpperLeft;
    key.color = {};
    // Only metrics are used here, so a restarted atlas does not invalidate the result.
    key.epoch = 0;
    if (preferredKey_ && *preferredKey_ == key) return preferredWidth_;
    TextSettings settings;
    settings.fontSize = fontSize;
    settings.lineSpacing = lineSpacing;
    settings.wrap = false;
    settings.pixelsPerUnit = key.scale;
    CachedGlyphMetrics metrics(*cache, fontSize, key.scale);
    preferredWidth_ = LayOutText(ParseRichText(DecodeUtf8(text), color, richText), settings, metrics).width;
    preferredKey_ = std::move(key);
    return preferredWidth_;
}

float Text::preferredHeight() {
    if (!bestFit) return layout().height;
    // Under best fit the drawn size may be smaller; the preferred height is the one at fontSize.
    const bool saved = bestFit;
    // bestFit is part of the key, so this makes layout() rebuild at fontSize; after the restore
    // the next Ensure rebuilds at the fitted size.
    bestFit = false;
    const float height = layout().height;
    bestFit = saved;
    return height;
}

// The reference points into built_, whose contents change with the next rebuild.
const TextLayoutResult& Text::layout() { return Ensure() ? built_.layout : empty_; }

float Text::drawnFontSize() { return Ensure() ? builtFontSize_ : fontSize; }

void Text::OnPopulateMesh(MeshBuilder& mesh) {
    if (!Ensure()) return;
    GlyphCache& cache = *Fonts::SharedCache();
    // Quads are relative to the rectangle's lower-left corner; local space has its origin at the pivot.
    const Vector2 origin = rectTransform().rect().min();
    // No quad has this page number, so the first visible one sets a texture. Pages 0, 0, 1, 0 then
    // give three SetTexture calls.
    int page = -1;
    for (const GlyphQuad& quad : built_.quads) {
        const Color32 color32 = Color32::From(quad.color);
        if (color32.a == 0) continue;  // hidden characters keep their place but draw nothing
        if (quad.page != page) {
            page = quad.page;
            mesh.SetTexture(cache.page(page));
        }
        mesh.AddRect({quad.rect.x + origin.x, quad.rect.y + origin.y, quad.rect.width, quad.rect.height}, color32,
                     quad.uv);
    }
}

}  // namespace varunel
