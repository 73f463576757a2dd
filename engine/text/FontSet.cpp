/*
 * Opens a primary and an optional fallback font with SDL_ttf and chooses which of them draws a
 * character. Get opens each slot and pixel size on first request and caches it, while Data reads
 * the file into memory shared by all sizes of that slot. SlotFor probes coverage through Provides
 * and Get, then remembers the choice per code point.
 */
#include "engine/text/FontSet.h"

#include <SDL_ttf.h>

#include <fstream>
#include <limits>

#include "engine/base/Log.h"

namespace varunel {

namespace {

// Coverage does not depend on size; this one is opened only to ask.
constexpr int kProbeSize = 16;

}  // namespace

FontSet::FontSet(FontFace primary, std::optional<FontFace> fallback)
    : primary_(std::move(primary)), fallback_(std::move(fallback)) {
    initialised_ = TTF_Init() == 0;
    if (!initialised_) Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
}

FontSet::~FontSet() {
    // Fonts are closed before TTF_Quit and while data_ still exists, since they read from its
    // bytes.
    for (auto& [key, font] : open_) {
        if (font) TTF_CloseFont(font);
    }
    if (initialised_) TTF_Quit();
}

bool FontSet::CanOpen(const FontFace& face, std::string* error) {
    // SDL_ttf counts its initialisations, so this Init and Quit pair does not shut the library
    // down for a living FontSet.
    if (TTF_Init() != 0) {
        if (error) *error = std::string("SDL_ttf could not start: ") + TTF_GetError();
        return false;
    }
    TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), kProbeSize, face.index);
    if (font) TTF_CloseFont(font);
    else if (error) *error = TTF_GetError();
    TTF_Quit();
    return font != nullptr;
}

TTF_Font* FontSet::Get(FontSlot slot, int pixelSize) {
    if (!initialised_ || pixelSize <= 0) return nullptr;
    const FontFace* face = slot == FontSlot::Primary ? &primary_ : (fallback_ ? &*fallback_ : nullptr);
    const auto s = static_cast<size_t>(slot);
    if (!face || failed_[s]) return nullptr;
    const std::pair key{slot, pixelSize};
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    const auto& data = Data(slot, *face);
    TTF_Font* font = nullptr;
    if (!data.empty()) {
        // The bytes are not copied, so data_ must keep them unchanged while the font is open;
        // freesrc releases only the stream object.
        SDL_RWops* bytes = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
        font = TTF_OpenFontIndexRW(bytes, /*freesrc=*/1, pixelSize, face->index);
    }
    if (!font) {
        failed_[s] = true;  // one message per file, not one per size asked for
        const std::string why = data.empty() ? "the file cannot be read" : TTF_GetError();
        Log::Error("font " + face->path + " cannot be opened: " + why);
        return nullptr;
    }
    open_.emplace(key, font);
    return font;
}

const std::vector<std::uint8_t>& FontSet::Data(FontSlot slot, const FontFace& face) {
    auto& data = data_[static_cast<size_t>(slot)];
    if (!data.empty()) return data;
    std::ifstream in(face.path, std::ios::binary);
    if (!in) return data;
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::streamoff>(in.tellg());
    // A failed tellg gives -1 and is refused here; the upper limit keeps the cast to int in Get
    // valid.
    if (size <= 0 || size > std::numeric_limits<int>::max()) return data;
    data.resize(static_cast<size_t>(size));
    in.seekg(0);
    // A partial read is discarded, because Get takes an empty buffer to mean an unreadable file.
    if (!in.read(reinterpret_cast<char*>(data.data()), size)) data.clear();
    return data;
}

bool FontSet::Provides(FontSlot slot, char32_t codePoint) {
    TTF_Font* font = Get(slot, kProbeSize);
    return font && TTF_GlyphIsProvided32(font, codePoint) != 0;
}

FontSlot FontSet::SlotFor(char32_t codePoint) {
    if (auto it = slots_.find(codePoint); it != slots_.end()) return it->second;
    FontSlot slot = FontSlot::Primary;
    // The fallback is chosen only when it has a character the primary lacks, for example ₂; if
    // neither has it, the primary stays.
    if (fallback_ && !Provides(FontSlot::Primary, codePoint) && Provides(FontSlot::Fallback, codePoint)) {
        slot = FontSlot::Fallback;
    }
    slots_.emplace(codePoint, slot);
    return slot;
}

}  // namespace varunel
