#pragma once
// The results screens' texts in the player's language. A name the rules produce (a university, a major) is
// looked up as "name_" + the name, whose "cn" text is the name itself; a name without a row shows as it is.

#include <string>
#include <string_view>

namespace varunel::ResultsText {

// A university or major name as the player's language writes it.
std::string ShownName(const std::string& name);
// The table's text of `key` with one argument.
std::string Format(const std::string& key, const std::string& arg);
// The language of the running game's settings ("cn" without a game).
std::string Language();
// A date in the long form of `language`: "cn" 2026年12月25日, "en" December 25, 2026, others 2026-12-25.
std::string LongDate(std::string_view language, int year, int month, int day);
// Today's date in the player's language.
std::string TodayLongDate();

}  // namespace varunel::ResultsText
