/*
 * Play stores the untouched string, counts its visible characters and resets the clock; Update
 * turns elapsed time into a character count, and Show rebuilds the Text from the stored string.
 * Each step starts from full_, so hidden tags never pile up.
 */
#include "app/gallery/Typewriter.h"

#include <cmath>
#include <utility>

#include "engine/core/Time.h"
#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Text.h"

namespace varunel {

namespace {

constexpr std::string_view kHiddenTag = "<color=#00000000>";

// Characters the text shows once fully revealed (tags taken out).
int CharacterCount(std::string_view fullText) {
    return static_cast<int>(ParseRichText(DecodeUtf8(fullText), Color::White()).chars.size());
}

}  // namespace

std::string TypewriterText(std::string_view fullText, int shown) {
    const std::u32string source = DecodeUtf8(fullText);
    const StyledText styled = ParseRichText(source, Color::White());
    if (shown >= static_cast<int>(styled.chars.size())) return std::string(fullText);
    // sourceIndex maps a visible character to its place in the tagged source. For "abc" with one
    // shown, split is 1 and the result is "a<color=#00000000>bc".
    const std::size_t split = shown <= 0 ? 0 : static_cast<std::size_t>(styled.chars[shown].sourceIndex);
    const std::u32string_view view(source);
    return EncodeUtf8(view.substr(0, split)) + std::string(kHiddenTag) + EncodeUtf8(view.substr(split));
}

void Typewriter::Play() {
    if (!playing_) {
        // Mid-play the Text holds the hidden tag, so its string is read only when nothing is
        // playing.
        if (const Text* text = target()) full_ = text->text;
    }
    Play(full_);
}

void Typewriter::Play(std::string fullText) {
    full_ = std::move(fullText);
    total_ = CharacterCount(full_);
    elapsed_ = 0;
    playing_ = true;
    Show(0);
}

void Typewriter::ShowAll() {
    playing_ = false;
    Show(total_);
}

void Typewriter::Start() {
    if (playOnStart) Play();
}

void Typewriter::Update() {
    if (!playing_) return;
    elapsed_ += Time::deltaTime();
    // A hair of slack so that 3 frames of 1/60 s reveal exactly one character at 0.05 s per character.
    const double step = secondsPerCodePoint > 0 ? secondsPerCodePoint : 1e-9;
    // At 0.05 s per character, 0.12 s gives 2. A zero or negative setting uses the tiny step, so a
    // normal frame reveals everything.
    const int count = static_cast<int>(std::floor(elapsed_ / step + 1e-6));
    if (count >= total_) {
        ShowAll();
        return;
    }
    if (count != shown_) Show(count);
}

void Typewriter::Show(int count) {
    shown_ = count;
    if (Text* text = target()) text->text = TypewriterText(full_, count);
}

Text* Typewriter::target() const { return gameObject().GetComponent<Text>(); }

}  // namespace varunel
