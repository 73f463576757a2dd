/*
 * Builds the desktop's kit from the anti part of the local settings; the caller owns it.
 */
#include "platform/anti/AntiAddictionKit.h"
#include "platform/anti/local/LocalAntiKit.h"
#include "platform/settings/LocalSdkSettings.h"

namespace varunel {

std::unique_ptr<AntiAddictionKit> MakeAntiAddictionKit() {
    return std::make_unique<LocalAntiKit>(LocalSdkSettings::Read().anti);
}

}  // namespace varunel
