#pragma once
// Shared by the exam paper's scene tests: a saved student, a library of chosen questions put in place of
// a subject's, and the paper entered the way the introduction's play button enters it.

#include <memory>
#include <string>
#include <vector>

#include "MainSceneSupport.h"
#include "exam/paper/CoutDownUI.h"
#include "exam/paper/ExaminationPanel.h"
#include "levels/LevelItem.h"
#include "levels/LevelSystem.h"
#include "profile/ActorMessage.h"

namespace varunel::main_testing {

inline constexpr const char* kPaper = "Canvas/ExaminationPanel";
inline constexpr const char* kSheet = "Canvas/ExaminationPanel/Sheet/Paper/Viewport/Content";

class PaperScene : public MainScene {
protected:
    // Launches past the logo with a saved student (easy mode when `easy`).
    void LaunchWithStudent(bool easy = false) {
        Launch();
        Frames(1);
        ActorMessage student;
        student.name = "林小雨";
        student.selectedLevelName = {"物理", "历史", "地理"};
        student.isChildMode = easy;
        student.useType = 1;
        SaveManager::SaveObject(kActorMessageFile, kActorMessageKey, student);
    }
    // A question whose stem, options and figure carry `tag`, so a test can tell which one it got.
    static std::shared_ptr<Timu> MakeQuestion(const std::string& tag, const std::string& figure = {}) {
        auto q = std::make_shared<Timu>();
        q->tiganParts = {{"'" + tag + " 的题干'", ""}};
        if (!figure.empty()) q->tiganParts.push_back({"", figure});
        q->rightStr = tag + "对";
        q->errorStr = {tag + "错\n一", tag + "错二", tag + "错三"};
        return q;
    }
    // Puts `questions` in place of the library of `subject` in the normal (or easy) bank.
    void UseLibrary(const std::string& subject, TimuList questions, bool easy = false) {
        auto& libs = easy ? manager().banks.timuLibEasy : manager().banks.timuLib;
        std::erase_if(libs, [&](const TimuLib& lib) { return lib.name == subject; });
        libs.push_back({subject, std::move(questions)});
        ASSERT_TRUE(manager().banks.Index());
    }
    TimuList Tagged(int n, const std::string& prefix) {
        TimuList list;
        for (int i = 0; i < n; ++i) list.push_back(MakeQuestion(prefix + std::to_string(i)));
        return list;
    }
    LevelItem& Level(const std::string& name) { return *manager().levelSystem->GetItemByName(name); }
    // The play button's call, then the countdown waited out.
    void EnterPaper(const std::string& subject = "物理") {
        manager().EnterLevel(Level(subject));
        Play("wait 4.2\n");  // the countdown, then the sheet's rise
    }
    ExaminationPanel& paper() { return Component<ExaminationPanel>(kPaper); }
    Timu& ShownQuestion() { return *paper().timus[static_cast<std::size_t>(paper().page)]; }
    // The option position of the right answer on the page shown.
    int RightPosition() {
        const std::vector<int>& order = ShownQuestion().order;
        return static_cast<int>(std::find(order.begin(), order.end(), 0) - order.begin());
    }
    void Tick(int position) { Play(std::string("click ") + kSheet + "/Options/Option" + std::to_string(position) + "\nframes 1\n"); }
    void Next() { Play("click Canvas/ExaminationPanel/Nav/Down\nwait 0.7\n"); }
    void HandIn() { Play("click Canvas/ExaminationPanel/Nav/HandIn\nframes 1\n"); }
    std::vector<int> StoredCheatCounts() {
        return SaveManager::LoadObject<std::vector<int>>("cheatCount", "data").value_or(std::vector<int>{});
    }
};

}  // namespace varunel::main_testing
