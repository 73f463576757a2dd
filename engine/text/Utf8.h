#pragma once
// UTF-8 to code points and back. Text positions everywhere in the engine are code points, so strings are
// decoded once and indexed as char32_t from then on.

#include <string>
#include <string_view>

namespace varunel {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Each malformed sequence (stray continuation byte, truncated sequence, overlong form, surrogate, value past
// U+10FFFF) becomes one U+FFFD and decoding resumes at the next byte that can start a sequence.
std::u32string DecodeUtf8(std::string_view text);

// Code points that cannot be encoded (surrogates, past U+10FFFF) are written as U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace varunel
