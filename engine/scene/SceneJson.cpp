#include "engine/scene/SceneJson.h"

namespace varunel {
namespace {

// Thrown from the parser callback to stop a text nested past kMaxJsonDepth, before the loader's
// recursion over the tree could run out of stack.
struct TooDeep {
    std::size_t depth;
};

std::string LineAndColumn(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The parser's own reason without its exception tag and position, which we give in our own form.
std::string Reason(const char* what) {
    std::string_view text(what);
    const std::size_t colon = text.find(": ");
    if (text.find("parse error") != std::string_view::npos && colon != std::string_view::npos) {
        text.remove_prefix(colon + 2);
    }
    return std::string(text);
}

}  // namespace

std::optional<Json> ParseJsonWithComments(std::string_view text, std::string& error) {
    const Json::parser_callback_t limitDepth = [](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxJsonDepth) throw TooDeep{static_cast<std::size_t>(depth)};
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), limitDepth, true, /*ignore_comments=*/true);
    } catch (const Json::parse_error& e) {
        // `byte` is the 1-based position of the last character read, which is where the text went wrong.
        const std::size_t at = e.byte > 0 ? e.byte - 1 : 0;
        error = "invalid JSON at " + LineAndColumn(text, at) + ": " + Reason(e.what());
    } catch (const Json::exception& e) {
        error = std::string("invalid JSON: ") + e.what();
    } catch (const TooDeep&) {
        error = "invalid JSON: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    }
    return std::nullopt;
}

std::string DescribeJsonValue(const Json& value) {
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    constexpr std::size_t kMax = 60;
    if (text.size() > kMax) {
        std::size_t cut = kMax;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // keep UTF-8 whole
        text = text.substr(0, cut) + "…";
    }
    return text;
}

}  // namespace varunel
