#include "app/AppComponents.h"

#include "app/gallery/GalleryRegistration.h"
#include "engine/anim/AnimRegistration.h"
#include "engine/text/TextRegistration.h"
#include "engine/ui/GraphicRegistration.h"
#include "engine/ui/WidgetRegistration.h"

namespace varunel {

void RegisterAppComponents() {
    RegisterGraphicComponents();
    RegisterTextComponents();
    RegisterWidgetComponents();
    RegisterAnimationComponents();
    RegisterGalleryComponents();
}

}  // namespace varunel
