#pragma once
// The anti-addiction kit of the "Tap" store as the game uses it: register with the game's identifier and
// two handlers, start it for a user (it opens its own real-name verification window), enter and leave the
// game, the user's age limit, log out. Results arrive as messages with an integer code, errors as a text,
// both on the main thread. The phone build wraps the store's kit; the desktop has a local one of ours.

#include <functional>
#include <memory>
#include <string>

namespace varunel {

struct AntiKitMessage {
    int code = 0;
    std::string extras;  // further fields of the kit's message, as JSON text; the game does not read them
};

class AntiAddictionKit {
public:
    using MessageHandler = std::function<void(const AntiKitMessage&)>;
    using ExceptionHandler = std::function<void(const std::string& error)>;

    virtual ~AntiAddictionKit() = default;

    virtual void Register(const std::string& gameIdentifier, bool useTimeLimit, bool usePaymentLimit,
                          bool showSwitchAccount, MessageHandler onMessage, ExceptionHandler onException) = 0;
    virtual void Startup(bool useStoreLogin, const std::string& userIdentifier) = 0;
    virtual void EnterGame() = 0;
    virtual int CurrentUserAgeLimit() = 0;
    virtual void Logout() = 0;
    virtual void LeaveGame() = 0;
};

// The kit of this build: on the desktop the local one (platform/anti/local).
std::unique_ptr<AntiAddictionKit> MakeAntiAddictionKit();

}  // namespace varunel
