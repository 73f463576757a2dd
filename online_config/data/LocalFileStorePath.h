#pragma once
// Where the online configuration keeps its files: the icon cache under the persistent data directory.
//
// An app's name comes from a downloaded document, so it never becomes a path by itself: the icon of a name
// is stored under IconFileName(name), a fixed-length hash of the name's bytes. Whatever the name holds
// (separators, "..", NUL, thousands of characters) the file stays inside the icon folder, and the same
// name finds the same file in every run.

#include <filesystem>
#include <string>
#include <string_view>

namespace varunel::onlineconfig {

class LocalFileStorePath {
public:
    // The persistent data directory followed by "/OnlineConfig/".
    static std::string OnlineConfigRootPath();
    // OnlineConfigRootPath() followed by "/MultiAppRecommend/{0}"; "{0}" stands for an icon's file name.
    static std::string MultiAPPRecommend_IconPath();

    // The file name of the icon of app `appName`: "icon-" and 16 hexadecimal digits.
    static std::string IconFileName(std::string_view appName);
    // MultiAPPRecommend_IconPath() with IconFileName(appName) in place of "{0}".
    static std::filesystem::path IconFile(std::string_view appName);
    // The icon folder: MultiAPPRecommend_IconPath() with "{0}" left empty.
    static std::filesystem::path IconFolder();
};

}  // namespace varunel::onlineconfig
