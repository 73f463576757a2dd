/*
 * Loads the normal and easy banks and finds a library by level name; Index has to follow each
 * Load, because the maps hold pointers into the vectors that Load replaces.
 */
#include "exam/QuestionBanks.h"

#include "engine/base/Log.h"

namespace varunel {
namespace {

std::vector<TimuLib> LoadOne(const std::filesystem::path& assetsRoot, const std::string& file, bool& ok) {
    TimuBankLoad bank = LoadTimuBank(assetsRoot / file, assetsRoot, file);
    if (!bank.ok()) {
        Log::Error(bank.error);
        ok = false;
    }
    // A member is not moved on return by itself, so the move saves copying the vector; after a
    // fault it is empty.
    return std::move(bank.libs);
}

}  // namespace

bool QuestionBanks::Load(const std::filesystem::path& assetsRoot, const std::string& normalFile,
                         const std::string& easyFile) {
    normalFile_ = normalFile;
    easyFile_ = easyFile;
    bool ok = true;
    timuLib = LoadOne(assetsRoot, normalFile, ok);
    // Runs even if the first bank failed, and LoadOne only ever lowers ok.
    timuLibEasy = LoadOne(assetsRoot, easyFile, ok);
    return ok;
}

bool QuestionBanks::Index() {
    const bool normalOk = IndexTimuLibs(timuLib, timuDic, normalFile_);
    const bool easyOk = IndexTimuLibs(timuLibEasy, timuDicEasy, easyFile_);
    return normalOk && easyOk;
}

const TimuList* QuestionBanks::LibraryFor(const std::string& levelName, bool isChildMode) const {
    const TimuDic& dic = isChildMode ? timuDicEasy : timuDic;
    auto it = dic.find(levelName);
    return it == dic.end() ? nullptr : it->second;
}

}  // namespace varunel
