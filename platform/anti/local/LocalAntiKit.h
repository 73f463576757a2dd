#pragma once
// The desktop's anti-addiction kit: starting it opens our own real-name verification window on the SDK
// layer. Submitting delivers the result code of LocalAntiSettings (500, "may play", unless set otherwise),
// closing the window delivers 9002; a configured error text is delivered instead of opening the window.
// Everything runs on the main thread, as the store kit's bridge delivers.

#include <string>

#include "engine/core/Handle.h"
#include "platform/anti/AntiAddictionKit.h"
#include "platform/anti/local/LocalVerifyWindow.h"
#include "platform/settings/LocalSdkSettings.h"

namespace varunel {

class LocalAntiKit final : public AntiAddictionKit {
public:
    static constexpr const char* kWindowPrefab = "prefabs/anti_verify.json";

    explicit LocalAntiKit(LocalAntiSettings settings = {});
    // Takes its window off the screen.
    ~LocalAntiKit() override;

    void Register(const std::string& gameIdentifier, bool useTimeLimit, bool usePaymentLimit, bool showSwitchAccount,
                  MessageHandler onMessage, ExceptionHandler onException) override;
    void Startup(bool useStoreLogin, const std::string& userIdentifier) override;
    void EnterGame() override;
    // 0 before a verification; then the age group of the identity number's birth date (8, 16 or 18).
    int CurrentUserAgeLimit() override;
    void Logout() override;
    void LeaveGame() override;

    LocalVerifyWindow* window() const { return window_.Get(); }
    int registrations() const { return registrations_; }
    int startups() const { return startups_; }

    // The age group of someone born on the identity number's date, on `today` (yyyymmdd).
    static int AgeLimitFor(const std::string& id, int today);

private:
    void OnSubmitted(const std::string& id);
    void Deliver(int code);

    const LocalAntiSettings settings_;
    MessageHandler onMessage_;
    ExceptionHandler onException_;
    Handle<LocalVerifyWindow> window_;
    int ageLimit_ = 0;
    int registrations_ = 0;
    int startups_ = 0;
};

}  // namespace varunel
