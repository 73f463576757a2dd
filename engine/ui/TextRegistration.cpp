/*
 * Binds the scene-file names of Text's own fields to its members, chained on what RegisterGraphic
 * returns; scene files spell these strings, so renaming one changes the file format.
 */
#include "engine/ui/TextRegistration.h"

#include "engine/ui/GraphicRegistration.h"
#include "engine/ui/Text.h"

namespace varunel {

void RegisterTextComponents() {
    RegisterGraphic<Text>("Text")
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("richText", &Text::richText)
        .Field("wrap", &Text::wrap)
        .Field("bestFit", &Text::bestFit)
        .Field("minFontSize", &Text::minFontSize);
}

}  // namespace varunel
