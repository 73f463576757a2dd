/*
 * Builds a message for each log line, echoes it to stderr if wanted and hands it to the listeners,
 * all through Emit. One mutex is held from the echo to the last listener, so lines from several
 * threads are delivered one at a time. Caught exceptions and the terminate handler's report go to
 * the UnhandledException listeners as well, after the MessageReceived ones.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "engine/base/StackTrace.h"

namespace varunel {
namespace {

std::recursive_mutex& LogMutex() {
    // Built on first use, so code running during static initialisation can already log.
    static std::recursive_mutex m;
    return m;
}

std::atomic<bool> echoToStderr{true};

void Emit(LogKind kind, std::string_view text, bool unhandled) {
    LogMessage msg;
    msg.message = std::string(text);
    msg.kind = kind;
    if (kind != LogKind::Log && kind != LogKind::Warning) msg.stackTrace = CaptureStackTrace(1);  // from the Log entry point out

    // Recursive because a listener may log in turn; that inner line reaches all its listeners
    // before the outer one goes on. The stack trace is taken before the lock, so other threads do
    // not wait for it.
    std::lock_guard lock(LogMutex());
    if (echoToStderr) std::fprintf(stderr, "[%s] %s\n", ToString(kind), msg.message.c_str());
    Log::MessageReceived().Invoke(msg);
    if (unhandled) Log::UnhandledException().Invoke(msg);
}

}  // namespace

const char* ToString(LogKind kind) {
    switch (kind) {
        case LogKind::Log: return "log";
        case LogKind::Warning: return "warning";
        case LogKind::Error: return "error";
        case LogKind::Assertion: return "assertion";
        case LogKind::Exception: return "exception";
    }
    // Reached only by a value outside the enum.
    return "log";
}

void Log::Info(std::string_view message) { Emit(LogKind::Log, message, false); }
void Log::Warning(std::string_view message) { Emit(LogKind::Warning, message, false); }
void Log::Error(std::string_view message) { Emit(LogKind::Error, message, false); }
void Log::Assertion(std::string_view message) { Emit(LogKind::Assertion, message, false); }

void Log::Exception(const std::exception& e, std::string_view where) {
    std::string text(where);
    text += ": ";
    text += e.what();
    Emit(LogKind::Exception, text, true);
}

void Log::UnknownException(std::string_view where) {
    std::string text(where);
    text += ": unknown exception";
    Emit(LogKind::Exception, text, true);
}

Callback<const LogMessage&>& Log::MessageReceived() {
    static Callback<const LogMessage&> cb;
    return cb;
}

Callback<const LogMessage&>& Log::UnhandledException() {
    static Callback<const LogMessage&> cb;
    return cb;
}

void Log::SetEchoToStderr(bool echo) { echoToStderr = echo; }

void Log::InstallTerminateHandler() {
    std::set_terminate([] {
        std::string what = "std::terminate";
        // Null when terminate was called without an exception in flight; the text then stays as it
        // is.
        if (auto current = std::current_exception()) {
            try {
                // Rethrowing is how the handler gets at the exception's type and its what().
                std::rethrow_exception(current);
            } catch (const std::exception& e) {
                what += ": ";
                what += e.what();
            } catch (...) {
                what += ": unknown exception";
            }
        }
        Emit(LogKind::Exception, what, true);
        // A terminate handler must not return.
        std::abort();
    });
}

}  // namespace varunel
