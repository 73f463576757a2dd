#pragma once
// The student profile: one record saved whole in file "actorMessage" under key "data". The opening story
// writes useType, character creation the name, easy mode and electives, the cheat aids useCheatCount; each
// writer saves the whole record at once. The presence of the file is what tells the game a student exists;
// IsFinished tells whether character creation completed.

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/JsonMapper.h"

namespace varunel {

// The track of a student: arts or science. Profiles written by character creation hold wen.
enum class WenliType { wen = 0, li = 1 };

struct ActorMessage {
    std::optional<std::string> name;            // null until a name is confirmed
    int wenli = 0;                              // a WenliType value
    std::vector<std::string> selectedLevelName; // the three electives, in the order they were chosen
    bool isChildMode = false;                   // easy mode: the easy question bank and the easy-mode mark
    int useCheatCount = 0;                      // cheat aids used over the student's life
    int useType = 0;                            // opening-story answer 1..4; 1 is a high-school student

    WenliType wenliType() const { return static_cast<WenliType>(wenli); }
    // Character creation has completed: a name and three electives. A profile saved by the opening story alone
    // is not finished.
    bool IsFinished() const { return name && !name->empty() && selectedLevelName.size() >= 3; }

    // Written in this order; "wenliType" is derived from wenli and skipped on reading.
    static constexpr auto Members() {
        return std::tuple{JsonReadOnly{"wenliType", &ActorMessage::wenliType},
                          JsonMember{"name", &ActorMessage::name},
                          JsonMember{"wenli", &ActorMessage::wenli},
                          JsonMember{"selectedLevelName", &ActorMessage::selectedLevelName},
                          JsonMember{"isChildMode", &ActorMessage::isChildMode},
                          JsonMember{"useCheatCount", &ActorMessage::useCheatCount},
                          JsonMember{"useType", &ActorMessage::useType}};
    }
};

// Where the profile lives in the save data.
inline constexpr const char* kActorMessageFile = "actorMessage";
inline constexpr const char* kActorMessageKey = "data";

}  // namespace varunel
