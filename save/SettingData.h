#pragma once
// The persisted settings: volumes, input kind and language. Start-up reads it from file "setting", key
// "data", and keeps the defaults when none is saved.

#include <string>
#include <tuple>

#include "engine/json/JsonMapper.h"

namespace varunel {

struct SettingData {
    double sound = 1;          // factor on sound-effect volume
    double music = 1;          // factor on music volume
    int inputType = 0;         // kept for the record format; the game does not use it
    std::string language = "cn";  // the localisation table's language column, also given to the online config

    // Stores the record as "setting"/"data", the name start-up reads it from.
    void Save() const;

    static constexpr const char* saveFile = "setting";
    static constexpr const char* saveKey = "data";

    static constexpr auto Members() {
        return std::tuple{JsonMember{"sound", &SettingData::sound}, JsonMember{"music", &SettingData::music},
                          JsonMember{"inputType", &SettingData::inputType},
                          JsonMember{"language", &SettingData::language}};
    }
    bool operator==(const SettingData&) const = default;
};

}  // namespace varunel
