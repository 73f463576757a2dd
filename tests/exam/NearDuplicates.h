#pragma once
// Finds questions of one library that a player would take for the same question asked twice: stems that differ
// only in numbers or a few characters, and the same answer to the same topic.
//
// Stems are compared after normalising: ASCII letters lower-cased, every number (digits with decimal points, the
// small digits of x² and H₂O included) written as '#', spaces and punctuation dropped. Mathematical signs
// (+ - × = < > …) stay, because "25 × 4" and "25 + 4" are different sums. Near means equal after that, or apart
// by one edit in seven code points.
//
// A stem may be an instruction only ("下列句子中，引号内成语使用恰当的一项是"); the options then carry the
// question, and reusing the instruction with other options is a fair exam form. So two near stems are refused
// only when the questions share an option, normalised the same way (so "0.75元" and "0.8元" count as one): a
// number swapped in the stem leaves numeric options that normalise alike, and a stem tweaked by a word over the
// same options is the same material asked twice. Near stems whose four options are all different pass.
//
// The same right answer is refused when the two stems share the topic: at least half of the shorter stem's
// English words of four letters or more, or of its Chinese character pairs, occur in the other. Answers with a
// digit or with fewer than two letters or Chinese characters (a number, a quantity with its unit, a formula in
// one unknown) are left out of that rule: equal quantities come up by chance, and number variants are caught by
// the first rule.

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "engine/text/Utf8.h"
#include "exam/Timu.h"

namespace varunel::bank_checks {

inline bool IsAsciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
// Digits, also written small as in x² or H₂O.
inline bool IsDigit(char32_t c) {
    return IsAsciiDigit(c) || c == 0xB2 || c == 0xB3 || c == 0xB9 || c == 0x2070 || (c >= 0x2074 && c <= 0x2079) ||
           (c >= 0x2080 && c <= 0x2089);
}
inline bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

// Spaces and punctuation, ASCII, general (dashes, curly quotes, ellipsis), CJK and full-width; the full-width
// plus, less, equals and greater signs are kept like their ASCII forms.
inline bool IsIgnorable(char32_t c) {
    if (c < 0x80) {
        static const std::u32string kMathSigns = U"+-*/=<>^%|";
        return !IsAsciiDigit(c) && !IsAsciiLetter(c) && kMathSigns.find(c) == std::u32string::npos;
    }
    if (c == 0xA0 || c == 0xB7) return true;
    if (c >= 0x2000 && c <= 0x206F) return true;
    if (c >= 0x3000 && c <= 0x303F) return true;
    if (c >= 0xFF01 && c <= 0xFF0F) return c != 0xFF0B;
    if (c >= 0xFF1A && c <= 0xFF20) return c < 0xFF1C || c > 0xFF1E;
    return (c >= 0xFF3B && c <= 0xFF40) || (c >= 0xFF5B && c <= 0xFF65);
}

// Lower-cased, spaces and punctuation dropped; numbers written as '#' when `collapseNumbers`.
inline std::u32string Normalised(const std::string& text, bool collapseNumbers = true) {
    const std::u32string in = DecodeUtf8(text);
    std::u32string out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        char32_t c = in[i];
        if (collapseNumbers && IsDigit(c)) {
            while (i + 1 < in.size() &&
                   (IsDigit(in[i + 1]) || (in[i + 1] == U'.' && i + 2 < in.size() && IsDigit(in[i + 2])))) {
                ++i;
            }
            out += U'#';
            continue;
        }
        if (IsIgnorable(c)) continue;
        if (c >= U'A' && c <= U'Z') c += U'a' - U'A';
        out += c;
    }
    return out;
}

// Levenshtein distance in code points, or `limit + 1` as soon as it is known to exceed `limit`.
inline std::size_t EditDistance(const std::u32string& a, const std::u32string& b, std::size_t limit) {
    if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > limit) return limit + 1;
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        std::size_t best = row[0];
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
            best = std::min(best, row[j]);
        }
        if (best > limit) return limit + 1;
    }
    return row[b.size()];
}

// "A few characters": one in seven of the longer normalised stem, so stems shorter than that (a sum, a word to
// translate) count as near only when they normalise alike.
inline std::size_t FewCharacters(const std::u32string& a, const std::u32string& b) {
    return std::max(a.size(), b.size()) / 7;
}

// English words of four letters or more (shorter ones are mostly articles, pronouns and prepositions) and Chinese
// character pairs of a stem; numbers, signs and punctuation separate them and are not topic.
inline std::set<std::u32string> TopicTokens(const std::string& stem) {
    std::u32string text = DecodeUtf8(stem);
    for (char32_t& c : text) {
        if (c >= U'A' && c <= U'Z') c += U'a' - U'A';
    }
    const auto isWordChar = [](char32_t c) {
        return IsAsciiLetter(c) || (c >= 0x80 && !IsIgnorable(c) && !IsDigit(c));
    };
    std::set<std::u32string> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!isWordChar(text[i])) {
            ++i;
            continue;
        }
        const bool latin = IsAsciiLetter(text[i]);
        std::size_t end = i;
        while (end < text.size() && isWordChar(text[end]) && IsAsciiLetter(text[end]) == latin) ++end;
        if (latin) {
            if (end - i >= 4) tokens.insert(text.substr(i, end - i));
        } else if (end - i == 1) {
            tokens.insert(text.substr(i, 1));
        } else {
            for (std::size_t k = i; k + 1 < end; ++k) tokens.insert(text.substr(k, 2));
        }
        i = end;
    }
    return tokens;
}

inline bool ShareTopic(const std::string& stemA, const std::string& stemB) {
    const std::set<std::u32string> a = TopicTokens(stemA), b = TopicTokens(stemB);
    if (a.empty() || b.empty()) return false;
    std::size_t shared = 0;
    for (const std::u32string& token : a) shared += b.count(token);
    return shared * 2 >= std::min(a.size(), b.size());
}

inline bool IsLetterOrIdeograph(char32_t c) {
    return IsAsciiLetter(c) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF);
}

inline bool IsWordy(const std::u32string& answer) {
    return std::none_of(answer.begin(), answer.end(), IsDigit) &&
           std::count_if(answer.begin(), answer.end(), IsLetterOrIdeograph) >= 2;
}

struct NearDuplicate {
    std::size_t first = 0;  // indices in the library
    std::size_t second = 0;
    std::string reason;
};

inline std::set<std::u32string> NormalisedOptions(const Timu& t) {
    std::set<std::u32string> options;
    for (int value = 0; value < 4; ++value) options.insert(Normalised(t.OptionText(value)));
    return options;
}

inline std::vector<NearDuplicate> FindNearDuplicates(const TimuList& list) {
    struct Prepared {
        std::string stem;
        std::u32string normalStem;
        std::set<std::u32string> options;
        std::u32string answer;
    };
    std::vector<Prepared> prepared;
    for (const auto& t : list) {
        prepared.push_back(
            {t->StemText(), Normalised(t->StemText()), NormalisedOptions(*t), Normalised(t->rightStr, false)});
    }
    std::vector<NearDuplicate> found;
    for (std::size_t i = 0; i < prepared.size(); ++i) {
        for (std::size_t j = i + 1; j < prepared.size(); ++j) {
            const Prepared& a = prepared[i];
            const Prepared& b = prepared[j];
            const std::size_t few = FewCharacters(a.normalStem, b.normalStem);
            const std::size_t distance = EditDistance(a.normalStem, b.normalStem, few);
            if (distance <= few) {
                const bool shareOption = std::any_of(a.options.begin(), a.options.end(),
                                                     [&](const std::u32string& o) { return b.options.count(o) > 0; });
                if (shareOption) {
                    found.push_back({i, j, distance == 0 ? "stems differ only in numbers or punctuation"
                                                         : "stems differ in " + std::to_string(distance) +
                                                               " characters over shared options"});
                    continue;
                }
            }
            if (a.answer == b.answer && IsWordy(a.answer) && ShareTopic(a.stem, b.stem)) {
                found.push_back({i, j, "same right answer to the same topic"});
            }
        }
    }
    return found;
}

}  // namespace varunel::bank_checks
