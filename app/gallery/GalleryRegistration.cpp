/*
 * Describes the gallery's four component types to the scene loader. Each registration ties a type
 * name and its field names, as written in scene files, to a C++ class and its members. The strings
 * are the file format: a member can be renamed freely, but changing a string breaks the scenes
 * that use it.
 */
#include "app/gallery/GalleryRegistration.h"

#include "app/gallery/GalleryPlatform.h"
#include "app/gallery/GalleryScreen.h"
#include "app/gallery/RadarChart.h"
#include "app/gallery/Typewriter.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/GraphicRegistration.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace varunel {

void RegisterGalleryComponents() {
    ComponentRegistry::Register<Typewriter>("Typewriter")
        .Field("secondsPerCodePoint", &Typewriter::secondsPerCodePoint)
        .Field("playOnStart", &Typewriter::playOnStart);

    // Registered as a graphic, so the chart also has the color and raycastTarget fields without
    // naming them here. The values go through SetValues instead of straight into a member, so
    // loading a scene takes the same path as a call from code.
    RegisterGraphic<RadarChart>("RadarChart")
        .Property("values", &RadarChart::values, &RadarChart::SetValues)
        .Field("gridColor", &RadarChart::gridColor)
        .Field("bandColor", &RadarChart::bandColor)
        .Field("spokeColor", &RadarChart::spokeColor);

    // Most of these are handles to other objects in the scene. GalleryScreen checks each handle
    // before using it, so a scene may leave some of them out.
    ComponentRegistry::Register<GalleryScreen>("GalleryScreen")
        .Field("clickButton", &GalleryScreen::clickButton)
        .Field("clickLabel", &GalleryScreen::clickLabel)
        .Field("replayButton", &GalleryScreen::replayButton)
        .Field("typewriter", &GalleryScreen::typewriter)
        .Field("subjects", &GalleryScreen::subjects)
        .Field("subjectLabel", &GalleryScreen::subjectLabel)
        .Field("muteToggle", &GalleryScreen::muteToggle)
        .Field("muteLabel", &GalleryScreen::muteLabel)
        .Field("volume", &GalleryScreen::volume)
        .Field("volumeLabel", &GalleryScreen::volumeLabel)
        .Field("nameField", &GalleryScreen::nameField)
        .Field("greeting", &GalleryScreen::greeting)
        .Field("fadeButton", &GalleryScreen::fadeButton)
        .Field("fadeButtonLabel", &GalleryScreen::fadeButtonLabel)
        .Field("fadeCard", &GalleryScreen::fadeCard)
        .Field("listContent", &GalleryScreen::listContent)
        .Field("itemPrefab", &GalleryScreen::itemPrefab)
        .Field("itemCount", &GalleryScreen::itemCount);

    // The three buttons must be set by the time Awake runs, since that is the only place they are
    // subscribed to.
    ComponentRegistry::Register<GalleryPlatform>("GalleryPlatform")
        .Field("videoButton", &GalleryPlatform::videoButton)
        .Field("bannerButton", &GalleryPlatform::bannerButton)
        .Field("shareButton", &GalleryPlatform::shareButton)
        .Field("status", &GalleryPlatform::status);
}

}  // namespace varunel
