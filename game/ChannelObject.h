#pragma once
// Limits a scene object to certain channels: when the object first becomes active it hides itself, then
// shows itself again only if `channelName` lists the channel this game runs as.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace varunel {

class ChannelObject : public Behaviour {
public:
    std::vector<std::string> channelName;

    // Whether an object with this list is shown in channel `channelId` (an empty list: nowhere).
    static bool IsShownIn(const std::vector<std::string>& channels, const std::string& channelId);

protected:
    void Awake() override;
};

}  // namespace varunel
