#include "save/SaveManager.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/base/Log.h"
#include "save/FileSavingMethod.h"
#include "save/PreferenceSaveMethod.h"
#include "save/SaveFormatHelpers.h"

namespace varunel {
namespace {

constexpr std::array<std::string_view, SaveManager::saveFileNumSuffixLength> kSuffixNames = {
    "_First", "_Second", "_Third", "_Forth"};

struct State {
    State() {
        // The log's listeners must outlive this state: its destructor waits for the writer, which may log.
        Log::MessageReceived();
        Log::UnhandledException();
    }
    ~State() {
        // Queued writes finish before the process ends.
        backEnd.reset();
    }

    std::unique_ptr<ISave> backEnd;
    std::vector<std::string> allFileName;
    SaveManager::FileMap allFileMessage;
    std::map<std::string, SaveFileNumSuffix, std::less<>> saveFileNumSuffixes;
    // Per logical file (and the index), the newest time stamp read at Init or written since.
    std::map<std::string, double, std::less<>> newestStamps;
    SaveManager::Clock clock;
};

State& S() {
    static State state;
    return state;
}

const std::string kAllFileName(SaveManager::allFileNameStr);
const std::string kGameData(SaveManager::gameData);
const std::string kTimeStamp(SaveManager::timeStamp_Irreplaceable);

// How far a stamp is put past the newest one of its file when the clock does not read later than that.
constexpr double kStampStep = 1.0;  // milliseconds

// The stamp of the copy of `file` about to be written: the clock, but always later than the newest stamp read
// or written for that file. A clock stepped back (a zone change, a time correction, a player setting it) would
// otherwise let an older copy win the next load, and equal readings would give the tie at the wrap from
// "_Forth" to "_First" to the older "_Forth".
double NextTimeStamp(const std::string& file) {
    const State& s = S();
    double stamp = s.clock ? s.clock() : Expand::GetTimeStamp(Expand::Now());
    const auto newest = s.newestStamps.find(file);
    if (newest != s.newestStamps.end()) stamp = std::max(stamp, newest->second + kStampStep);
    return stamp;
}

std::string CopyName(const std::string& file, SaveFileNumSuffix suffix) {
    std::string name = file;
    name += SuffixName(suffix);
    return name;
}

// Reads the copies of `name` from its registered suffix on and leaves the suffix at the copy taken. Nothing
// when no copy could be parsed. A copy counts as unreadable when it is not JSON, not an object, or has no
// time stamp member.
std::optional<Json> LoadFile(const std::string& name) {
    State& s = S();
    SaveFileNumSuffix& chosen = s.saveFileNumSuffixes[name];
    // Newest starts below every stamp, so clocks set before 1970-01-01 08:00 still order their copies.
    double newest = -std::numeric_limits<double>::infinity();
    int copiesWithText = 0;
    int unreadableCopies = 0;
    std::array<std::optional<Json>, SaveManager::saveFileNumSuffixLength> parsed;

    for (int k = static_cast<int>(chosen); k < SaveManager::saveFileNumSuffixLength; ++k) {
        const auto suffix = static_cast<SaveFileNumSuffix>(k);
        const std::string copy = CopyName(name, suffix);
        std::string text;
        try {
            text = s.backEnd->Load(copy);
        } catch (const std::exception& e) {
            Log::Error(copy + ": " + e.what());
            ++copiesWithText;
            ++unreadableCopies;
            continue;
        }
        if (text.empty()) continue;
        ++copiesWithText;
        std::optional<Json> value = ParseJson(text);
        if (!value || !value->is_object()) {
            ++unreadableCopies;
            continue;
        }
        const auto stamp = value->find(kTimeStamp);
        if (stamp == value->end()) {
            ++unreadableCopies;
            continue;
        }
        const double time = Expand::ToDouble(*stamp);
        parsed[static_cast<std::size_t>(k)] = std::move(value);
        if (time >= newest) {
            newest = time;
            chosen = suffix;
        }
    }

    if (copiesWithText > 0 && unreadableCopies == copiesWithText) {
        SaveManager::dataCrash.Invoke();
        Log::Error(name + "数据已经崩溃");
    } else if (unreadableCopies > 0) {
        SaveManager::usingOldFile.Invoke();
        Log::Info(name + "数据使用了旧数据");
    }
    std::optional<Json>& taken = parsed[static_cast<std::size_t>(chosen)];
    if (!taken) return std::nullopt;
    s.newestStamps[name] = newest;
    return std::move(taken);
}

std::vector<std::string> LoadAllFileName() {
    std::optional<Json> index = LoadFile(kAllFileName);
    std::vector<std::string> names;
    if (!index) return names;
    for (const auto& member : index->items()) names.push_back(member.key());
    SaveFileNumSuffix& suffix = S().saveFileNumSuffixes[kAllFileName];
    suffix = SetSaveEnumSuffixNext(suffix);
    return names;
}

void SaveFile(const std::string& file) {
    State& s = S();
    Json& content = s.allFileMessage[file];
    const double stamp = NextTimeStamp(file);
    content[kTimeStamp] = stamp;
    std::string text;
    try {
        text = WriteJson(content);
    } catch (const std::exception& e) {
        Log::Error(file + "文件保存数据出错" + e.what());
        throw;
    }
    SaveFileNumSuffix& suffix = s.saveFileNumSuffixes[file];
    s.backEnd->Save(CopyName(file, suffix), std::move(text));
    suffix = SetSaveEnumSuffixNext(suffix);
    s.newestStamps[file] = stamp;
}

void SaveAllFileName() {
    State& s = S();
    Json index = Json::object();
    for (const std::string& name : s.allFileName) index[name] = nullptr;
    const double stamp = NextTimeStamp(kAllFileName);
    index[kTimeStamp] = stamp;
    std::string text;
    try {
        text = WriteJson(index);
    } catch (const std::exception&) {
        Log::Error(kAllFileName + "文件保存数据错误");
        throw;
    }
    SaveFileNumSuffix& suffix = s.saveFileNumSuffixes[kAllFileName];
    s.backEnd->Save(CopyName(kAllFileName, suffix), std::move(text));
    suffix = SetSaveEnumSuffixNext(suffix);
    s.newestStamps[kAllFileName] = stamp;
}

bool Ready(std::string_view operation, const std::string& file) {
    if (S().backEnd) return true;
    Log::Error("SaveManager." + std::string(operation) + "(" + file + ") before Init; nothing done");
    return false;
}

}  // namespace

std::string_view SuffixName(SaveFileNumSuffix suffix) {
    const auto k = static_cast<std::size_t>(suffix);
    return k < kSuffixNames.size() ? kSuffixNames[k] : std::string_view();
}

SaveFileNumSuffix SetSaveEnumSuffixNext(SaveFileNumSuffix suffix) {
    return static_cast<SaveFileNumSuffix>((static_cast<int>(suffix) + 1) % SaveManager::saveFileNumSuffixLength);
}

void SaveManager::Init() {
    State& s = S();
    // The previous back-end finishes its queue before anything is read.
    s.backEnd.reset();
    if (savingMethod == SavingMethod::Preferences)
        Init(std::make_unique<PreferenceSaveMethod>());
    else
        Init(std::make_unique<FileSavingMethod>());
}

void SaveManager::Init(std::unique_ptr<ISave> backEnd) {
    State& s = S();
    s.backEnd.reset();
    s.allFileName.clear();
    s.allFileMessage.clear();
    s.saveFileNumSuffixes.clear();
    s.newestStamps.clear();
    s.backEnd = std::move(backEnd);

    s.saveFileNumSuffixes[kAllFileName] = SaveFileNumSuffix::First;
    s.allFileName = LoadAllFileName();
    for (const std::string& name : s.allFileName) {
        // The index's own stamp is no file; a file named like the index would clobber the index's suffix.
        if (name == kTimeStamp || name == kAllFileName) continue;
        s.saveFileNumSuffixes[name] = SaveFileNumSuffix::First;
        // A listed file without a readable copy stays present, empty; later saves to it go to "_First".
        s.allFileMessage[name] = LoadFile(name).value_or(Json::object());
    }
}

void SaveManager::SaveValue(const std::string& file, const std::string& key, Json value) {
    if (!Ready("Save", file)) return;
    State& s = S();
    const auto found = s.allFileMessage.find(file);
    if (found != s.allFileMessage.end()) {
        Json& content = found->second;
        const bool hadKey = content.contains(key);
        Json previous = std::exchange(content[key], std::move(value));
        try {
            SaveFile(file);
        } catch (...) {
            if (hadKey)
                content[key] = std::move(previous);
            else
                content.erase(key);
            throw;
        }
        return;
    }

    Json content = Json::object();
    content[key] = std::move(value);
    s.allFileMessage[file] = std::move(content);
    s.allFileName.push_back(file);
    try {
        SaveAllFileName();
    } catch (...) {
        s.allFileMessage.erase(file);
        s.allFileName.pop_back();
        throw;
    }
    s.saveFileNumSuffixes[file] = SaveFileNumSuffix::First;
    try {
        SaveFile(file);
    } catch (...) {
        // The index already lists the file, so keep it present and empty, as the next start would find it.
        s.allFileMessage[file].erase(key);
        throw;
    }
}

void SaveManager::Save(const std::string& file, const std::string& key, Json value) {
    SaveValue(file, key, std::move(value));
}

Json SaveManager::Load(const std::string& file, const std::string& key) {
    const FileMap& files = S().allFileMessage;
    const auto found = files.find(file);
    if (found == files.end()) return nullptr;
    const auto member = found->second.find(key);
    return member == found->second.end() ? Json(nullptr) : *member;
}

void SaveManager::ClearObject(const std::string& file, const std::string& key) { SaveValue(file, key, nullptr); }

void SaveManager::DeleteFile(const std::string& path) {
    if (!Ready("DeleteFile", path)) return;
    State& s = S();
    if (s.allFileMessage.find(path) == s.allFileMessage.end()) {
        Log::Info("存档中没有" + path + "文件");
        return;
    }
    s.allFileMessage.erase(path);
    std::erase(s.allFileName, path);
    s.saveFileNumSuffixes.erase(path);
    SaveAllFileName();
    for (int k = 0; k < saveFileNumSuffixLength; ++k) s.backEnd->Delete(CopyName(path, static_cast<SaveFileNumSuffix>(k)));
}

void SaveManager::Import(const std::string& /*path*/) {
    if (!Ready("Import", kGameData)) return;
    State& s = S();
    Json merged = Json::object();
    for (const auto& [name, content] : s.allFileMessage)
        for (const auto& member : content.items()) merged[member.key()] = member.value();
    std::string text;
    try {
        text = WriteJson(merged);
    } catch (const std::exception&) {
        Log::Error(kGameData + "导出出错");
        throw;
    }
    SaveFileNumSuffix& suffix = s.saveFileNumSuffixes.try_emplace(kGameData, SaveFileNumSuffix::First).first->second;
    s.backEnd->Save(CopyName(kGameData, suffix), text);
    suffix = SetSaveEnumSuffixNext(suffix);
    s.backEnd->Save("游戏数据", std::move(text));
}

bool SaveManager::HasFile(const std::string& file) {
    return S().allFileMessage.find(file) != S().allFileMessage.end();
}

const std::vector<std::string>& SaveManager::AllFileName() { return S().allFileName; }

const SaveManager::FileMap& SaveManager::AllFileMessage() { return S().allFileMessage; }

std::optional<SaveFileNumSuffix> SaveManager::NextSuffix(const std::string& file) {
    const auto& suffixes = S().saveFileNumSuffixes;
    const auto found = suffixes.find(file);
    if (found == suffixes.end()) return std::nullopt;
    return found->second;
}

ISave* SaveManager::BackEnd() { return S().backEnd.get(); }

void SaveManager::WaitForPendingWrites() {
    if (ISave* backEnd = S().backEnd.get()) backEnd->WaitForPendingWrites();
}

void SaveManager::SetClock(Clock clock) { S().clock = std::move(clock); }

std::optional<std::string> SaveManager::StoredText(const std::string& file, const std::string& key) {
    const FileMap& files = S().allFileMessage;
    const auto found = files.find(file);
    if (found == files.end()) return std::nullopt;
    const auto member = found->second.find(key);
    if (member == found->second.end() || member->is_null()) return std::nullopt;
    if (member->is_string()) return member->get<std::string>();
    return WriteJson(*member);  // a value stored with Save: its own text
}

void SaveManager::ReportRecordWriteFailure(const std::string& file, const JsonWriteError& error) {
    Log::Error(file + "文件保存数据出错" + error.what());
}

void SaveManager::ReportUnreadableRecord(const std::string& file, const std::string& key, const std::string& why) {
    Log::Error("SaveManager: the value under \"" + key + "\" of " + file + " cannot be read: " + why);
}

}  // namespace varunel
