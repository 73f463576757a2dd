/*
 * Runs one exam paper on screen. Show draws random questions into timus and shuffles their
 * options, ChangePage slides the sheet away and back while RefreshPage swaps the content in
 * between, and OnTick writes the chosen position into the question itself. OnClickJiaoJuan counts
 * the right answers from those same questions, records them and starts the end animation that
 * leads to the level select. The flag changing blocks page turns during the outward slide, and
 * isJiaojuan blocks ticks and a second hand-in; Show resets both for the next paper.
 */
#include "exam/paper/ExaminationPanel.h"

#include <algorithm>
#include <functional>

#include "engine/base/Log.h"
#include "engine/io/Paths.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "exam/PaperReview.h"
#include "exam/QuestionBanks.h"
#include "exam/paper/CheatAids.h"
#include "exam/paper/PaperRules.h"
#include "levels/LevelItem.h"
#include "save/SaveManager.h"
#include "services/ExpandRandom.h"
#include "services/ExpandScene.h"
#include "services/GameHost.h"

namespace varunel {

namespace {

constexpr const char* kTitle = "高等学校招生考试";
constexpr const char* kIdleState = "zuomianIdle";
constexpr const char* kEndState = "考试结束";
constexpr Vector2 kSheetAway{0, -1800};
constexpr Vector2 kSheetHome{0, 0};
constexpr float kSheetRise = 1.0f;
constexpr float kPageSlide = 0.3f;

void SetShown(const Handle<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

// Falls back to 5, the default of tiCount, when there is no host or it has no banks.
int PaperLength() {
    const GameHost* host = GameHost::Current();
    const QuestionBanks* banks = host != nullptr ? host->GetQuestionBanks() : nullptr;
    return banks != nullptr ? banks->tiCount : 5;
}

}  // namespace

const TimuList* ExaminationPanel::LibraryFor(const std::string& levelName, bool isChildMode) {
    const GameHost* host = GameHost::Current();
    const QuestionBanks* banks = host != nullptr ? host->GetQuestionBanks() : nullptr;
    return banks != nullptr ? banks->LibraryFor(levelName, isChildMode) : nullptr;
}

void ExaminationPanel::Awake() {
    // Skips an unset field or an object without a Button, so a scene may leave buttons out.
    const auto wire = [this](const Handle<GameObject>& object, std::function<void()> action) {
        Button* button = object.Get() != nullptr ? object.Get()->GetComponent<Button>() : nullptr;
        if (button != nullptr) buttons_.push_back(button->onClick += std::move(action));
    };
    wire(upButton, [this] { ChangePage(-1); });
    wire(downButton, [this] { ChangePage(1); });
    wire(theirPapersButton, [this] { OnClickJiaoJuan(); });
    for (std::size_t i = 0; i < cheatButtons.size(); ++i)
        wire(cheatButtons[i], [this, i] { OnClickCheat(static_cast<int>(i)); });
    wire(useCheatButton, [this] { OnClickUseCheat(); });
    wire(cheatAdButton, [this] { OnClickCheatAd(); });
    wire(closeCheatButton, [this] {
        if (FadingGroup* panel = cheatPanel.Get()) panel->gameObject().SetActive(false);
    });
}

// The slides move the scroll view's own rect; the content inside it moves only by scrolling.
RectTransform* ExaminationPanel::PaperView() const {
    ScrollView* view = scroll.Get();
    return view != nullptr ? &view->gameObject().rectTransform() : nullptr;
}

void ExaminationPanel::Show(LevelItem& levelItem) {
    level = &levelItem;
    if (IDCard* card = idCard.Get()) card->Set();
    actorMessage = SaveManager::LoadObject<ActorMessage>(kActorMessageFile, kActorMessageKey).value_or(ActorMessage{});

    const std::string& levelName = levelItem.config.levelName;
    const int count = PaperLength();
    const TimuList* library = LibraryFor(levelName, actorMessage.isChildMode);
    // Enough questions here also means that the draw below cannot run out. This path returns
    // before timus, the sheet or the panel's visibility is touched.
    if (library == nullptr || library->size() < static_cast<std::size_t>(count)) {
        // Content fault: say which subject and bank, send the player back to the hub, record nothing.
        Log::Error("ExaminationPanel: the " + std::string(actorMessage.isChildMode ? "easy" : "normal") +
                   " bank has " + (library == nullptr ? "no library" : std::to_string(library->size()) + " questions") +
                   " for \"" + levelName + "\"; a paper needs " + std::to_string(count));
        if (GameHost* host = GameHost::Current()) {
            host->ShowTips("「" + levelItem.GetLevelName() + "」的题库缺失或不足" + std::to_string(count) + "题，暂时无法开考");
            host->ShowLevelSelect();
        }
        return;
    }

    if (ScrollView* view = scroll.Get()) {
        if (GameObject* content = view->content.Get()) content->rectTransform().SetLocalPosition({0, 0, 0});
    }
    if (RectTransform* sheet = PaperView()) {
        // A slide left over from an earlier paper would otherwise go on moving the sheet against
        // the new one.
        Tween::KillTweensOf(*sheet);
        sheet->anchoredPosition = kSheetAway;
        Tween::AnchorPos(*sheet, kSheetHome, kSheetRise).SetEase(Ease::OutQuad);
    }
    gameObject().SetActive(true);

    // Copies the pointers, not the questions: erasing from working leaves the library whole, while
    // q is still the shared record.
    TimuList working = *library;
    timus.clear();
    for (int n = 0; n < count; ++n) {
        std::shared_ptr<Timu> q = Expand::GetRandom(working, false);
        timus.push_back(q);
        // Taking the drawn question out keeps it from being drawn twice for this paper.
        working.erase(std::find(working.begin(), working.end(), q));
        // Both fields may still hold values from an earlier paper that drew this question. An
        // order of {2, 0, 3, 1} puts the right answer, value 0, at B.
        q->order = GetRandomList(std::vector<int>{0, 1, 2, 3});
        q->select = -1;
    }

    if (Text* t = title.Get()) t->text = kTitle + levelItem.GetLevelName();
    page = 0;
    // Must come before ChangePage, which does nothing while the flag is set. The page slide that
    // would have cleared it may just have been killed above.
    changing = false;
    // A step of 0 draws the first page directly, with no sound and no page slide.
    ChangePage(0);
    isJiaojuan = false;
    AttachToggleHandlers();
    // Brings the animator back from the end state that the previous hand-in left it in.
    if (Animator* a = anim.Get()) a->Play(kIdleState);

    cheatCount = cheat::LoadCounts();
    RefreshCheatCount();
}

void ExaminationPanel::AttachToggleHandlers() {
    // Show calls this for each paper; without the clearing, the kept handlers would grow by one
    // set every time.
    toggleHandlers_.clear();
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        if (Toggle* t = toggles[i].Get())
            toggleHandlers_.push_back(t->onValueChanged += [this, i](bool on) { OnTick(static_cast<int>(i), on); });
    }
}

void ExaminationPanel::OnTick(int position, bool on) {
    // After hand-in the answers are fixed, though the sheet stays visible until the end animation
    // is over.
    if (isJiaojuan || page < 0 || static_cast<std::size_t>(page) >= timus.size()) return;
    Timu& q = *timus[static_cast<std::size_t>(page)];
    if (!on) {
        // A tap on the ticked bubble switches it off, but the answer stands: draw its tick again. (When
        // another bubble is being ticked, that one is already on here.)
        const bool anyOn = std::any_of(toggles.begin(), toggles.end(), [](const Handle<Toggle>& t) {
            return t.Get() != nullptr && t.Get()->isOn();
        });
        if (position == q.select && !anyOn) ShowTicks(q.select);
        return;
    }
    // Stores the position, not the option value; order translates it. With order {2, 0, 3, 1},
    // ticking B stores 1, which holds value 0.
    q.select = position;
    whrit.Play();
}

void ExaminationPanel::ChangePage(int dir) {
    if (changing) return;
    const int target = page + dir;
    RectTransform* sheet = PaperView();
    // A step past either end, or a missing sheet, skips the slide and goes to RefreshPage, whose
    // clamp keeps the page in range.
    if (dir != 0 && target >= 0 && target < static_cast<int>(timus.size()) && sheet != nullptr) {
        changePageAudio.Play();
        changing = true;
        Tween::KillTweensOf(*sheet);
        // The page number changes only once the sheet is away, so the old text is never seen
        // changing. The callback looks the sheet up again because it runs later.
        Tween::AnchorPos(*sheet, kSheetAway, kPageSlide).SetEase(Ease::InQuad).OnComplete([this, dir] {
            RefreshPage(dir);
            if (RectTransform* view = PaperView()) Tween::AnchorPos(*view, kSheetHome, kPageSlide).SetEase(Ease::OutQuad);
        });
        return;
    }
    RefreshPage(dir);
}

void ExaminationPanel::RefreshPage(int dir) {
    // Cleared first, so that even the early return below cannot leave paging locked. The way back
    // in is therefore open to another turn, which kills the running slide.
    changing = false;
    if (timus.empty()) return;
    // With five questions, page 4 and a step of 1 stay at 4, and page 0 and a step of -1 stay at
    // 0.
    page = std::clamp(page + dir, 0, static_cast<int>(timus.size()) - 1);
    const Timu& q = *timus[static_cast<std::size_t>(page)];

    if (Text* t = tiTitle.Get()) t->text = paper::PageTitle(page);
    if (Text* t = tiganText.Get()) t->text = q.StemText();
    // Bounded by both lists, as the scene may have fewer option texts than the question has
    // options.
    for (std::size_t p = 0; p < q.order.size() && p < xuanxiangs.size(); ++p) {
        if (Text* t = xuanxiangs[p].Get()) t->text = paper::OptionLine(q, static_cast<int>(p));
    }
    // Has to precede the fitting below: it sets the figure back to its full size, so shrinking
    // does not add up over repeated visits.
    ShowFigure(q);
    ShowTicks(q.select);

    // On page 4 of five the next button gives way to the hand-in button.
    const bool last = page + 1 == static_cast<int>(timus.size());
    SetShown(upButton, page != 0);
    SetShown(downButton, !last);
    SetShown(theirPapersButton, last);

    // The sheet re-flows to the new texts now, not at the end of the frame; a figure too tall for what the
    // stem leaves of the page shrinks so the options stay in view.
    if (!toggles.empty() && toggles[0].Get() != nullptr) {
        // Relies on the scene nesting: the toggle sits in a column, the column in the sheet, the
        // sheet in the view. If a parent is missing, the fitting is skipped.
        GameObject* column = toggles[0].Get()->gameObject().parent();
        GameObject* sheet = column != nullptr ? column->parent() : nullptr;
        if (sheet != nullptr) {
            LayoutRebuilder::ForceRebuildLayoutImmediate(sheet->rectTransform());
            GameObject* view = sheet->parent();
            Image* figure = tiImage.Get();
            if (view != nullptr && figure != nullptr && figure->gameObject().activeSelf()) {
                // Meaningful only after the rebuild above, which gives the sheet its height for
                // the new texts. A sheet of 1300 in a view of 1200 passes on an overflow of 100.
                const float overflow = sheet->rectTransform().rect().height - view->rectTransform().rect().height;
                if (overflow > 0) {
                    SetFigureSize(*figure, paper::FitFigureToPage(figure->gameObject().rectTransform().sizeDelta, overflow));
                    // Needed a second time so that the options move up to the smaller figure.
                    LayoutRebuilder::ForceRebuildLayoutImmediate(sheet->rectTransform());
                }
            }
        }
    }
}

void ExaminationPanel::ShowFigure(const Timu& question) {
    Image* image = tiImage.Get();
    if (image == nullptr) return;
    const std::string& path = question.FigureImage();
    if (question.tiganParts.size() < 2 || path.empty()) {
        image->gameObject().SetActive(false);
        return;
    }
    auto cached = std::find_if(figures_.begin(), figures_.end(), [&](const auto& entry) { return entry.first == path; });
    // Each path is read once per panel. A null sprite is kept as well, so a failed read is not
    // repeated.
    if (cached == figures_.end()) {
        figures_.emplace_back(path, Sprite::FromFile(Paths::AssetsPath() / path));
        // Taken anew because adding an entry can move the vector's storage and invalidate
        // iterators.
        cached = figures_.end() - 1;
    }
    const std::shared_ptr<Sprite>& sprite = cached->second;
    image->SetSprite(sprite);
    SetFigureSize(*image, paper::FigureSize(sprite != nullptr ? sprite->nativeSize() : Vector2{}));
    image->gameObject().SetActive(true);
}

// Writes the size to the rect and to the layout element, so that a rebuild working from preferred
// sizes agrees with the rect.
void ExaminationPanel::SetFigureSize(Image& figure, Vector2 size) {
    figure.gameObject().rectTransform().sizeDelta = size;
    if (LayoutElement* element = figure.gameObject().GetComponent<LayoutElement>()) {
        element->preferredWidth = size.x;
        element->preferredHeight = size.y;
    }
}

void ExaminationPanel::ShowTicks(int select) {
    // Redrawn without notifying: a redraw is not a tick and makes no sound.
    if (select >= 0 && static_cast<std::size_t>(select) < toggles.size()) {
        // Ticked before the others are cleared, so a group that insists on one ticked box can let
        // the old one go.
        if (Toggle* on = toggles[static_cast<std::size_t>(select)].Get()) on->SetIsOnWithoutNotify(true);
    }
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        Toggle* t = toggles[i].Get();
        // With a select of -1 no index matches, so all ticked boxes are cleared.
        if (t == nullptr || static_cast<int>(i) == select || !t->isOn()) continue;
        t->SetIsOnWithoutNotify(false);
        // A group that keeps one on refuses that; with no answer on this page every box goes blank.
        if (t->isOn() && t->group() != nullptr) t->group()->SetAllTogglesOff(false);
    }
}

void ExaminationPanel::OnClickJiaoJuan() {
    if (isJiaojuan) return;
    // Set before any work, so a second press, or one caused by the listeners of LevelEnd, cannot
    // record the paper twice.
    isJiaojuan = true;
    const int score = paper::CountRightAnswers(timus);
    if (level != nullptr) {
        // Kept for the answer review before the result is recorded, whose listeners may open the results.
        try {
            PaperReview::RecordPaper(level->config.levelName, timus);
        } catch (const JsonWriteError&) {
            // The save manager has logged it; the result is recorded all the same.
        }
        level->LevelEnd(true, score);
    }
    jiaojuanAudio.Play();
    RunTask(JiaoJuanIE(), "ExaminationPanel.JiaoJuanIE");
}

Task<> ExaminationPanel::JiaoJuanIE() {
    if (Animator* a = anim.Get()) a->Play(kEndState);
    // Waits in real seconds, so a changed time scale does not stretch the wait. The panel is
    // hidden only afterwards, as the animation plays on it.
    co_await WaitRealSeconds(Expand::GetClipLength(anim.Get(), kEndState));
    gameObject().SetActive(false);
    if (GameHost* host = GameHost::Current()) host->ShowLevelSelect();
}

// Writes the whole copy that Show loaded, so anything stored under the same key since then is
// overwritten. After a failed save the copy in memory keeps its changes.
void ExaminationPanel::SaveProfile() const {
    try {
        SaveManager::SaveObject(kActorMessageFile, kActorMessageKey, actorMessage);
    } catch (const JsonWriteError&) {
        // The save manager has logged it and kept the previous profile.
    }
}

}  // namespace varunel
