#pragma once
// Shared by the text tests: the system fonts deps.sh installs, and a log recorder.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/text/FontFinder.h"
#include "engine/text/GlyphCache.h"

namespace varunel::text_testing {

// A cache over the real CJK and fallback fonts; fails the calling test when they are not installed.
inline std::unique_ptr<GlyphCache> MakeSystemCache(int pageSize = 1024, int maxPages = 4) {
    auto cjk = FindCjkFont();
    auto fallback = FindFallbackFont();
    EXPECT_TRUE(cjk.has_value()) << "no CJK font: run scripts/deps.sh";
    EXPECT_TRUE(fallback.has_value()) << "no fallback font: run scripts/deps.sh";
    if (!cjk) return nullptr;
    return std::make_unique<GlyphCache>(std::make_unique<FontSet>(*cjk, fallback), pageSize, maxPages);
}

class LogLines {
public:
    LogLines() {
        Log::SetEchoToStderr(false);
        id_ = Log::MessageReceived() += [this](const LogMessage& m) { lines.push_back(m); };
    }
    ~LogLines() {
        Log::MessageReceived() -= id_;
        Log::SetEchoToStderr(true);
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    int Count(LogKind kind, const std::string& part = "") const {
        int n = 0;
        for (const auto& m : lines) n += m.kind == kind && m.message.find(part) != std::string::npos;
        return n;
    }

    std::vector<LogMessage> lines;

private:
    CallbackId id_ = 0;
};

}  // namespace varunel::text_testing
