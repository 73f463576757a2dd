/*
 * Gives tests two record types and a filled sample to turn into JSON and back. Each type's
 * Members() pairs JSON keys with member pointers, and that tuple is what describes the record to
 * the mapper. The defaulted comparisons then let a test check a whole record at once after a round
 * trip.
 */
#pragma once
// Records shaped like the game's saved ones, declared as the game declares them.

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/JsonMapper.h"

namespace varunel::testing {

struct LevelResult {
    int score = 0;
    bool isPass = false;
    int playCount = 0;
    static constexpr auto Members() {
        return std::tuple{JsonMember{"score", &LevelResult::score}, JsonMember{"isPass", &LevelResult::isPass},
                          JsonMember{"playCount", &LevelResult::playCount}};
    }
    // Compares the fields themselves, not the Members() list, so a field missing from that list
    // shows up as a difference once it holds something other than its default.
    bool operator==(const LevelResult&) const = default;
};

enum class Track { wen = 0, li = 1 };

// About ten members, a list of three strings among them, like the student profile.
struct Profile {
    // Optional, so that a name never set stays distinct from an empty one.
    std::optional<std::string> name;
    int wenli = 0;
    std::vector<std::string> selectedLevelName;
    bool isChildMode = false;
    int useCheatCount = 0;
    int useType = 0;
    double luck = 0.5;
    float height = 1.7f;
    long createdAt = 0;
    // The default isn't empty, so reading a list must replace these values, not append to them.
    std::vector<int> cheatCount = {3, 3, 3};

    Track wenliType() const { return static_cast<Track>(wenli); }

    static constexpr auto Members() {
        // wenliType is computed from wenli and has no field to read into, hence the read-only
        // entry.
        return std::tuple{JsonReadOnly{"wenliType", &Profile::wenliType},
                          JsonMember{"name", &Profile::name},
                          JsonMember{"wenli", &Profile::wenli},
                          JsonMember{"selectedLevelName", &Profile::selectedLevelName},
                          JsonMember{"isChildMode", &Profile::isChildMode},
                          JsonMember{"useCheatCount", &Profile::useCheatCount},
                          JsonMember{"useType", &Profile::useType},
                          JsonMember{"luck", &Profile::luck},
                          JsonMember{"height", &Profile::height},
                          JsonMember{"createdAt", &Profile::createdAt},
                          JsonMember{"cheatCount", &Profile::cheatCount}};
    }
    bool operator==(const Profile&) const = default;
};

// Every field differs from its default, so one that is lost on the way can't pass unnoticed.
inline Profile SampleProfile() {
    Profile p;
    p.name = "张三";
    p.wenli = 1;
    p.selectedLevelName = {"化学", "历史", "物理"};
    p.isChildMode = true;
    p.useCheatCount = 2;
    p.useType = 1;
    p.luck = 0.125;
    // 1.65 has no exact binary form, so the text needs enough digits to give back the same float.
    p.height = 1.65f;
    p.createdAt = 1700000000;
    p.cheatCount = {1, 0, 2};
    return p;
}

}  // namespace varunel::testing
