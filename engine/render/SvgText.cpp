/*
 * Scans SVG text by hand, without an XML parser, and hands each label found in it to an installed
 * painter. PaintSvgLabels copies the painter under a lock, has the document parsed into labels in
 * user units, then calls the painter once per label with the scale from user units to surface
 * pixels. Parsing is one forward pass over the tags after the root, with a stack of open groups
 * that tells whether a transform is in force. The painter and its mutex are the only shared state.
 */
#include "engine/render/SvgText.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>

namespace varunel {

namespace {

// The value of attribute `name` in the tag text `tag` (between '<' and '>'), if present.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    // A hit may lie inside a longer name, so it counts only with white space before it and '='
    // after it. Looking for "fill" passes over fill-opacity="0.5", where '-' follows, and looking
    // for "x" passes over the one in "text".
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        const bool boundary = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\t' || tag[at - 1] == '\n' ||
                                         tag[at - 1] == '\r');
        std::size_t p = at + name.size();
        while (p < tag.size() && tag[p] == ' ') ++p;
        if (!boundary || p >= tag.size() || tag[p] != '=') continue;
        ++p;
        while (p < tag.size() && tag[p] == ' ') ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
        const char quote = tag[p];
        const std::size_t end = tag.find(quote, p + 1);
        // An unclosed quote leaves no value to return and nothing reliable after it, so the search
        // ends here.
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(p + 1, end - p - 1);
    }
    return std::nullopt;
}

// Reads the leading number and ignores what follows, so "12px" gives 12. Empty text or a word such
// as "normal" gives the fallback.
float Number(std::string_view text, float fallback) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end != text.data() ? value : fallback;
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Leaves the label's colour as it was when the text is in no form handled here. Digits are all
// checked before a channel is written, so a bad one cannot leave a half-changed colour.
void ReadFill(std::string_view fill, SvgTextLabel& label) {
    if (fill.size() == 4 && fill[0] == '#') {
        const int r = Hex(fill[1]), g = Hex(fill[2]), b = Hex(fill[3]);
        if (r < 0 || g < 0 || b < 0) return;
        // Times 17 doubles the hex digit: #f80 gives 255, 136 (0x88) and 0, the same as #ff8800.
        label.r = static_cast<std::uint8_t>(r * 17);
        label.g = static_cast<std::uint8_t>(g * 17);
        label.b = static_cast<std::uint8_t>(b * 17);
    } else if (fill.size() == 7 && fill[0] == '#') {
        int v[6];
        for (int i = 0; i < 6; ++i)
            if ((v[i] = Hex(fill[static_cast<std::size_t>(i) + 1])) < 0) return;
        label.r = static_cast<std::uint8_t>(v[0] * 16 + v[1]);
        label.g = static_cast<std::uint8_t>(v[2] * 16 + v[3]);
        label.b = static_cast<std::uint8_t>(v[4] * 16 + v[5]);
    } else if (fill == "white") {
        label.r = label.g = label.b = 255;
    }
}

// Writes the code point in one to four bytes; U+00B0 becomes C2 B0. A value of 0x110000 or more is
// outside Unicode and adds nothing.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x110000) {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The character data of an element's content: tags dropped, references decoded, runs of white space
// collapsed to one space and trimmed, as SVG does by default.
std::string ContentText(std::string_view content) {
    std::string raw;
    for (std::size_t i = 0; i < content.size();) {
        if (content[i] == '<') {
            const std::size_t end = content.find('>', i);
            if (end == std::string_view::npos) break;
            i = end + 1;
        } else if (content[i] == '&') {
            const std::size_t end = content.find(';', i);
            // An ampersand with no ';' within ten characters is taken as a plain character, so "A
            // & B" keeps its '&'. A closed reference with an unknown name is dropped whole.
            if (end == std::string_view::npos || end - i > 10) {
                raw += content[i++];
                continue;
            }
            const std::string_view ref = content.substr(i + 1, end - i - 1);
            if (ref == "lt") raw += '<';
            else if (ref == "gt") raw += '>';
            else if (ref == "amp") raw += '&';
            else if (ref == "quot") raw += '"';
            else if (ref == "apos") raw += '\'';
            else if (ref.size() > 1 && ref[0] == '#') {
                const bool hex = ref[1] == 'x' || ref[1] == 'X';
                const std::string digits(ref.substr(hex ? 2 : 1));
                char* stop = nullptr;
                // strtoul needs terminated text, hence the copy in digits. The stop check then
                // refuses a reference with anything but digits to its end, such as "&#12z;".
                const unsigned long cp = std::strtoul(digits.c_str(), &stop, hex ? 16 : 10);
                if (stop != nullptr && *stop == '\0' && !digits.empty()) AppendUtf8(raw, static_cast<char32_t>(cp));
            }
            i = end + 1;
        } else {
            raw += content[i++];
        }
    }
    std::string out;
    // Remembers a run of white space until the next visible character, which trims the end; a run
    // before any output is forgotten, which trims the start. This runs after decoding, so a space
    // written as a reference collapses too.
    bool space = false;
    for (char c : raw) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

// Built on first use, so installing a painter does not depend on the order of static initialisers.
// Touch it only while holding PainterLock().
SvgLabelPainter& Painter() {
    static SvgLabelPainter painter;
    return painter;
}
std::mutex& PainterLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace

// Returns labels in document order. Without a complete root tag the result has zero size and no
// labels, which PaintSvgLabels treats as nothing to paint.
SvgTextLabels ParseSvgTextLabels(std::string_view svg) {
    SvgTextLabels out;
    const std::size_t root = svg.find("<svg");
    if (root == std::string_view::npos) return out;
    const std::size_t rootEnd = svg.find('>', root);
    if (rootEnd == std::string_view::npos) return out;
    const std::string_view rootTag = svg.substr(root, rootEnd - root);
    if (auto box = Attribute(rootTag, "viewBox")) {
        std::string text(*box);
        // Commas may separate the numbers, and strtof skips only white space: "0,0,200,100" gives
        // a width of 200 and a height of 100.
        for (char& c : text)
            if (c == ',') c = ' ';
        float v[4] = {0, 0, 0, 0};
        const char* p = text.c_str();
        for (float& f : v) {
            char* next = nullptr;
            // When no number is left, strtof returns 0 and leaves next at p, so a short viewBox
            // ends in zeros and the width and height attributes are used instead.
            f = std::strtof(p, &next);
            p = next;
        }
        out.viewWidth = v[2];
        out.viewHeight = v[3];
    }
    if (out.viewWidth <= 0) out.viewWidth = Number(Attribute(rootTag, "width").value_or(""), 0);
    if (out.viewHeight <= 0) out.viewHeight = Number(Attribute(rootTag, "height").value_or(""), 0);

    int transformedGroups = 0;  // depth of open groups with a transform: their labels are skipped
    // Remembers what each opening tag added to the count, so the end of a plain group nested in a
    // transformed one leaves the count at 1.
    std::vector<bool> groupTransformed;
    for (std::size_t at = svg.find('<', rootEnd); at != std::string_view::npos; at = svg.find('<', at + 1)) {
        // Skips the whole comment, or a <text> that is commented out would be painted.
        if (svg.compare(at, 4, "<!--") == 0) {
            at = svg.find("-->", at);
            if (at == std::string_view::npos) break;
            continue;
        }
        const std::size_t tagEnd = svg.find('>', at);
        if (tagEnd == std::string_view::npos) break;
        const std::string_view tag = svg.substr(at + 1, tagEnd - at - 1);
        if (tag.starts_with("g ") || tag == "g" || tag.starts_with("g\n")) {
            const bool transformed = Attribute(tag, "transform").has_value() && !tag.ends_with("/");
            groupTransformed.push_back(transformed);
            transformedGroups += transformed;
        } else if (tag == "/g") {
            if (!groupTransformed.empty()) {
                transformedGroups -= groupTransformed.back();
                groupTransformed.pop_back();
            }
        } else if (tag.starts_with("text ") || tag == "text") {
            const std::size_t close = svg.find("</text>", tagEnd);
            if (close == std::string_view::npos) break;
            // A label's own transform is not applied either, so such a label is left out rather
            // than reported at the wrong position.
            if (transformedGroups == 0 && !Attribute(tag, "transform")) {
                SvgTextLabel label;
                label.x = Number(Attribute(tag, "x").value_or(""), 0);
                label.y = Number(Attribute(tag, "y").value_or(""), 0);
                label.fontSize = Number(Attribute(tag, "font-size").value_or(""), 16);
                if (auto fill = Attribute(tag, "fill")) ReadFill(*fill, label);
                // Clamped before the cast, since converting an out-of-range float to a byte is
                // undefined. Adding 0.5 rounds: an opacity of 0.5 gives 128.
                if (auto opacity = Attribute(tag, "fill-opacity"))
                    label.a = static_cast<std::uint8_t>(std::clamp(Number(*opacity, 1), 0.0f, 1.0f) * 255.0f + 0.5f);
                const std::string_view anchor = Attribute(tag, "text-anchor").value_or("start");
                label.anchor = anchor == "middle" ? SvgTextAnchor::Middle
                               : anchor == "end"  ? SvgTextAnchor::End
                                                  : SvgTextAnchor::Start;
                label.italic = Attribute(tag, "font-style").value_or("") == "italic";
                const std::string_view weight = Attribute(tag, "font-weight").value_or("");
                // A numeric weight counts as bold from 600 up; a missing or unknown word reads as
                // 400.
                label.bold = weight == "bold" || Number(weight, 400) >= 600;
                label.text = ContentText(svg.substr(tagEnd + 1, close - tagEnd - 1));
                if (!label.text.empty() && label.fontSize > 0) out.labels.push_back(std::move(label));
            }
            // Continues from the end tag, so tags inside the label are not scanned again as
            // elements of their own.
            at = close;
        }
    }
    return out;
}

void SetSvgLabelPainter(SvgLabelPainter painter) {
    std::lock_guard guard(PainterLock());
    Painter() = std::move(painter);
}

void PaintSvgLabels(SDL_Surface& surface, std::string_view svg) {
    SvgLabelPainter painter;
    {
        // Only the copy is made under the lock. Painting outside it lets several threads paint at
        // once, and a painter replaced meanwhile stays alive in this copy until the call ends.
        std::lock_guard guard(PainterLock());
        painter = Painter();
    }
    if (!painter || svg.find("<text") == std::string_view::npos) return;
    const SvgTextLabels labels = ParseSvgTextLabels(svg);
    if (labels.viewWidth <= 0 || labels.labels.empty()) return;
    // One scale, taken from the width, serves both directions: a surface 400 pixels wide for a
    // view 200 wide gives 2. The check above keeps the divisor positive.
    const float scale = static_cast<float>(surface.w) / labels.viewWidth;
    for (const SvgTextLabel& label : labels.labels) painter(surface, label, scale);
}

}  // namespace varunel
