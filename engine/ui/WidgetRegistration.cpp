/*
 * Binds scene-file names to component types and their members. Button, Toggle, Slider and
 * InputField go through RegisterSelectable, which adds interactable first; the rest go straight to
 * ComponentRegistry. A Field names a data member, while a Property goes through a getter and a
 * setter, for values that need more than a plain write. Scene files spell these strings, so
 * changing one breaks files that use it.
 */
#include "engine/ui/WidgetRegistration.h"

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/OverflowAllowed.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace varunel {

// A layout group's padding: {"left": 24, "top": 16}; sides left out keep their values.
void Describe(Fields<RectOffset>& f) {
    f.Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
}

namespace {

// G must derive from LayoutGroup, since the members bound are the base class's; both layout
// directions therefore accept the same field names.
template <class G>
void RegisterLayoutGroup(const char* name) {
    ComponentRegistry::Register<G>(name)
        .Field("padding", &LayoutGroup::padding)
        .Field("spacing", &LayoutGroup::spacing)
        .Field("childAlignment", &LayoutGroup::childAlignment)
        .Field("childControlWidth", &LayoutGroup::childControlWidth)
        .Field("childControlHeight", &LayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &LayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &LayoutGroup::childForceExpandHeight);
}

}  // namespace

void RegisterWidgetComponents() {
    // interactable is already on the list returned here, so only Button's own fields follow.
    RegisterSelectable<Button>("Button")
        .Field("pressedScale", &Button::pressedScale)
        .Field("pressDuration", &Button::pressDuration);

    // isOn goes through Toggle::Set, so the group rule and the check mark are applied while
    // onValueChanged stays silent. group converts between a raw pointer and a Handle, and its
    // setter calls SetGroup so that the group's member list is kept up too. graphic is bound as a
    // plain member, which does not refresh it; Toggle::Start shows the state for that case.
    RegisterSelectable<Toggle>("Toggle")
        .Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify)
        .Property(
            "group", [](const Toggle& t) { return Handle<ToggleGroup>(t.group()); },
            [](Toggle& t, Handle<ToggleGroup> g) { t.SetGroup(g.Get()); })
        .Field("graphic", &Toggle::graphic);

    // The member list is not a field: toggles join by naming the group.
    ComponentRegistry::Register<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);

    // Plain fields first are applied as read; the value is a property, set once the range is known.
    RegisterSelectable<Slider>("Slider")
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Property("value", &Slider::value, &Slider::SetValueWithoutNotify)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect);

    // text is written through SetTextWithoutNotify; the other entries bind members directly.
    RegisterSelectable<InputField>("InputField")
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit)
        .Property("text", &InputField::text, &InputField::SetTextWithoutNotify)
        .Field("caretWidth", &InputField::caretWidth)
        .Field("caretBlinkSeconds", &InputField::caretBlinkSeconds);

    // Not registered as a selectable, so no interactable field is added here.
    ComponentRegistry::Register<ScrollView>("ScrollView")
        .Field("content", &ScrollView::content)
        .Field("viewport", &ScrollView::viewport)
        .Field("horizontal", &ScrollView::horizontal)
        .Field("vertical", &ScrollView::vertical)
        .Field("inertia", &ScrollView::inertia)
        .Field("decelerationRate", &ScrollView::decelerationRate)
        .Field("scrollSensitivity", &ScrollView::scrollSensitivity);

    RegisterLayoutGroup<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    RegisterLayoutGroup<VerticalLayoutGroup>("VerticalLayoutGroup");

    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);

    ComponentRegistry::Register<LayoutElement>("LayoutElement")
        .Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight);

    // Registered without fields: a scene file can name it, and there is nothing to set beyond its
    // presence.
    ComponentRegistry::Register<OverflowAllowed>("OverflowAllowed");
}

}  // namespace varunel
