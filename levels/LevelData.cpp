/*
 * Turns the level data text into checked rows, all or nothing. ReadLevelData parses the text, then
 * takes the rows in order: the member types are tested first, then the row is read into a config
 * and its name checked. The first fault found is logged through Reject and ends the read with an
 * empty list, dropping rows already accepted.
 */
#include "levels/LevelData.h"

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/json/Json.h"

namespace varunel {
namespace {

// The overload is picked by the type of the probed field, so a config field of a new type needs
// one here too.
const char* ExpectedKind(const std::string&) { return "a string"; }
const char* ExpectedKind(int) { return "a whole number"; }

// The first member of `row` whose value cannot be read as its field's type, described; nothing when all fit.
std::optional<std::string> MemberFault(const Json& row) {
    std::optional<std::string> fault;
    std::apply(
        [&](const auto&... members) {
            const auto check = [&](const auto& member) {
                // Once a fault is set the remaining members are skipped, so the one reported is
                // the first in the order of LevelConfig::Members.
                if (fault) return;
                const auto found = row.find(member.name);
                if (found == row.end()) return;
                // A throwaway value of the field's own type takes the trial read, so no real
                // config is touched by a failing member.
                auto probe = LevelConfig{}.*(member.field);
                if (!JsonMapper::Read(*found, probe))
                    fault = std::string("member \"") + member.name + "\" is " + JsonKindName(*found) + ", not " +
                            ExpectedKind(probe);
            };
            (check(members), ...);
        },
        LevelConfig::Members());
    return fault;
}

void Reject(const std::string& what) { Log::Error("LevelSystem: the level data " + what + "; no levels loaded"); }

}  // namespace

std::vector<LevelConfig> ReadLevelData(std::string_view text) {
    std::string error;
    const std::optional<Json> parsed = ParseJson(text, &error);
    if (!parsed) {
        Reject("is not valid JSON (" + error + ")");
        return {};
    }
    if (!parsed->is_array()) {
        Reject(std::string("is ") + JsonKindName(*parsed) + ", not an array of level rows");
        return {};
    }
    std::vector<LevelConfig> rows;
    std::set<std::string> names;
    for (std::size_t i = 0; i < parsed->size(); ++i) {
        const Json& row = (*parsed)[i];
        const std::string where = "row index " + std::to_string(i);
        if (!row.is_object()) {
            Reject(where + " is " + JsonKindName(row) + ", not an object");
            return {};
        }
        if (const auto fault = MemberFault(row)) {
            Reject(where + ": " + *fault);
            return {};
        }
        LevelConfig config;
        // The result can be ignored because MemberFault has already read the present members by
        // type.
        JsonMapper::Read(row, config);
        if (config.levelName.empty()) {
            Reject(where + " has no levelName");
            return {};
        }
        // insert gives false in `second` when the name is already in the set, which is how a
        // repeat is noticed.
        if (!names.insert(config.levelName).second) {
            Reject(where + " repeats the levelName \"" + config.levelName + "\"");
            return {};
        }
        rows.push_back(std::move(config));
    }
    return rows;
}

}  // namespace varunel
