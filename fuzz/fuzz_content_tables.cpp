// Arbitrary text as the language table and as the level data, and arbitrary texts and arguments through
// the placeholder formatter: the data the authors hand the game, read the way start-up reads it.
//
// Checked beyond "no crash": a table never holds a key twice, a text without braces formats to itself, and
// the level rows read from any text have unique, non-empty names.

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "engine/base/Log.h"
#include "levels/LevelData.h"
#include "services/lang/LangFormat.h"
#include "services/lang/LangTable.h"

namespace {

using namespace varunel;

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Log::SetEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    FuzzedDataProvider input(data, size);
    const std::string language = input.ConsumeBool() ? "cn" : "en";
    const std::string text = input.ConsumeRandomLengthString(4096);

    const LangDictionary table = ReadLangTable(text, language, "fuzz table");
    std::set<std::string> keys;
    for (const auto& [key, value] : table.entries()) Check(keys.insert(key).second);

    std::vector<std::string> args;
    const int count = input.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < count; ++i) args.push_back(input.ConsumeRandomLengthString(16));
    const std::string pattern = input.ConsumeRandomLengthString(256);
    const std::string formatted = FormatLangText(pattern, args, "fuzz");
    if (pattern.find('{') == std::string::npos && pattern.find('}') == std::string::npos) Check(formatted == pattern);

    std::set<std::string> names;
    for (const LevelConfig& row : ReadLevelData(text)) Check(!row.levelName.empty() && names.insert(row.levelName).second);
    return 0;
}
