/*
 * Parses the score table into per-subject counts and ranks a score against them. Init splits the
 * text into lines, and ReadRow files each usable one in rankDataDict by subject and score;
 * GetPercent then walks that ordered map. Init has to run before GetPercent, or a subject counts
 * as missing and is served from its curve or 0.5.
 */
#include "results/ScoreToRank.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/base/Log.h"
#include "results/PercentCurve.h"
#include "services/GameHost.h"

namespace varunel {
namespace {

// Returns views, so the text must outlive the parts. Empty parts are kept and there is at least
// one: "a//b" yields a, an empty part and b. ReadRow relies on that for fields[0].
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string RemoveAll(std::string_view text, std::string_view part) {
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(part, start);
        if (at == std::string_view::npos) break;
        out.append(text.substr(start, at - start));
        start = at + part.size();
    }
    out.append(text.substr(start));
    return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// A decimal 32-bit integer with an optional sign and blanks around it; nothing for anything else.
std::optional<int> ReadCell(std::string_view cell) {
    while (!cell.empty() && IsBlank(cell.front())) cell.remove_prefix(1);
    while (!cell.empty() && IsBlank(cell.back())) cell.remove_suffix(1);
    // from_chars takes a minus sign but no plus, so the plus is removed by hand; without the inner
    // test "+-5" would read as -5.
    if (!cell.empty() && cell.front() == '+') {
        cell.remove_prefix(1);
        if (!cell.empty() && cell.front() == '-') return std::nullopt;
    }
    if (cell.empty()) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // Both tests are needed: ec catches overflow and text without digits, the end check catches
    // leftovers such as "12a".
    if (ec != std::errc{} || end != cell.data() + cell.size()) return std::nullopt;
    return value;
}

// A row 语文得分/110, 12, 9, with tabs in place of the commas, stores 21 candidates under 语文 at score
// 110.
void ReadRow(std::string_view line) {
    if (line.find('/') == std::string_view::npos) return;
    const std::vector<std::string_view> fields = Split(line, '/');
    if (fields[0].find("得分") == std::string_view::npos) return;
    const std::string subject = RemoveAll(fields[0], "得分");
    const std::string cells = RemoveAll(fields[1], "\r");
    std::optional<int> score;
    std::int64_t candidates = 0;
    for (std::string_view cell : Split(cells, '\t')) {
        const std::optional<int> value = ReadCell(cell);
        if (!value) continue;
        if (!score) score = value;
        else candidates += *value;
    }
    if (!score) return;
    // A count that no 32-bit total can hold is not a count of candidates: the row is dropped like any bad one.
    if (candidates > std::numeric_limits<int>::max() || candidates < std::numeric_limits<int>::min()) return;
    // Comes after the checks above because operator[] creates the subject: a dropped row must not
    // leave an empty entry that would hide the curve fallback in GetPercent.
    ScoreToRank::Counts& counts = ScoreToRank::rankDataDict[subject];
    counts.emplace(*score, static_cast<int>(candidates));
}

}  // namespace

void ScoreToRank::Init() {
    GameHost* host = GameHost::Current();
    if (host == nullptr) {
        Log::Error("ScoreToRank: no running game to read the score table from");
        return;
    }
    Init(host->ScoreTableText());
}

void ScoreToRank::Init(std::string_view tableText) {
    const std::vector<std::string_view> lines = Split(tableText, '\n');
    for (std::size_t i = 1; i < lines.size(); ++i) ReadRow(lines[i]);
}

float ScoreToRank::GetPercent(const std::string& levelName, int score) {
    const auto found = rankDataDict.find(levelName);
    if (found == rankDataDict.end()) {
        Log::Error("没有关卡：" + levelName);
        if (curveLookup != nullptr) {
            if (const PercentCurve* curve = curveLookup(levelName)) return curve->Evaluate(static_cast<float>(score));
        }
        Log::Info("未配置分数" + levelName);
        return 0.5f;
    }
    const Counts& counts = found->second;
    // 64 bits, since each count fits an int but their sum may not.
    std::int64_t total = 0;
    for (const auto& [k, c] : counts) total += c;
    if (score == 0) return 0;
    if (counts.empty() || score < counts.begin()->first) return 0;
    if (score > counts.rbegin()->first) return 1;
    if (total == 0) {
        // Nobody to compare with: the middle, rather than a division by zero.
        Log::Error("ScoreToRank: the score table counts no candidates for " + levelName);
        return 0.5f;
    }
    // before sums the candidates with lower scores. With 100:10, 110:21 and 120:9 the total is 40:
    // score 110 gives 10 + 21 / 2 = 20, so 0.5; score 115 lies between two rows and gives 10 + 21
    // = 31, so 0.775.
    std::int64_t before = 0;
    std::int64_t below = 0;
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        const auto [k, c] = *it;
        const auto next = std::next(it);
        if (score == k) below = before + c / 2;
        else if (k < score && (next == counts.end() || score < next->first)) below = before + c;
        before += c;
    }
    return static_cast<float>(below) / static_cast<float>(total);
}

}  // namespace varunel
