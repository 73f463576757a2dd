#pragma once
// What the app says about itself, fixed at build time: the version from the project, and the product name
// and package identifier from the CMake cache variables VARUNEL_PRODUCT_NAME and VARUNEL_PACKAGE_ID.

#include <string_view>

namespace varunel {

class AppInfo {
public:
    // "0.1.0": major.minor.patch of the project.
    static std::string_view version();
    // "Varunel" unless the build says otherwise.
    static std::string_view productName();
    // "com.varunel.gaokao" unless the build says otherwise.
    static std::string_view packageId();
};

}  // namespace varunel
