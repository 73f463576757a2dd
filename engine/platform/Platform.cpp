/*
 * Forwards the game's platform calls to the backend of the current engine, looked up anew on each
 * call, so a change of engine takes effect at once. The clipboard, address and screenshot calls go
 * through CurrentBackend, which logs and returns null without an engine; they then do nothing or
 * return an empty or false result. The identity calls need no engine.
 */
#include "engine/platform/Platform.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/DeviceId.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace varunel {

namespace {

Backend* CurrentBackend(std::string_view what) {
    if (Engine* engine = Engine::Current()) return &engine->backend();
    Log::Error("Platform: cannot " + std::string(what) + " without a running engine");
    return nullptr;
}

}  // namespace

const char* ToString(PlatformKind kind) {
    switch (kind) {
        case PlatformKind::LinuxDesktop: return "LinuxDesktop";
        case PlatformKind::WindowsDesktop: return "WindowsDesktop";
        case PlatformKind::MacDesktop: return "MacDesktop";
        case PlatformKind::Android: return "Android";
        case PlatformKind::IOS: return "IOS";
        case PlatformKind::Headless: return "Headless";
    }
    return "?";
}

PlatformKind Platform::kind() {
    // The backend's name is asked at run time and goes before the operating system, which is fixed
    // when compiling. A backend of another name, \"offscreen\" for instance, falls through to the
    // system below.
    if (Engine* engine = Engine::Current(); engine != nullptr && engine->backend().name() == "headless") {
        return PlatformKind::Headless;
    }
#if defined(__ANDROID__)
    return PlatformKind::Android;
#elif defined(__APPLE__)
#if TARGET_OS_IPHONE
    // __APPLE__ is defined for phones and Macs alike, and TARGET_OS_IPHONE from
    // TargetConditionals.h tells them apart. Without that include the macro would count as 0 and a
    // phone build would report MacDesktop.
    return PlatformKind::IOS;
#else
    return PlatformKind::MacDesktop;
#endif
#elif defined(_WIN32)
    return PlatformKind::WindowsDesktop;
#else
    return PlatformKind::LinuxDesktop;
#endif
}

void Platform::SetClipboardText(std::string_view text) {
    if (Backend* b = CurrentBackend("write the clipboard")) b->SetClipboardText(text);
}

std::string Platform::clipboardText() {
    Backend* b = CurrentBackend("read the clipboard");
    return b != nullptr ? b->clipboardText() : std::string();
}

bool Platform::OpenUrl(std::string_view url) {
    Backend* b = CurrentBackend("open an address");
    return b != nullptr && b->OpenUrl(url);
}

bool Platform::CaptureScreenshot(const std::string& path) {
    Backend* b = CurrentBackend("capture the screen");
    return b != nullptr && b->CaptureScreenshot(path);
}

const std::string& Platform::deviceId() { return DeviceId::Get(); }
std::string_view Platform::appVersion() { return AppInfo::version(); }
std::string_view Platform::productName() { return AppInfo::productName(); }
std::string_view Platform::packageId() { return AppInfo::packageId(); }

}  // namespace varunel
