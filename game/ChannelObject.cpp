/*
 * Switches a scene object on or off by an exact, case-sensitive match of the running channel's id
 * against its list.
 */
#include "game/ChannelObject.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/GameManager.h"

namespace varunel {

bool ChannelObject::IsShownIn(const std::vector<std::string>& channels, const std::string& channelId) {
    return std::find(channels.begin(), channels.end(), channelId) != channels.end();
}

void ChannelObject::Awake() {
    gameObject().SetActive(false);
    // Before a manager exists there is no loaded record, so the configured id stands in.
    const std::string current =
        GameManager::instance != nullptr ? GameManager::instance->channel.channelId : ChannelConfig::CurrentChannelId();
    if (IsShownIn(channelName, current)) gameObject().SetActive(true);
}

}  // namespace varunel
