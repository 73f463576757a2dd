#include "platform/ad/AdNetworkFactory.h"

namespace varunel {

// No network yet: the facade logs once and answers that no video is ready.
std::shared_ptr<AdNetwork> MakeAdNetwork() { return nullptr; }

}  // namespace varunel
