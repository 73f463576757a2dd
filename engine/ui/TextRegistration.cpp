#include "engine/ui/TextRegistration.h"

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace varunel {

// An alignment is written as its enumerator's name.
template <>
struct FieldKind<TextAnchor> : PlainFieldKind<TextAnchor> {
    static void Read(const Json& j, TextAnchor& out, ReadContext& ctx) {
        if (!j.is_string()) detail::Expected(ctx, "an alignment name", j);
        const std::string name = j.get<std::string>();
        std::string known;
        for (int i = 0; i < kTextAnchorCount; ++i) {
            const auto anchor = static_cast<TextAnchor>(i);
            if (name == ToString(anchor)) {
                out = anchor;
                return;
            }
            known += (i == 0 ? "" : ", ") + std::string(ToString(anchor));
        }
        ctx.Fail("unknown alignment \"" + name + "\" (known: " + known + ")");
    }
};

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
