/*
 * Plays the anti-addiction kit with a window of its own. Register stores the handlers, Startup
 * opens the window or reports an error, and the window's callbacks lead through Deliver to the
 * message handler. window_ marks a verification in progress, so it is cleared before each result
 * goes out. ageLimit_ holds the last submitted age group until Logout sets it back to 0.
 */
#include "platform/anti/local/LocalAntiKit.h"

#include <ctime>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "platform/overlay/SdkLayer.h"

namespace varunel {

namespace {
constexpr const char* kTag = "local anti-addiction kit: ";

int Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 5 March 2026 gives 126, 2 and 5, which become
    // 20260305.
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}
}  // namespace

LocalAntiKit::LocalAntiKit(LocalAntiSettings settings) : settings_(std::move(settings)) {}

LocalAntiKit::~LocalAntiKit() {
    if (LocalVerifyWindow* shown = window_.Get()) {
        // The window's callbacks capture this kit, so they are dropped before the window is
        // destroyed.
        shown->Detach();
        if (!shown->gameObject().IsDestroying()) Destroy(&shown->gameObject());
    }
}

int LocalAntiKit::AgeLimitFor(const std::string& id, int today) {
    // This check also guarantees that the eight characters read below are digits, so std::stoi
    // cannot throw.
    if (!LocalVerifyWindow::LooksLikeIdNumber(id)) return 0;
    const int born = std::stoi(id.substr(6, 8));
    // Born 20080615, the difference on 20260614 is 179999, giving 17 and group 16; a day later it
    // is 180000, giving 18. A birth date still to come gives zero or less and ends in group 0.
    const int age = (today - born) / 10000;  // whole years: yyyymmdd differences count birthdays exactly
    if (age >= 18) return 18;
    if (age >= 16) return 16;
    if (age >= 8) return 8;
    return 0;
}

void LocalAntiKit::Register(const std::string& gameIdentifier, bool useTimeLimit, bool usePaymentLimit,
                            bool showSwitchAccount, MessageHandler onMessage, ExceptionHandler onException) {
    ++registrations_;
    onMessage_ = std::move(onMessage);
    onException_ = std::move(onException);
    Log::Info(std::string(kTag) + "registered '" + gameIdentifier + "' (play-time limit " + (useTimeLimit ? "on" : "off") +
              ", payment limit " + (usePaymentLimit ? "on" : "off") + ", switch account " +
              (showSwitchAccount ? "shown" : "hidden") + ")");
}

void LocalAntiKit::Startup(bool /*useStoreLogin*/, const std::string& userIdentifier) {
    ++startups_;
    Log::Info(std::string(kTag) + "started for " + userIdentifier);
    // Tested before the window, so with an error configured no verification is ever shown.
    if (!settings_.error.empty()) {
        if (onException_) onException_(settings_.error);
        return;
    }
    if (window_.Get() != nullptr) return;  // already asking
    GameObject* shown = SdkLayer::Show(kWindowPrefab);
    LocalVerifyWindow* window = shown != nullptr ? shown->GetComponent<LocalVerifyWindow>() : nullptr;
    // Covers a prefab that did not load and one that lacks the component; in the second case the
    // built object is destroyed so it does not stay on the layer.
    if (window == nullptr) {
        if (shown != nullptr) Destroy(shown);
        if (onException_) onException_("实名认证窗口无法打开");
        return;
    }
    window_ = window;
    window->Open([this](const std::string&, const std::string& id) { OnSubmitted(id); },
                 [this] {
                     // Cleared before Deliver because the handler of 9002 may call Startup at
                     // once, which returns early while window_ still finds a window.
                     window_.Reset();
                     Deliver(9002);
                 });
}

void LocalAntiKit::OnSubmitted(const std::string& id) {
    window_.Reset();
    // Stored before Deliver because the handler may ask for CurrentUserAgeLimit while it runs.
    ageLimit_ = AgeLimitFor(id, Today());
    Deliver(settings_.code);
}

void LocalAntiKit::Deliver(int code) {
    if (!onMessage_) return;
    Json extras = Json::object();
    extras["kit"] = "local";
    onMessage_(AntiKitMessage{code, extras.dump()});
}

void LocalAntiKit::EnterGame() { Log::Info(std::string(kTag) + "entered the game"); }

int LocalAntiKit::CurrentUserAgeLimit() { return ageLimit_; }

void LocalAntiKit::Logout() {
    ageLimit_ = 0;
    Log::Info(std::string(kTag) + "logged out");
}

void LocalAntiKit::LeaveGame() { Log::Info(std::string(kTag) + "left the game"); }

}  // namespace varunel
