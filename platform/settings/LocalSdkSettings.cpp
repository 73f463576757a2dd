/*
 * Builds the settings of the local SDKs in layers: struct defaults, then the members found in the
 * JSON file, then the fail-all request. ReadMember and Section report a value of the wrong kind
 * and leave the default, so one bad member does not spoil the rest. MakeEverythingFail comes last,
 * so it overrides whatever the file set.
 */
#include "platform/settings/LocalSdkSettings.h"

#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "engine/base/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Paths.h"
#include "engine/json/Json.h"

namespace varunel {

namespace {

// Shared by the whole process; it affects only settings read after it is set.
bool failAllSwitch = false;

// Reads `object[name]` into `out` when present and of the right kind; otherwise reports it and keeps `out`.
template <class T>
void ReadMember(const Json& object, const char* name, T& out, const std::string& where) {
    if (!object.contains(name)) return;
    const Json& value = object[name];
    bool fits = false;
    // The kinds differ in strictness: 5 fits both an int and a double member, while 5.5 fits only
    // the double.
    if constexpr (std::is_same_v<T, bool>) fits = value.is_boolean();
    else if constexpr (std::is_same_v<T, int>) fits = value.is_number_integer();
    else if constexpr (std::is_same_v<T, double>) fits = value.is_number();
    else fits = value.is_string();
    if (!fits) {
        Log::Error(where + ": \"" + name + "\" is " + JsonKindName(value) + ", which does not fit; kept the default");
        return;
    }
    out = value.get<T>();
}

const Json* Section(const Json& root, const char* name, const std::string& where) {
    if (!root.contains(name)) return nullptr;
    if (!root[name].is_object()) {
        Log::Error(where + ": \"" + name + "\" must be an object, not " + JsonKindName(root[name]));
        return nullptr;
    }
    // Points into root, so the result must not be used after root is gone.
    return &root[name];
}

}  // namespace

std::filesystem::path LocalSdkSettings::DefaultFile() { return Paths::PersistentDataPath() / "local_sdk.json"; }

LocalSdkSettings LocalSdkSettings::Read() {
    LocalSdkSettings settings = ReadFile(DefaultFile());
    // The request can only switch failing on; when it is absent, a failAll of true from the file
    // still holds.
    if (FailAllRequested()) settings.failAll = true;
    if (settings.failAll) settings.MakeEverythingFail();
    return settings;
}

LocalSdkSettings LocalSdkSettings::ReadFile(const std::filesystem::path& file) {
    LocalSdkSettings settings;
    std::string error;
    const std::optional<std::string> text = ReadWholeFile(file, &error);
    if (!text) {
        // No text and no error means there was nothing to read, which is normal and stays silent.
        if (!error.empty()) Log::Error(file.string() + ": " + error);
        return settings;
    }
    const std::optional<Json> root = ParseJson(*text, &error);
    if (!root || !root->is_object()) {
        // Text that parses but holds an array or a number, for example, is refused here too.
        Log::Error(file.string() + ": not a JSON object" + (error.empty() ? std::string() : " (" + error + ")"));
        return settings;
    }
    const std::string where = file.string();
    ReadMember(*root, "failAll", settings.failAll, where);
    if (const Json* ad = Section(*root, "ad", where)) {
        ReadMember(*ad, "videoFill", settings.ad.videoFill, where + " ad");
        ReadMember(*ad, "videoPlay", settings.ad.videoPlay, where + " ad");
        ReadMember(*ad, "videoSeconds", settings.ad.videoSeconds, where + " ad");
        ReadMember(*ad, "bannerFill", settings.ad.bannerFill, where + " ad");
        ReadMember(*ad, "interstitialFill", settings.ad.interstitialFill, where + " ad");
    }
    if (const Json* anti = Section(*root, "anti", where)) {
        ReadMember(*anti, "code", settings.anti.code, where + " anti");
        ReadMember(*anti, "error", settings.anti.error, where + " anti");
    }
    // Runs after the sections, so "videoFill": true beside "failAll": true still ends up false.
    // Read may run it a second time, which changes nothing further.
    if (settings.failAll) settings.MakeEverythingFail();
    return settings;
}

void LocalSdkSettings::SetFailAll(bool fail) { failAllSwitch = fail; }

bool LocalSdkSettings::FailAllRequested() {
    const char* env = std::getenv("VARUNEL_SDK_FAIL");
    // Unset, empty and "0" count as off; any other text counts as on, so even "false" requests
    // failure.
    return failAllSwitch || (env != nullptr && std::strcmp(env, "") != 0 && std::strcmp(env, "0") != 0);
}

void LocalSdkSettings::MakeEverythingFail() {
    failAll = true;
    ad.videoFill = false;
    ad.videoPlay = false;
    ad.bannerFill = false;
    ad.interstitialFill = false;
    // An error text from the file is kept, so a chosen message can be tested together with
    // failAll. A text must be set here because the kit fails only when it is not empty.
    if (anti.error.empty()) anti.error = "防沉迷服务暂时不可用（本地测试：全部失败）";
}

}  // namespace varunel
