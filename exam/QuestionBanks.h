#pragma once
// The two banks as the game manager holds them: the libraries as delivered and their indexes by subject.
// Start-up loads both files, then indexes the normal bank and the easy bank, in that order.

#include <filesystem>
#include <string>

#include "exam/TimuBank.h"

namespace varunel {

struct QuestionBanks {
    std::vector<TimuLib> timuLib;      // the normal bank
    std::vector<TimuLib> timuLibEasy;  // the easy bank, for students in easy mode
    TimuDic timuDic;
    TimuDic timuDicEasy;
    int tiCount = 5;  // questions on one paper

    // Reads both bank files (asset paths such as "data/banks/normal.json") under `assetsRoot`. A bank that
    // fails is logged with its one message and left empty; the other still loads. True when both loaded.
    bool Load(const std::filesystem::path& assetsRoot, const std::string& normalFile, const std::string& easyFile);
    // Rebuilds both indexes from the libraries (the start-up indexing steps). False when a name repeats.
    bool Index();
    // The library a paper for `levelName` draws from: the easy bank in easy mode, else the normal one.
    // Null when the bank has no library of that name (no paper can be set).
    const TimuList* LibraryFor(const std::string& levelName, bool isChildMode) const;

private:
    std::string normalFile_ = "normal bank";
    std::string easyFile_ = "easy bank";
};

}  // namespace varunel
