#pragma once
// Where a line may end. Chinese breaks between any two characters, except that closing punctuation never
// starts a line and opening punctuation never ends one; Latin breaks after spaces and after a hyphen inside
// a word. This is a small subset of the usual line-breaking rules, chosen for Chinese questions and
// dialogue with some Latin words, formulas and numbers in between.

namespace varunel {

// Ideographs, kana, hangul, CJK symbols and punctuation, full-width forms.
bool IsCjk(char32_t cp);
// Space-like characters that separate words and hang past the end of a line instead of wrapping.
bool IsBreakingSpace(char32_t cp);
// Characters that must not begin a line: ，。！？、；：”）》 and their kin (also ASCII , . ! ? ; : ) ] } %).
bool IsClosingPunctuation(char32_t cp);
// Characters that must not end a line: （《“ and their kin.
bool IsOpeningPunctuation(char32_t cp);

// Whether a line may break between `before` and `after` (two neighbouring characters of one line).
bool IsBreakAllowed(char32_t before, char32_t after);

}  // namespace varunel
