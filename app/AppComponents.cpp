/*
 * Fills the component registry with the types that scene files may name. One call runs each
 * module's own registration function in turn and then adds ThreadManager directly. A scene can
 * only be built from types registered by then, so PrepareApp makes this call before StartEngine
 * loads the first scene.
 */
#include "app/AppComponents.h"

#include "app/gallery/GalleryRegistration.h"
#include "engine/anim/AnimRegistration.h"
#include "engine/ui/TextRegistration.h"
#include "engine/ui/GraphicRegistration.h"
#include "engine/ui/WidgetRegistration.h"
#include "engine/scene/ComponentRegistry.h"
#include "exam/paper/ExamPaperRegistration.h"
#include "game/GameRegistration.h"
#include "hub/HubRegistration.h"
#include "minigame/MiniGameRegistration.h"
#include "platform/ad/local/LocalAdRegistration.h"
#include "platform/anti/local/LocalAntiRegistration.h"
#include "online_config/OnlineConfigRegistration.h"
#include "profile/ProfileRegistration.h"
#include "results/ResultsRegistration.h"
#include "services/lang/LangRegistration.h"
#include "services/thread/ThreadManager.h"

namespace varunel {

// A new module needs its call here. ThreadManager has no registration function of its own and
// exposes no fields, so the type name alone is enough.
void RegisterAppComponents() {
    RegisterGraphicComponents();
    RegisterTextComponents();
    RegisterWidgetComponents();
    RegisterAnimationComponents();
    RegisterGalleryComponents();
    RegisterLangComponents();
    RegisterProfileComponents();
    RegisterHubComponents();
    RegisterExamPaperComponents();
    RegisterResultsComponents();
    onlineconfig::RegisterOnlineConfigComponents();
    RegisterGameComponents();
    RegisterCatchGameComponents();
    RegisterLocalAdComponents();
    RegisterLocalAntiComponents();
    ComponentRegistry::Register<ThreadManager>("ThreadManager");
}

}  // namespace varunel
