/*
 * Pairs each build target with its output path on first request and hands out the stored table
 * afterwards.
 */
#include "game/BuildConfig.h"

#include "engine/base/Log.h"

namespace varunel {

const std::map<std::string, std::string>& BuildConfig::BuildPath() {
    // Once the table exists, later changes to device or path do not reach it.
    if (!buildPath_) {
        std::map<std::string, std::string> paths;
        for (std::size_t i = 0; i < device.size(); ++i) {
            const std::string& target = i < path.size() ? path[i] : std::string();
            if (!paths.emplace(device[i], target).second)
                Log::Error("BuildConfig: target \"" + device[i] + "\" is listed twice in device; its first path is kept");
        }
        buildPath_ = std::move(paths);
    }
    return *buildPath_;
}

}  // namespace varunel
