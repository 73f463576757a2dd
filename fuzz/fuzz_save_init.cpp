// Arbitrary bytes as the stored copies of a few save files, read by SaveManager::Init and then used the way
// the game uses them; and arbitrary JSON read into records by the mapper.
//
// Checked beyond "no crash": every text handed to the back-end is a JSON object the next Init can read, and a
// record read from any JSON writes text that reads back to the same record.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "engine/base/Log.h"
#include "engine/json/JsonMapper.h"
#include "save/SaveManager.h"
#include "save/SettingData.h"
#include "tests/save/SaveRecords.h"
#include "tests/save/SaveTestSupport.h"

namespace {

using namespace varunel;
using varunel::testing::LevelResult;
using varunel::testing::MemorySave;
using varunel::testing::Profile;

const char* const kFiles[] = {"AllFileName", "Level", "actorMessage", "setting"};
const char* const kSuffixes[] = {"_First", "_Second", "_Third", "_Forth"};

void Require(bool condition) {
    if (!condition) std::abort();
}

// Every write must be a readable copy.
void CheckWrites(const MemorySave::Store& store) {
    for (const auto& [name, text] : store.copies) {
        const std::optional<Json> parsed = ParseJson(text);
        Require(parsed.has_value() && parsed->is_object());
    }
}

template <class T>
void CheckRecordRoundTrip(const Json& input) {
    T record{};
    JsonMapper::Read(input, record);
    std::string text;
    try {
        text = JsonMapper::ToText(record);
    } catch (const JsonWriteError&) {
        return;  // only invalid UTF-8 from a Json member could get here; the parser never makes it
    }
    const std::optional<T> back = JsonMapper::FromText<T>(text);
    Require(back.has_value());
    Require(JsonMapper::ToText(*back) == text);
}

void FuzzInit(FuzzedDataProvider& data) {
    auto store = std::make_shared<MemorySave::Store>();
    const bool listAll = data.ConsumeBool();
    for (const char* file : kFiles)
        for (const char* suffix : kSuffixes) {
            std::string text = data.ConsumeRandomLengthString(512);
            if (!text.empty()) store->copies[std::string(file) + suffix] = std::move(text);
        }
    if (listAll)  // an intact index, so the fuzzer's copies of the data files are always read
        store->copies["AllFileName_Forth"] =
            R"({"Level":null,"actorMessage":null,"setting":null,"TimeStamp_Irreplaceable":1e300})";

    double clock = 0;
    SaveManager::SetClock([&clock] { return clock += 1; });
    SaveManager::Init(std::make_unique<MemorySave>(store));
    store->copies.clear();

    (void)SaveManager::LoadObject<Profile>("actorMessage", "data");
    (void)SaveManager::LoadObject<LevelResult>("Level", "语文");
    (void)SaveManager::LoadObject<SettingData>("setting", "data");
    (void)SaveManager::Load("Level", "数学");
    for (const auto& [name, content] : SaveManager::AllFileMessage()) Require(content.is_object());

    try {
        SaveManager::SaveObject("actorMessage", "data", varunel::testing::SampleProfile());
        SaveManager::Save("Level", "语文", JsonMapper::ToText(LevelResult{4, true, 2}));
        SaveManager::ClearObject("setting", "data");
        SaveManager::Import("");
        SaveManager::DeleteFile("Level");
        SaveManager::DeleteFile("Level");
    } catch (const JsonWriteError&) {
        std::abort();  // every value in memory came from the parser or from records, so writing must succeed
    }
    CheckWrites(*store);
    SaveManager::Init(std::make_unique<MemorySave>(store));
    SaveManager::SetClock({});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const bool quiet = [] {
        Log::SetEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    FuzzedDataProvider data(bytes, size);
    if (data.ConsumeBool()) {
        FuzzInit(data);
    } else {
        const std::string text = data.ConsumeRemainingBytesAsString();
        if (const std::optional<Json> input = ParseJson(text)) {
            CheckRecordRoundTrip<Profile>(*input);
            CheckRecordRoundTrip<LevelResult>(*input);
            CheckRecordRoundTrip<SettingData>(*input);
            CheckRecordRoundTrip<std::vector<Profile>>(*input);
        }
    }
    return 0;
}
