#pragma once
// Question records. A question is one shared object: the library list and every paper that draws it hold the
// same `Timu`, so the per-paper answer state written by the paper is visible wherever the question is read.

#include <memory>
#include <string>
#include <vector>

namespace varunel {

// One piece of a question stem.
struct TiganPart {
    std::string str;
    std::string image;  // asset path of a figure (e.g. "art/figures/x.svg"), empty for none
};

struct Timu {
    // Content, as delivered.
    std::vector<TiganPart> tiganParts;  // piece 0 carries the stem text, piece 1 (if any) the figure
    std::string rightStr;               // option value 0
    std::vector<std::string> errorStr;  // option value k (1..3) is errorStr[k - 1]; further ones are never shown
    std::string explanation;            // why the right option is right, for an answer review; the exam ignores it

    // Per paper, written by the paper that drew the question last; never saved.
    std::vector<int> order;  // option position p (0..3, shown A..D) holds option value order[p]
    int select = -1;         // the ticked option position, -1 when none

    // The stem as the paper shows it: one apostrophe dropped at the very start and one at the very end.
    std::string StemText() const;
    // The figure shown under the stem: piece 1's image, empty when the stem has a single piece.
    const std::string& FigureImage() const;
    // Text of option value 0..3 with line breaks removed; empty for a value the question does not have.
    std::string OptionText(int value) const;
};

using TimuList = std::vector<std::shared_ptr<Timu>>;

struct TimuLib {
    std::string name;  // the subject's level name, e.g. "语文"
    TimuList timuList;
};

}  // namespace varunel
