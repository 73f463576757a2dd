#pragma once
// Test helper: records every log line while alive and mutes the stderr echo.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace varunel::testing {

class LogCapture {
public:
    LogCapture() {
        Log::SetEchoToStderr(false);
        listening_ = Log::MessageReceived() += [this](const LogMessage& m) { lines.push_back(m); };
    }
    ~LogCapture() {
        listening_.Reset();
        Log::SetEchoToStderr(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Lines of `kind`, or only those containing `part` when it is given.
    int Count(LogKind kind, const std::string& part = "") const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const LogMessage& m) {
            return m.kind == kind && m.message.find(part) != std::string::npos;
        }));
    }
    // True when some line of `kind` contains every one of `parts`.
    bool Has(LogKind kind, const std::vector<std::string>& parts) const {
        return std::any_of(lines.begin(), lines.end(), [&](const LogMessage& m) {
            return m.kind == kind && std::all_of(parts.begin(), parts.end(), [&](const std::string& p) {
                       return m.message.find(p) != std::string::npos;
                   });
        });
    }

    std::vector<LogMessage> lines;

private:
    Subscription listening_;
};

}  // namespace varunel::testing
