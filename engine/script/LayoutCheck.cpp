/*
 * Measures how far visible texts run past the room they have. FindTextOverflows takes the texts
 * from TextsOnScreen, drops those under an enabled OverflowAllowed, and compares first the
 * laid-out lines with the text's rectangle and, only if they fit, the rectangle with the canvas.
 * DescribeTextOverflows then words the findings and needs no access to the world.
 */
#include "engine/script/LayoutCheck.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/script/ScreenQueries.h"
#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"
#include "engine/ui/OverflowAllowed.h"
#include "engine/ui/Text.h"

namespace varunel {

namespace {

// Line positions snap to the pixel grid and advances are whole pixels, so a text laid out to fit exactly
// may land a fraction of a unit over.
constexpr float kTolerance = 1;

bool MayOverflow(const GameObject& object) {
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        const OverflowAllowed* mark = o->GetComponent<OverflowAllowed>();
        if (mark != nullptr && mark->enabled()) return true;
    }
    return false;
}

// How far the span [low, high] reaches past [0, room] on both sides together.
float Beyond(float low, float high, float room) { return std::max(0.0f, -low) + std::max(0.0f, high - room); }

Vector2 PastRectangle(Text& text) {
    const TextLayoutResult& layout = text.layout();
    const Vector2 size = text.rectTransform().size();
    float widest = 0;
    // A line at x -3 and 110 wide in a rectangle 100 wide reaches 3 past the left and 7 past the
    // right, 10 in all. The worst line counts, not the sum of the lines.
    for (const TextLine& line : layout.lines) widest = std::max(widest, Beyond(line.x, line.x + line.width, size.x));
    return {widest, std::max(0.0f, layout.height - size.y)};
}

Vector2 PastScreen(const Text& text, Vector2 screen) {
    const Rect r = text.rectTransform().worldRect();
    return {Beyond(r.x, r.x + r.width, screen.x), Beyond(r.y, r.y + r.height, screen.y)};
}

bool Over(Vector2 amount) { return amount.x > kTolerance || amount.y > kTolerance; }

std::string PlainText(const Text& text) {
    std::string plain;
    // Keeps characters whose colour is fully transparent, which ShownText leaves out, so the
    // report has the whole string.
    for (const StyledChar& c : ParseRichText(DecodeUtf8(text.text), text.color, text.richText).chars) {
        AppendUtf8(plain, c.codePoint);
    }
    return plain;
}

// Rounded up so that an amount over the tolerance never reads as 1: 1.2 becomes "2".
std::string Units(float amount) { return std::to_string(static_cast<int>(std::ceil(amount))); }

}  // namespace

std::vector<TextOverflow> FindTextOverflows(const World& world) {
    std::vector<TextOverflow> found;
    for (Text* text : TextsOnScreen(world)) {
        if (MayOverflow(text->gameObject())) continue;
        // The text stays empty until an overflow is certain, which spares parsing it here for
        // those that fit.
        TextOverflow overflow{text->gameObject().path(), {}, TextOverflow::Past::Rectangle, PastRectangle(*text)};
        if (!Over(overflow.amount)) {
            overflow.past = TextOverflow::Past::Screen;
            overflow.amount = PastScreen(*text, world.canvasSize());
            if (!Over(overflow.amount)) continue;
        }
        overflow.text = PlainText(*text);
        found.push_back(std::move(overflow));
    }
    return found;
}

std::string DescribeTextOverflows(const std::vector<TextOverflow>& overflows, std::string_view language) {
    std::string lines;
    for (const TextOverflow& o : overflows) {
        lines += "\"" + o.path + "\" in " + std::string(language) + " shows \"" + o.text + "\" " + Units(o.amount.x) +
                 " units too wide and " + Units(o.amount.y) + " too high for " +
                 (o.past == TextOverflow::Past::Rectangle ? "its rectangle" : "the screen") + "\n";
    }
    return lines;
}

}  // namespace varunel
