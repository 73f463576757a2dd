#pragma once
// Crash capture: exceptions and failed assertions heard from the developer log, and the process-wide
// unhandled-exception event, kept as one record per distinct error (same reason and stack) with a count of
// its repeats. Each new record is reported once to the analytics service. Records live for the run only.
//
// The unhandled-exception event may come on any thread, so the records are touched only under `listLock`.

#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/base/Log.h"

namespace varunel::Korvane {

struct crash_struct {
    int count = 0;       // repeats after the first capture
    std::string type;    // "Exception", "Assert" or "UnHandled"; empty in the empty record
    std::string reason;  // the log message or the exception's message
    std::string stack;   // its stack trace

    crash_struct() = default;
    crash_struct(std::string type_, std::string reason_, std::string stack_)
        : type(std::move(type_)), reason(std::move(reason_)), stack(std::move(stack_)) {}
    bool operator==(const crash_struct&) const = default;
};

class CrashHandler {
public:
    // Every distinct error of this run in order of first capture; never shrinks. Read under `listLock`.
    static inline std::vector<crash_struct> crash;
    // Recursive, so an error raised while a report is being sent (the report runs under the lock) is kept.
    static inline std::recursive_mutex listLock;
    static inline int popIndex = 0;  // records already handed out by popCrash

    static void Init();
    // Listens to the log and the unhandled-exception event; calling it again replaces the listeners.
    static void RegisterHandler();

    // A log line: exceptions and assertions are captured, other kinds ignored.
    static void OnLogHandler(const std::string& condition, const std::string& stackTrace, LogKind type);
    // An exception nobody handled; `sender` is not read.
    static void OnUncaughtHandler(const void* sender, const LogMessage& e);
    // Raises the count of the record with this reason and stack, or adds a record and reports it.
    static void AddCrash(const std::string& type, const std::string& reason, const std::string& stack);
    // The next record not yet handed out, or the empty record when all have been.
    static crash_struct popCrash();

    // Drops the listeners and the records (tests).
    static void ResetForTest();

private:
    static inline Subscription logListener_;
    static inline Subscription unhandledListener_;
};

}  // namespace varunel::Korvane
