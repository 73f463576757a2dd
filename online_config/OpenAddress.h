#pragma once
// Opening an address that came from a downloaded document with the system's handler: only http and https
// addresses are opened; anything else is refused with one error line naming it.

#include <string_view>

namespace varunel::onlineconfig {

// True when the address was handed to the system.
bool OpenAddress(std::string_view address);

}  // namespace varunel::onlineconfig
