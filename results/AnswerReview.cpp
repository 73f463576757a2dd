/*
 * Shows the stored last paper of one subject at a time as a scrolling list of question rows.
 * Opening the panel stores the subject list and labels the tabs; tabs and arrow keys then all go
 * through ShowSubject, which recolours the tabs, discards the old rows, reads the paper and builds
 * new rows from a hidden template. The layout is rebuilt before the list is scrolled to its top.
 * Scene parts are looked up before use, and absent ones are mostly just left out of the display.
 */
#include "results/AnswerReview.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/InputEvent.h"
#include "engine/io/Paths.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/LayoutRebuilder.h"
#include "levels/LevelItem.h"
#include "levels/LevelSystem.h"
#include "services/GameHost.h"
#include "services/lang/MutilangManager.h"

namespace varunel {
namespace {

constexpr const char* kRight = "#2E9E5B";
constexpr const char* kWrong = "#C8102E";

// Zero-based: 2 gives C. Anything outside 0 to 25, such as the negative select of an unanswered
// question, gives a dash.
std::string Letter(int position) { return position >= 0 && position < 26 ? std::string(1, static_cast<char>('A' + position)) : "-"; }

std::string Coloured(const std::string& text, const char* colour) { return std::string("<color=") + colour + ">" + text + "</color>"; }

// Falls back to the level name itself when there is no host, level system or matching item, so a
// label is still shown.
std::string DisplayName(const std::string& levelName) {
    GameHost* host = GameHost::Current();
    LevelSystem* levels = host != nullptr ? host->GetLevelSystem() : nullptr;
    const LevelItem* item = levels != nullptr ? levels->GetItemByName(levelName) : nullptr;
    return item != nullptr ? item->GetLevelName() : levelName;
}

Text* TextAt(GameObject& row, const char* path) {
    GameObject* o = row.Find(path);
    return o != nullptr ? o->GetComponent<Text>() : nullptr;
}

}  // namespace

// position must be a valid index into the question's options; AddRow checks this before calling.
std::string AnswerReview::OptionLine(const ReviewedQuestion& question, int position) {
    const std::string line = Letter(position) + ". " + question.options[static_cast<std::size_t>(position)];
    // Tested before the player's choice, so a correctly chosen option comes out green and red
    // marks only a wrong choice.
    if (position == question.rightPosition) return Coloured(line, kRight);
    if (position == question.select) return Coloured(line, kWrong);
    return line;
}

std::string AnswerReview::VerdictLine(const ReviewedQuestion& question) {
    const std::string right = Letter(question.rightPosition);
    // A negative select means no answer was given; it is handled first so that the wrong-answer
    // text below always has a real choice to name.
    if (question.select < 0) return Coloured(MutilangManager::GetMuti("review_unanswered", {right}), kWrong);
    if (question.IsRight()) return Coloured(MutilangManager::GetMuti("review_right", {right}), kRight);
    return Coloured(MutilangManager::GetMuti("review_wrong", {Letter(question.select), right}), kWrong);
}

void AnswerReview::Awake() {
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        // i is captured by value, so each tab keeps its own position after the loop has moved on.
        if (Button* tab = tabs[i].Get())
            subscriptions_.push_back(tab->onClick += [this, i] { ShowSubject(static_cast<int>(i)); });
    }
    if (Button* close = closeButton.Get()) subscriptions_.push_back(close->onClick += [this] { Close(); });
    // The template is only a pattern for copies and must not appear as a row of its own.
    if (GameObject* t = itemTemplate.Get()) t->SetActive(false);
}

// The list is copied before anything is drawn because ShowSubject works from subjects_. Tabs past
// its end are hidden; with four subjects, tabs 4 and 5 disappear.
void AnswerReview::Show(const std::vector<std::string>& subjects) {
    subjects_ = subjects;
    gameObject().SetActive(true);
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        Button* tab = tabs[i].Get();
        if (tab == nullptr) continue;
        tab->gameObject().SetActive(i < subjects_.size());
        if (i < subjects_.size()) {
            if (Text* label = TextAt(tab->gameObject(), "Label")) label->text = DisplayName(subjects_[i]);
        }
    }
    ShowSubject(0);
}

void AnswerReview::Close() { gameObject().SetActive(false); }

void AnswerReview::ShowSubject(int index) {
    // Also keeps the modulo below from dividing by zero when there are no subjects.
    if (subjects_.empty()) return;
    const int count = static_cast<int>(subjects_.size());
    // C++ remainders keep the sign of the dividend, hence the added count. With six subjects, Left
    // from the first gives -1, then -1 + 6 = 5, the last; Right from the last gives 6, which
    // becomes 0.
    current_ = ((index % count) + count) % count;
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (Button* tab = tabs[i].Get()) {
            if (Image* back = tab->gameObject().GetComponent<Image>())
                back->color = static_cast<int>(i) == current_ ? tabCurrentColor : tabColor;
        }
    }
    ClearRows();
    const std::string& subject = subjects_[static_cast<std::size_t>(current_)];
    const std::optional<ReviewedPaper> paper = PaperReview::LastPaper(subject);
    // A stored paper without questions is treated like no paper: the note appears and the summary
    // is just the subject's name.
    const bool havePaper = paper && !paper->questions.empty();
    if (GameObject* note = emptyNote.Get()) note->SetActive(!havePaper);
    if (Text* line = summary.Get()) {
        line->text = havePaper ? MutilangManager::GetMuti("review_summary", {DisplayName(subject), std::to_string(paper->RightCount()),
                                                                              std::to_string(paper->questions.size())})
                               : DisplayName(subject);
    }
    if (havePaper) {
        for (std::size_t q = 0; q < paper->questions.size(); ++q) AddRow(paper->questions[q], static_cast<int>(q) + 1);
    }
    // The new rows change the content's height, so the layout is brought up to date before the
    // scroll position, a fraction of that height, is set.
    if (GameObject* c = content.Get()) LayoutRebuilder::ForceRebuildLayoutImmediate(c->rectTransform());
    if (ScrollView* view = list.Get()) {
        // Stops any movement left from the previous subject's list, which could otherwise carry
        // the new one away from its top.
        view->StopMovement();
        view->SetVerticalNormalizedPosition(1);
    }
}

void AnswerReview::ClearRows() {
    for (Handle<GameObject>& row : rows_) {
        if (GameObject* o = row.Get()) {
            // Hidden first so that the old row leaves the display even if the object itself is
            // removed later.
            o->SetActive(false);
            Destroy(o);
        }
    }
    rows_.clear();
}

// Fills a copy of the template by child name: Stem, Figure, OptionA to OptionD, Verdict and
// Explanation. A child the template lacks is skipped, so it can be restyled freely as long as
// these names stay.
void AnswerReview::AddRow(const ReviewedQuestion& question, int number) {
    GameObject* templateRow = itemTemplate.Get();
    GameObject* parent = content.Get();
    if (templateRow == nullptr || parent == nullptr) return;
    GameObject* row = Instantiate(*templateRow, parent);
    if (row == nullptr) return;
    row->SetName(templateRow->name() + std::to_string(number));
    if (Text* t = TextAt(*row, "Stem")) t->text = std::to_string(number) + ". " + question.stem;
    if (GameObject* figure = row->Find("Figure")) {
        // The figure is switched off when the question has none, so the template's own picture
        // does not show; otherwise its path is taken relative to the assets folder.
        figure->SetActive(!question.figure.empty());
        if (!question.figure.empty()) {
            if (Image* picture = figure->GetComponent<Image>()) picture->LoadSprite(Paths::AssetsPath() / question.figure);
        }
    }
    for (int p = 0; p < 4; ++p) {
        GameObject* option = row->Find(std::string("Option") + Letter(p));
        if (option == nullptr) continue;
        // A question with fewer than four options hides the rest; with three, OptionD is switched
        // off and OptionLine is never asked for index 3.
        const bool present = p < static_cast<int>(question.options.size());
        option->SetActive(present);
        if (present) {
            if (Text* t = option->GetComponent<Text>()) t->text = OptionLine(question, p);
        }
    }
    if (Text* t = TextAt(*row, "Verdict")) t->text = VerdictLine(question);
    if (GameObject* why = row->Find("Explanation")) {
        why->SetActive(!question.explanation.empty());
        if (Text* t = why->GetComponent<Text>()) t->text = MutilangManager::GetMuti("review_explanation", {question.explanation});
    }
    // Shown only once filled, since the template it was copied from is kept hidden.
    row->SetActive(true);
    rows_.push_back(Handle<GameObject>(row));
}

// Positive units move down the list. The scroll position runs from 1 at the top to 0 at the
// bottom, so the distance is divided by the height that does not fit and subtracted. With content
// 2000 high in a view of 800, 1200 is hidden, and a step of 240 moves the position from 1 to 0.8.
void AnswerReview::ScrollBy(float units) {
    ScrollView* view = list.Get();
    GameObject* c = content.Get();
    if (view == nullptr || c == nullptr) return;
    // Without a separate viewport, the scroll view's own rectangle is taken as the visible area.
    GameObject* port = view->viewport.Get() != nullptr ? view->viewport.Get() : &view->gameObject();
    const float hidden = c->rectTransform().rect().height - port->rectTransform().rect().height;
    // Content that fits has nowhere to scroll, and returning here also avoids a division by zero.
    if (hidden <= 0) return;
    view->StopMovement();
    // Clamping makes a step near either end stop exactly at that end.
    view->SetVerticalNormalizedPosition(std::clamp(view->verticalNormalizedPosition() - units / hidden, 0.0f, 1.0f));
}

// Handles the frame's key presses in order, so two quick presses of Right in one frame move two
// subjects on.
void AnswerReview::Update() {
    const Engine* engine = gameObject().world().engine();
    if (engine == nullptr) return;
    for (const InputEvent& e : engine->inputEvents()) {
        if (e.type != InputEventType::KeyDown) continue;
        switch (e.key) {
            case Key::Left: ShowSubject(current_ - 1); break;
            case Key::Right: ShowSubject(current_ + 1); break;
            case Key::Up: ScrollBy(-keyScrollStep); break;
            case Key::Down: ScrollBy(keyScrollStep); break;
            case Key::Home:
                if (ScrollView* view = list.Get()) view->SetVerticalNormalizedPosition(1);
                break;
            case Key::End:
                if (ScrollView* view = list.Get()) view->SetVerticalNormalizedPosition(0);
                break;
            // Returns instead of breaking so that later keys of the same frame do not act on the
            // closed panel.
            case Key::Escape: Close(); return;
            default: break;
        }
    }
}

}  // namespace varunel
