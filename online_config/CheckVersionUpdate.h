#pragma once
// The version check: compares the running app's version with the latest and the minimum version the
// version document gives for this platform, and when a newer one exists opens the update panel with the
// texts of every newer version (without a way to dismiss it below the minimum). The manager makes the
// checker but never starts it; Init with the version document's text (OnlineDocuments.h) runs the check.

#include <string>

#include "online_config/data/OnlineDocuments.h"

namespace varunel::onlineconfig {

class CheckVersionUpdate {
public:
    using OnlineVersionInfo = onlineconfig::OnlineVersionInfo;

    CheckVersionUpdate();

    std::string OnlineVersionData;
    OnlineVersionInfo OnlineVersionInfos;
    // A local copy's resource path; nothing reads it.
    std::string onlineVersionDataPath = "OnlineData/PropertiesYourself_OnlineVersionData";
    // The running app's version text (the platform's, unless a test sets another).
    std::string localVersionText;

    // Stores the text, parses it, and checks when the parse went through.
    void Init(const std::string& onlineVersionText);
    // Builds OnlineVersionInfos; false (with one error line naming what was wrong) when the document stops
    // being readable, the maps read so far kept.
    bool ParseOnlineData();
    // Opens the update panel when this platform's latest version is newer than the running one.
    void CheckVersion();
    // The texts of the versions newer than `localVersion` in the local language, one per line.
    std::string GetUpdateTexts(int localVersion) const;
};

}  // namespace varunel::onlineconfig
