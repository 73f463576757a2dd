#pragma once
// Downloads recommended apps' icons into the icon cache. Each request is its own step-wise task on this
// behaviour (it lives on the library's canvas), so several may be in flight and each result goes to the
// callback given with it. An icon is written only once it is known to decode: a broken icon never takes
// the cache place of a good one, so the next start fetches it again.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/net/WebRequest.h"
#include "engine/tasks/Task.h"

namespace varunel::onlineconfig {

// Receives a downloaded icon's bytes.
using VoidByteFunction = std::function<void(const std::vector<std::uint8_t>&)>;

class DownloadHandler : public Behaviour {
public:
    // What one icon download may take.
    static inline WebRequestLimits iconLimits{5, 20, 1u << 20};

    // Makes sure the root folder and the icon folder exist.
    void Init();
    // Downloads `fileURL`, stores it as the icon of `appName`, then calls `OnDownloadFinish` (may be empty).
    void MultiAppRecommend_DownloadIconFromServer(const std::string& fileURL, const std::string& appName,
                                                  VoidByteFunction OnDownloadFinish);

private:
    Task<> DownloadIcon(std::string fileURL, std::string appName, VoidByteFunction OnDownloadFinish);
};

}  // namespace varunel::onlineconfig
