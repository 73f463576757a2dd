#pragma once
// The game's only persistence: every saved file held in memory as a JSON object of keyed values. Each logical
// file is kept as four rotating copies, each stamped with its time of writing; Init takes the newest copy that
// can be read, so a damaged copy costs at most the latest change. An index file ("AllFileName") lists the
// logical files. Init reads everything once; afterwards every change is written through at once (the whole
// changed file, to its next copy) and reads are served from memory.
//
// Copy format: one JSON object per copy, written by WriteJson (engine/json/JsonWriter.h); a data copy has one
// member per key plus "TimeStamp_Irreplaceable", the index copy one null member per logical file plus the
// time stamp. A value saved with SaveObject is a JSON string holding the record's JSON text. A copy's stamp is
// the local wall clock, but always later than the newest stamp read or written for its file, so a clock set
// back never makes an older copy the one loaded.
//
// Main thread only. Failures are logged; a serialisation failure on writing is logged and then thrown to the
// caller, with memory left as it was before the call.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/json/Json.h"
#include "engine/json/JsonMapper.h"
#include "engine/json/JsonWriter.h"
#include "save/ISave.h"

namespace varunel {

enum class SavingMethod { Preferences = 0, FileSaving = 1 };

// The four copies of a logical file. The copy's suffix text is SuffixName(): "_First" ... "_Forth"; the
// enumerators lose the leading underscore, which C++ reserves before a capital letter.
enum class SaveFileNumSuffix { First = 0, Second = 1, Third = 2, Forth = 3 };

std::string_view SuffixName(SaveFileNumSuffix suffix);
// (k + 1) mod 4: First -> Second -> Third -> Forth -> First.
SaveFileNumSuffix SetSaveEnumSuffixNext(SaveFileNumSuffix suffix);

class SaveManager {
public:
    using FileMap = nlohmann::ordered_map<std::string, Json>;
    // The time stamp of a copy being written.
    using Clock = std::function<double()>;

    static constexpr std::string_view allFileNameStr = "AllFileName";
    static constexpr std::string_view gameData = "GameData";
    static constexpr std::string_view timeStamp_Irreplaceable = "TimeStamp_Irreplaceable";
    static constexpr int saveFileNumSuffixLength = 4;

    // Which back-end Init creates.
    static inline SavingMethod savingMethod = SavingMethod::FileSaving;
    // Invoked when a file was loaded although some of its copies were unreadable.
    static inline VoidNullFunction usingOldFile;
    // Invoked when no copy of a file could be read.
    static inline VoidNullFunction dataCrash;

    // Once per scene start: replaces the back-end (the previous one's queued writes finish first, so nothing
    // half-written is read) and reads every file listed in the index into memory.
    static void Init();
    // Init over a given back-end instead of the one savingMethod names (tests, tools).
    static void Init(std::unique_ptr<ISave> backEnd);

    // Stores the record under `key` of `file` as a JSON string holding its JSON text; writes the file now
    // (and, for a new file, the index first).
    template <class T>
    static void SaveObject(const std::string& file, const std::string& key, const T& object_Save);
    // The record under `key` of `file`; nothing when the file or key is missing or holds null. Members missing
    // from the stored text keep T's defaults. Stored text that cannot be read as T logs an error and gives
    // nothing.
    template <class T>
    static std::optional<T> LoadObject(const std::string& file, const std::string& key);
    // Stores `value` unchanged. Save(file, key, Json(JsonMapper::ToText(record))) stores exactly what
    // SaveObject would.
    static void Save(const std::string& file, const std::string& key, Json value);
    // The value under `key` of `file` as stored; null when the file or key is missing.
    static Json Load(const std::string& file, const std::string& key);
    // The key stays, holding null.
    static void ClearObject(const std::string& file, const std::string& key);
    // Forgets the file, rewrites the index without it and deletes its four copies. A file that is not in
    // memory only logs "存档中没有" + path + "文件".
    static void DeleteFile(const std::string& path);
    // Writes every key of every file, merged (a later file wins a shared key), as "GameData" + its next suffix
    // and as "游戏数据". `path` is not used. The export is never read back.
    static void Import(const std::string& path);

    // Presence of a logical file: "actorMessage" present means a student profile exists.
    static bool HasFile(const std::string& file);
    // The loaded state, for presence tests, diagnostics and tests.
    static const std::vector<std::string>& AllFileName();
    static const FileMap& AllFileMessage();
    // The copy the next write of `file` goes to; nothing for a file not registered.
    static std::optional<SaveFileNumSuffix> NextSuffix(const std::string& file);
    static ISave* BackEnd();

    // Blocks until the back-end has stored everything handed to it (shutdown, tests).
    static void WaitForPendingWrites();
    // Replaces the time stamp source (tests); an empty function restores the local wall clock
    // (Expand::GetTimeStamp of Expand::Now()).
    static void SetClock(Clock clock);

private:
    static void SaveValue(const std::string& file, const std::string& key, Json value);
    static std::optional<std::string> StoredText(const std::string& file, const std::string& key);
    static void ReportRecordWriteFailure(const std::string& file, const JsonWriteError& error);
    static void ReportUnreadableRecord(const std::string& file, const std::string& key, const std::string& why);
};

// ---- templates ----

template <class T>
void SaveManager::SaveObject(const std::string& file, const std::string& key, const T& object_Save) {
    std::string text;
    try {
        text = JsonMapper::ToText(object_Save);
    } catch (const JsonWriteError& e) {
        ReportRecordWriteFailure(file, e);
        throw;
    }
    SaveValue(file, key, Json(std::move(text)));
}

template <class T>
std::optional<T> SaveManager::LoadObject(const std::string& file, const std::string& key) {
    const std::optional<std::string> text = StoredText(file, key);
    if (!text) return std::nullopt;
    std::string why;
    std::optional<T> value = JsonMapper::FromText<T>(*text, &why);
    if (!value) ReportUnreadableRecord(file, key, why);
    return value;
}

}  // namespace varunel
