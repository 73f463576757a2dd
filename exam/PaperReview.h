#pragma once
// The last paper of each subject as the player saw it, kept for the answer review: every question's stem and
// figure, its options in the order they were shown, which one was right, which one was ticked, and the
// question's explanation. Saved in file "paperReview", one key per subject, through the save manager like
// every other file; each hand-in replaces that subject's record. The texts are copied, so a review still
// reads as the paper did after the bank changes.

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/JsonMapper.h"
#include "exam/Timu.h"

namespace varunel {

struct ReviewedQuestion {
    std::string stem;
    std::string figure;                // asset path of the figure under the stem; empty for none
    std::vector<std::string> options;  // in the order shown: position 0 is A
    int rightPosition = -1;            // the position that held the right option
    int select = -1;                   // the ticked position, -1 when none was ticked
    std::string explanation;

    bool IsRight() const { return select >= 0 && select == rightPosition; }

    static constexpr auto Members() {
        return std::tuple{JsonMember{"stem", &ReviewedQuestion::stem},
                          JsonMember{"figure", &ReviewedQuestion::figure},
                          JsonMember{"options", &ReviewedQuestion::options},
                          JsonMember{"rightPosition", &ReviewedQuestion::rightPosition},
                          JsonMember{"select", &ReviewedQuestion::select},
                          JsonMember{"explanation", &ReviewedQuestion::explanation}};
    }
};

struct ReviewedPaper {
    std::string levelName;
    std::vector<ReviewedQuestion> questions;

    int RightCount() const;

    static constexpr auto Members() {
        return std::tuple{JsonMember{"levelName", &ReviewedPaper::levelName},
                          JsonMember{"questions", &ReviewedPaper::questions}};
    }
};

namespace PaperReview {

inline constexpr const char* saveFile = "paperReview";

// The record of a paper as drawn and answered: each question's shown option order and ticked position.
ReviewedPaper FromPaper(const std::string& levelName, const TimuList& paper);
// The exam paper calls this at hand-in, before the questions are drawn again: saves the paper as the
// subject's last one.
void RecordPaper(const std::string& levelName, const TimuList& paper);
// The subject's last paper; nothing when it was never handed in (or the record cannot be read, logged).
std::optional<ReviewedPaper> LastPaper(const std::string& levelName);

}  // namespace PaperReview

}  // namespace varunel
