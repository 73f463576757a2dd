#pragma once
// The developer log: every failure the game survives ends up here, and listeners (crash capture, tests)
// hear every line through `Log::MessageReceived()`.

#include <exception>
#include <string>
#include <string_view>

#include "engine/base/Callback.h"

namespace varunel {

enum class LogKind { Log, Warning, Error, Assertion, Exception };

const char* ToString(LogKind kind);

struct LogMessage {
    std::string message;
    std::string stackTrace;  // filled for errors, assertions and exceptions
    LogKind kind = LogKind::Log;
};

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    // A broken invariant that the game survives; logged, never aborts.
    static void Assertion(std::string_view message);
    // An exception that was caught by a guard; `where` names the callback it escaped from.
    static void Exception(const std::exception& e, std::string_view where);
    static void UnknownException(std::string_view where);

    // Every log line, on the thread that wrote it.
    static Callback<const LogMessage&>& MessageReceived();
    // Exceptions that escaped a callback, and a `std::terminate` about to end the process.
    static Callback<const LogMessage&>& UnhandledException();

    // Lines also go to stderr unless muted (tests mute them and listen instead).
    static void SetEchoToStderr(bool echo);
    // Installs the std::terminate handler that reports through UnhandledException before aborting.
    static void InstallTerminateHandler();
};

// Runs `fn`; an exception escaping it becomes an exception log line and an UnhandledException event,
// and the caller carries on. Returns false when `fn` threw.
template <class F>
bool Guarded(std::string_view where, F&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        Log::Exception(e, where);
    } catch (...) {
        Log::UnknownException(where);
    }
    return false;
}

}  // namespace varunel
