/*
 * Resolves which channel the game runs as and reads that channel's record from the assets. An
 * override held for the whole process wins over the compiled-in id. Load checks the id before it
 * opens anything, then hands the whole file text to JsonMapper and logs its error if no record
 * results.
 */
#include "game/ChannelConfig.h"

#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/io/Paths.h"

#ifndef VARUNEL_CHANNEL
#define VARUNEL_CHANNEL "test"
#endif

namespace varunel {

namespace {

std::optional<std::string>& Override() {
    static std::optional<std::string> channel;
    return channel;
}

// A channel id names a file, so it must be a plain name: letters, digits, '_' and '-'.
bool IsPlainName(const std::string& id) {
    if (id.empty()) return false;
    for (char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

std::string ChannelConfig::BuildChannelId() { return VARUNEL_CHANNEL; }

std::string ChannelConfig::CurrentChannelId() { return Override().value_or(BuildChannelId()); }

// Passing nullopt removes the override, so CurrentChannelId falls back to the build's id.
void ChannelConfig::SetChannelOverride(std::optional<std::string> channelId) { Override() = std::move(channelId); }

std::optional<ChannelConfig> ChannelConfig::Load(const std::string& channelId) {
    const std::string file = "data/channels/" + channelId + ".json";
    // Tested before the file is opened: an id such as "../x" fails on its first '.', so it cannot
    // lead outside the channels folder.
    if (!IsPlainName(channelId)) {
        Log::Error("ChannelConfig: \"" + channelId + "\" is not a channel name (letters, digits, _ and - only)");
        return std::nullopt;
    }
    std::ifstream in(Paths::AssetsPath() / file, std::ios::binary);
    if (!in) {
        Log::Error("ChannelConfig: " + file + ": no such channel file");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    std::optional<ChannelConfig> record = JsonMapper::FromText<ChannelConfig>(text.str(), &error);
    if (!record) Log::Error("ChannelConfig: " + file + ": " + error);
    return record;
}

}  // namespace varunel
