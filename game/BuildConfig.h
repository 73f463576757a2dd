#pragma once
// What build tooling needs to make builds: the channels and which are selected, compile-time symbols, and
// the output path of each target. The game does not read it at run time.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/ChannelConfig.h"

namespace varunel {

struct BuildConfig {
    std::vector<ChannelConfig> channels;
    std::vector<bool> channelsState;
    std::vector<int> DateTime = std::vector<int>(2);
    int BuildIndex = 0;
    std::vector<std::string> Defines;
    std::vector<bool> DefineEnable;
    std::vector<std::string> device;
    std::vector<std::string> path;

    // Target name → output path, built from `device` and `path` by index on the first read and kept until
    // replaced. A repeated target name is an error: it is logged and its first path kept. A target without a
    // path at its index maps to "".
    const std::map<std::string, std::string>& BuildPath();
    void SetBuildPath(std::map<std::string, std::string> paths) { buildPath_ = std::move(paths); }

private:
    std::optional<std::map<std::string, std::string>> buildPath_;
};

}  // namespace varunel
