#pragma once
// The ad network of this build.

#include <memory>

#include "platform/ad/AdNetwork.h"

namespace varunel {

std::shared_ptr<AdNetwork> MakeAdNetwork();

}  // namespace varunel
