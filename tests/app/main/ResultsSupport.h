#pragma once
// Shared by the results screen tests: a student who has handed in all six papers, written into the save
// data of a running main scene the way the hub and the paper would have left it (profile, best results,
// the papers as answered), so the results can be opened at once.

#include <map>
#include <string>
#include <vector>

#include "exam/PaperReview.h"
#include "game/GameManager.h"
#include "levels/LevelItem.h"
#include "levels/LevelSystem.h"
#include "profile/ActorMessage.h"
#include "save/SaveManager.h"

namespace varunel::main_testing {

struct FinishedStudent {
    std::string name = "林小雨";
    std::vector<std::string> electives = {"物理", "化学", "地理"};
    // Right answers per subject (of 5); the first that many questions are answered right, one of the others
    // is left unanswered and the rest are answered wrong.
    std::map<std::string, int> rights = {{"语文", 5}, {"数学", 4}, {"外语", 3}, {"物理", 5}, {"化学", 2}, {"地理", 4}};
    bool isChildMode = false;
};

inline std::vector<std::string> SubjectsOf(const FinishedStudent& student) {
    std::vector<std::string> subjects = {"语文", "数学", "外语"};
    subjects.insert(subjects.end(), student.electives.begin(), student.electives.end());
    return subjects;
}

// The option order shown for question q of a paper: the right option (value 0) at position q mod 4.
inline std::vector<int> ShownOrder(int q) {
    std::vector<int> order = {1, 2, 3};
    order.insert(order.begin() + (q % 4), 0);
    return order;
}

inline void WriteFinishedStudent(GameManager& manager, const FinishedStudent& student) {
    ActorMessage profile;
    profile.name = student.name;
    profile.selectedLevelName = student.electives;
    profile.isChildMode = student.isChildMode;
    profile.useType = 1;
    SaveManager::SaveObject(kActorMessageFile, kActorMessageKey, profile);
    for (const std::string& subject : SubjectsOf(student)) {
        const TimuList* library = manager.banks.LibraryFor(subject, false);
        if (library == nullptr || library->size() < 5) throw std::runtime_error("no bank for " + subject);
        const int right = student.rights.at(subject);
        TimuList paper(library->begin(), library->begin() + 5);
        for (int q = 0; q < 5; ++q) {
            Timu& timu = *paper[static_cast<std::size_t>(q)];
            timu.order = ShownOrder(q);
            const int rightPosition = q % 4;
            timu.select = q < right ? rightPosition : (q == right ? -1 : (rightPosition + 1) % 4);
        }
        PaperReview::RecordPaper(subject, paper);
        manager.levelSystem->GetItemByName(subject)->LevelEnd(true, right);
    }
}

}  // namespace varunel::main_testing
