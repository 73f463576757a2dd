#pragma once
// What share of all candidates a subject score beats, from the score table delivered with the game: per
// subject, how many candidates had each score. The table is read once per process; a scene reload keeps it.
//
// Table text, as read: lines split at "\n"; the first line is a header and is skipped. Every other line is
// split at "/" and only its first two fields count. Field 0 names the row: it counts only when it contains
// "得分", and the subject is field 0 with every "得分" removed ("语文得分" is 语文). Field 1, with every "\r"
// removed, is split at tabs; each cell that reads as a decimal 32-bit integer (optional sign, blanks around
// it allowed) is taken, others are skipped. The first integer is the score, the sum of the rest the number
// of candidates with it. A line without "/", without an integer, or with a score its subject already has is
// skipped silently (the first row of a score stands).
//
// Main thread only.

#include <map>
#include <string>
#include <string_view>

namespace varunel {

class PercentCurve;

class ScoreToRank {
public:
    using Counts = std::map<int, int>;  // score -> candidates with that score

    // Subject -> its counts; filled by Init, kept for the whole process.
    static inline std::map<std::string, Counts> rankDataDict;
    // Where subjects missing from the table find their curve (the running game's curves by name); none: 0.5.
    using CurveLookup = const PercentCurve* (*)(const std::string& levelName);
    static inline CurveLookup curveLookup = nullptr;

    // Start-up: parses the running game's score table. A second call finds every score present already and
    // changes nothing.
    static void Init();
    // The same over a given text (tests, tools).
    static void Init(std::string_view tableText);

    // The raw mid-rank percentile, 0..1: the share of candidates below `score`, counting half of those with
    // exactly `score` (halved in whole numbers). Score 0 and scores below the table give 0, scores above it
    // 1. A subject not in the table logs an error and is served from its curve, else 0.5.
    static float GetPercent(const std::string& levelName, int score);
};

}  // namespace varunel
