/*
 * Flattens a paper of shared questions into plain copies and stores or loads them under the level
 * name. FromPaper does the conversion, and RecordPaper saves its result under the key LastPaper
 * reads.
 */
#include "exam/PaperReview.h"

#include <algorithm>

#include "save/SaveManager.h"

namespace varunel {

int ReviewedPaper::RightCount() const {
    return static_cast<int>(std::count_if(questions.begin(), questions.end(), [](const ReviewedQuestion& q) { return q.IsRight(); }));
}

namespace PaperReview {

ReviewedPaper FromPaper(const std::string& levelName, const TimuList& paper) {
    ReviewedPaper record{levelName, {}};
    for (const std::shared_ptr<Timu>& timu : paper) {
        if (!timu) continue;
        ReviewedQuestion q;
        q.stem = timu->StemText();
        q.figure = timu->FigureImage();
        for (std::size_t position = 0; position < timu->order.size(); ++position) {
            // order maps a shown position to an original option index, where 0 is the right one:
            // with order {2, 0, 1} the right option sits at position 1.
            const int value = timu->order[position];
            q.options.push_back(timu->OptionText(value));
            if (value == 0) q.rightPosition = static_cast<int>(position);
        }
        // select is a shown position, like rightPosition; one outside the options, such as 4 when
        // there are 4, becomes -1 and counts as not ticked.
        q.select = timu->select >= 0 && timu->select < static_cast<int>(q.options.size()) ? timu->select : -1;
        q.explanation = timu->explanation;
        record.questions.push_back(std::move(q));
    }
    return record;
}

void RecordPaper(const std::string& levelName, const TimuList& paper) {
    SaveManager::SaveObject(saveFile, levelName, FromPaper(levelName, paper));
}

std::optional<ReviewedPaper> LastPaper(const std::string& levelName) {
    return SaveManager::LoadObject<ReviewedPaper>(saveFile, levelName);
}

}  // namespace PaperReview

}  // namespace varunel
