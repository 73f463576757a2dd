#pragma once
// The distribution channel a build is made for: its name and identifiers, its store and forum links and
// whether the anti-addiction gate applies. One record per channel lives in assets/data/channels/<id>.json;
// the build picks one (the VARUNEL_CHANNEL CMake setting), and --channel picks another for testing.

#include <optional>
#include <string>
#include <tuple>

#include "engine/json/JsonMapper.h"

namespace varunel {

struct ChannelConfig {
    std::string channelName;
    std::string channelId;
    std::string channeShopLink;
    std::string channeForumlLink;
    bool isChinaChannel = false;
    bool enableAnti = false;
    std::string channelAntiId;

    static constexpr auto Members() {
        return std::tuple{JsonMember{"channelName", &ChannelConfig::channelName},
                          JsonMember{"channelId", &ChannelConfig::channelId},
                          JsonMember{"channeShopLink", &ChannelConfig::channeShopLink},
                          JsonMember{"channeForumlLink", &ChannelConfig::channeForumlLink},
                          JsonMember{"isChinaChannel", &ChannelConfig::isChinaChannel},
                          JsonMember{"enableAnti", &ChannelConfig::enableAnti},
                          JsonMember{"channelAntiId", &ChannelConfig::channelAntiId}};
    }
    bool operator==(const ChannelConfig&) const = default;

    // The channel id this build was configured for.
    static std::string BuildChannelId();
    // The id the game runs as: the override when one is set (--channel), else the build's.
    static std::string CurrentChannelId();
    static void SetChannelOverride(std::optional<std::string> channelId);
    // Reads data/channels/<channelId>.json under the assets root. Nothing, with one error line naming the
    // file and the reason, when the id is not a plain name, the file is missing or does not hold a record.
    static std::optional<ChannelConfig> Load(const std::string& channelId);
};

// The channels the game knows, as the store identifiers list them. The game's code does not use it.
enum class ChannelType { HYKB = 0, Google = 1, IOSCN = 2, IOS = 3, test = 4 };

}  // namespace varunel
