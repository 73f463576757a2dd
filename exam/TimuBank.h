#pragma once
// Loading the question banks from their data files and indexing them by subject.

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "exam/Timu.h"

namespace varunel {

// A bank indexed by library name. The lists are the very lists held by the libraries (nothing is copied), so the
// index is valid while the bank it was built from lives and is not resized.
using TimuDic = std::unordered_map<std::string, TimuList*>;

struct TimuBankLoad {
    std::vector<TimuLib> libs;
    std::string error;  // empty on success; otherwise one message naming the file, and the library where known
    bool ok() const { return error.empty(); }
};

// Reads a bank file: a JSON array of libraries {name, timuList: [{tiganParts: [{str, image}], rightStr, errorStr,
// explanation?}]}. Any fault (invalid JSON, a member of the wrong kind, a question without a stem or with fewer
// than three wrong answers, a figure missing under `assetsRoot`, a library name repeated) stops the load with one
// message; `display` names the file in that message (e.g. "data/banks/normal.json").
TimuBankLoad LoadTimuBank(const std::filesystem::path& file, const std::filesystem::path& assetsRoot,
                          const std::string& display);
// The same from text already read; used by the file form and by tests.
TimuBankLoad ParseTimuBank(const std::string& text, const std::filesystem::path& assetsRoot, const std::string& display);

// Start-up indexing: `dic` becomes a new map of each library's name to its list, in list order. A repeated name
// makes indexing fail: the error is logged naming `display` and the library, and false is returned.
bool IndexTimuLibs(std::vector<TimuLib>& libs, TimuDic& dic, const std::string& display);

}  // namespace varunel
