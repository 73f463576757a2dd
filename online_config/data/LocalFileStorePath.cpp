/*
 * Builds the icon cache paths in layers: the root folder, a pattern with a "{0}" slot, then the
 * hashed file name put in that slot. IconFile and IconFolder share the pattern, so they always
 * agree on the folder.
 */
#include "online_config/data/LocalFileStorePath.h"

#include <cstdint>
#include <cstdio>

#include "engine/io/Paths.h"

namespace varunel::onlineconfig {

namespace {

std::string WithName(const std::string& pattern, std::string_view name) {
    std::string path = pattern;
    const std::size_t at = path.find("{0}");
    if (at != std::string::npos) path.replace(at, 3, name);
    return path;
}

}  // namespace

std::string LocalFileStorePath::OnlineConfigRootPath() {
    return Paths::PersistentDataPath().string() + "/OnlineConfig/";
}

std::string LocalFileStorePath::MultiAPPRecommend_IconPath() {
    // The root already ends in a slash, so the pattern holds "//"; lexically_normal in IconFile
    // and IconFolder folds it into one.
    return OnlineConfigRootPath() + "/MultiAppRecommend/{0}";
}

std::string LocalFileStorePath::IconFileName(std::string_view appName) {
    // 64-bit FNV-1a over the bytes: stable across runs and builds, no characters of the name survive.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : appName) {
        // Where char is signed, a byte above 127 would sign-extend and change the upper bits,
        // giving other file names than on platforms where it is unsigned.
        hash ^= static_cast<unsigned char>(c);
        // Overflow wraps modulo 2^64, which is defined for unsigned types and is part of the hash.
        hash *= 1099511628211ull;
    }
    char text[24];
    // Zero padding keeps the length fixed: 5 characters, 16 digits and the terminator take 22 of
    // the 24 bytes.
    std::snprintf(text, sizeof text, "icon-%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::filesystem::path LocalFileStorePath::IconFile(std::string_view appName) {
    return std::filesystem::path(WithName(MultiAPPRecommend_IconPath(), IconFileName(appName))).lexically_normal();
}

std::filesystem::path LocalFileStorePath::IconFolder() {
    return std::filesystem::path(WithName(MultiAPPRecommend_IconPath(), "")).lexically_normal();
}

}  // namespace varunel::onlineconfig
