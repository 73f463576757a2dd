#include "engine/ui/TextRegistration.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace varunel {

void RegisterTextComponents() {
    ComponentRegistry::Register<Text>("Text")
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Graphic::color)
        .Field("alignment", &Text::alignment)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("richText", &Text::richText)
        .Field("wrap", &Text::wrap)
        .Field("bestFit", &Text::bestFit)
        .Field("minFontSize", &Text::minFontSize)
        .Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace varunel
