/*
 * Checks an address before it reaches the system's handler; a refused one is logged and never
 * launched.
 */
#include "online_config/OpenAddress.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/UrlLauncher.h"

namespace varunel::onlineconfig {

bool OpenAddress(std::string_view address) {
    if (!UrlLauncher::IsAllowed(address)) {
        // The quoted address is cut to 200 bytes to keep the log line short.
        Log::Error("在线配置：拒绝打开不是 http/https 的地址：\"" + std::string(address.substr(0, 200)) + "\"");
        return false;
    }
    return Platform::OpenUrl(address);
}

}  // namespace varunel::onlineconfig
