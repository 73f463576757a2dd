/*
 * Hands out the constants of BuildInfo.h as string views, so callers need not include that header.
 */
#include "engine/platform/AppInfo.h"

#include "engine/platform/BuildInfo.h"

namespace varunel {

std::string_view AppInfo::version() { return build_info::kVersion; }
std::string_view AppInfo::productName() { return build_info::kProductName; }
std::string_view AppInfo::packageId() { return build_info::kPackageId; }

}  // namespace varunel
