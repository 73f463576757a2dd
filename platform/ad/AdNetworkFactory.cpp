#include "platform/ad/AdNetworkFactory.h"

#include "platform/ad/local/LocalAdNetwork.h"
#include "platform/settings/LocalSdkSettings.h"

namespace varunel {

// The desktop's own house adverts, behaving as the data directory's local SDK settings say.
std::shared_ptr<AdNetwork> MakeAdNetwork() { return std::make_shared<LocalAdNetwork>(LocalSdkSettings::Read().ad); }

}  // namespace varunel
