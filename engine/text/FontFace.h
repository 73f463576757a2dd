#pragma once
// A font file and the face inside it (collections such as .ttc hold several).

#include <string>

namespace varunel {

struct FontFace {
    std::string path;
    int index = 0;

    friend bool operator==(const FontFace&, const FontFace&) = default;
};

}  // namespace varunel
