#pragma once
// The review of the last paper of each of the student's six subjects: one tab per subject and a scrolling
// list of its questions, each with the stem (and figure), the four options as they were shown, the
// player's choice, the right option and the explanation from the bank. Read from the "paperReview" save
// file, so it is there after a restart.
//
// Keys: Left and Right change the subject, Up and Down scroll, Home and End jump to the top and the
// bottom, Escape closes. Touch: the tabs, dragging the list, the close button.

#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "exam/PaperReview.h"

namespace varunel {

class AnswerReview : public Behaviour {
public:
    // ---- set by the scene
    Handle<ScrollView> list;
    Handle<GameObject> content;       // the list's rows are made under it
    Handle<GameObject> itemTemplate;  // one question's row, copied for each question
    Handle<GameObject> emptyNote;     // shown when the subject has no paper on record
    std::vector<Handle<Button>> tabs;  // six, result positions 0..5
    Handle<Text> summary;
    Handle<Button> closeButton;
    Color tabColor{0.23f, 0.48f, 0.84f, 1};
    Color tabCurrentColor{0.78f, 0.06f, 0.18f, 1};
    // Design units one Up or Down press scrolls.
    float keyScrollStep = 240;

    // Opens on the first of `subjects` (level names, result positions 0..5).
    void Show(const std::vector<std::string>& subjects);
    // Shows the subject at result position `index` (wraps around).
    void ShowSubject(int index);
    void Close();

    int currentIndex() const { return current_; }
    const std::vector<std::string>& subjects() const { return subjects_; }
    // The rows shown now, one per question.
    const std::vector<Handle<GameObject>>& rows() const { return rows_; }

    // The texts of one row: "A. …" option lines with the right one in green and a wrong choice in red.
    static std::string OptionLine(const ReviewedQuestion& question, int position);
    static std::string VerdictLine(const ReviewedQuestion& question);

protected:
    void Awake() override;
    void Update() override;

private:
    void ClearRows();
    void AddRow(const ReviewedQuestion& question, int number);
    void ScrollBy(float units);

    std::vector<std::string> subjects_;
    std::vector<Handle<GameObject>> rows_;
    int current_ = 0;
    std::vector<Subscription> subscriptions_;
};

}  // namespace varunel
