#pragma once
// How the desktop's stand-ins for the outside SDKs behave, so every path the game has for them (no video,
// a failed play, a kit error) can be played and tested here. Read from "local_sdk.json" in the data
// directory when an SDK starts; a missing file means everything works. The environment variable
// VARUNEL_SDK_FAIL=1 (or --sdk-fail) makes every local SDK fail, whatever the file says.
//
//   {"failAll": false,
//    "ad":   {"videoFill": true, "videoPlay": true, "videoSeconds": 5, "bannerFill": true, "interstitialFill": true},
//    "anti": {"code": 500, "error": ""}}

#include <filesystem>
#include <string>

namespace varunel {

struct LocalAdSettings {
    bool videoFill = true;         // a rewarded video gets loaded (false: never ready)
    bool videoPlay = true;         // a shown video plays (false: a play failure and no close)
    double videoSeconds = 5;       // the countdown of a video or an interstitial, in real seconds
    bool bannerFill = true;        // the banner loads (false: a load failure, nothing shown)
    bool interstitialFill = true;  // an interstitial gets loaded
};

struct LocalAntiSettings {
    int code = 500;      // the result a submitted verification delivers
    std::string error;   // when set, starting the kit delivers this error text instead of opening its window
};

struct LocalSdkSettings {
    bool failAll = false;
    LocalAdSettings ad;
    LocalAntiSettings anti;

    // "local_sdk.json" in the data directory, then the fail-all switch. A file that is not a JSON object of
    // these members is reported once, naming the file and the member, and the defaults hold for the rest.
    static LocalSdkSettings Read();
    static LocalSdkSettings ReadFile(const std::filesystem::path& file);
    static std::filesystem::path DefaultFile();
    // The developer switch (--sdk-fail); the environment variable sets it too.
    static void SetFailAll(bool fail);
    static bool FailAllRequested();

    // Every local SDK failing: no fill, failed plays, and the kit's error.
    void MakeEverythingFail();
};

}  // namespace varunel
