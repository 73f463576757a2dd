#pragma once
// Display texts of the exam domain.

#include <string>

#include "profile/ActorMessage.h"

namespace varunel::ExpandForGaoKao {

// "理科" for li; "文科" for wen and for any value outside the enumeration.
std::string GetWenliName(WenliType type);

}  // namespace varunel::ExpandForGaoKao
