#pragma once
// Shared by the text tests: the system fonts deps.sh installs, and a log recorder.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "tests/engine/core/LogCapture.h"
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

using LogLines = varunel::testing::LogCapture;

}  // namespace varunel::text_testing
