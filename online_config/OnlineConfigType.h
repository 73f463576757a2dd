#pragma once
// The kinds of document the online configuration downloads.

namespace varunel::onlineconfig {

enum class OnlineConfigType { OnlineVersion = 0, MultiAppRecommend = 1 };

}  // namespace varunel::onlineconfig
