/*
 * Derives display text and the figure path from a question's stored pieces, editing copies so that
 * the shared record stays as delivered.
 */
#include "exam/Timu.h"

#include <algorithm>

namespace varunel {

std::string Timu::StemText() const {
    if (tiganParts.empty()) return {};
    std::string text = tiganParts[0].str;
    if (!text.empty() && text.front() == '\'') text.erase(0, 1);
    // Checked again because a stem of one apostrophe is already empty here.
    if (!text.empty() && text.back() == '\'') text.pop_back();
    return text;
}

const std::string& Timu::FigureImage() const {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    return tiganParts.size() >= 2 ? tiganParts[1].image : none;
}

std::string Timu::OptionText(int value) const {
    std::string text;
    if (value == 0) {
        text = rightStr;
    } else if (value >= 1 && value <= 3 && static_cast<std::size_t>(value) <= errorStr.size()) {
        text = errorStr[static_cast<std::size_t>(value - 1)];
    }
    std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    return text;
}

}  // namespace varunel
