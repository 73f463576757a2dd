#pragma once
// The ad network of this build: on the desktop the local one (platform/ad/local).

#include <memory>

#include "platform/ad/AdNetwork.h"

namespace varunel {

std::shared_ptr<AdNetwork> MakeAdNetwork();

}  // namespace varunel
