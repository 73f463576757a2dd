#include "platform/analytics/CrashHandler.h"

#include "platform/analytics/AppLogger.h"

namespace varunel::Korvane {

namespace {
// The engine announces an exception that escaped a callback twice: as an exception log line and, with the
// same message object, as an unhandled exception. The second announcement of one occurrence is not a
// repeat, so it is not counted again.
thread_local const LogMessage* lastLoggedException = nullptr;

std::string ReportText(const std::string& reason, const std::string& stack) {
    return reason + "\n" + stack + "\nBinary Image:\n";
}
}  // namespace

void CrashHandler::Init() { RegisterHandler(); }

void CrashHandler::RegisterHandler() {
    unhandledListener_ = Log::UnhandledException() += [](const LogMessage& e) {
        if (&e == lastLoggedException) {
            lastLoggedException = nullptr;
            return;
        }
        OnUncaughtHandler(nullptr, e);
    };
    logListener_ = Log::MessageReceived() += [](const LogMessage& m) {
        lastLoggedException = m.kind == LogKind::Exception ? &m : nullptr;
        OnLogHandler(m.message, m.stackTrace, m.kind);
    };
}

void CrashHandler::OnLogHandler(const std::string& condition, const std::string& stackTrace, LogKind type) {
    if (type == LogKind::Exception) AddCrash("Exception", condition, stackTrace);
    else if (type == LogKind::Assertion) AddCrash("Assert", condition, stackTrace);
}

void CrashHandler::OnUncaughtHandler(const void* /*sender*/, const LogMessage& e) {
    AddCrash("UnHandled", e.message, e.stackTrace);
}

void CrashHandler::AddCrash(const std::string& type, const std::string& reason, const std::string& stack) {
    std::lock_guard guard(listLock);
    for (crash_struct& record : crash) {
        if (record.reason == reason && record.stack == stack) {
            ++record.count;
            return;
        }
    }
    crash.emplace_back(type, reason, stack);
    AppLogger::onError(type, ReportText(reason, stack));
}

crash_struct CrashHandler::popCrash() {
    std::lock_guard guard(listLock);
    if (popIndex < static_cast<int>(crash.size())) return crash[static_cast<std::size_t>(popIndex++)];
    return {};
}

void CrashHandler::ResetForTest() {
    logListener_.Reset();
    unhandledListener_.Reset();
    std::lock_guard guard(listLock);
    crash.clear();
    popIndex = 0;
}

}  // namespace varunel::Korvane
