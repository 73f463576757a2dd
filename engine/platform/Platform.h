#pragma once
// The game's view of the platform it runs on: what kind it is, and the system services of the current
// engine's backend (clipboard, opening addresses, screen capture), plus the install's device id and the
// app's build identity. Without a current engine the services log an error and do nothing.

#include <string>
#include <string_view>

namespace varunel {

enum class PlatformKind { LinuxDesktop, WindowsDesktop, MacDesktop, Android, IOS, Headless };

const char* ToString(PlatformKind kind);

class Platform {
public:
    // Headless while the current engine runs on the headless backend (tests, batch runs); otherwise the
    // operating system this build is for.
    static PlatformKind kind();

    // ---- system services of the current backend
    static void SetClipboardText(std::string_view text);
    static std::string clipboardText();
    // http and https addresses only (backends refuse anything else); false when nothing was opened.
    static bool OpenUrl(std::string_view url);
    // Writes the last presented frame as a PNG file; false when it could not.
    static bool CaptureScreenshot(const std::string& path);

    // ---- identity (see DeviceId and AppInfo)
    static const std::string& deviceId();
    static std::string_view appVersion();
    static std::string_view productName();
    static std::string_view packageId();
};

}  // namespace varunel
