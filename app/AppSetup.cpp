#include "app/AppSetup.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/AppComponents.h"
#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"
#include "engine/render/RasterCache.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Fonts.h"
#include "engine/text/SvgLabelPainter.h"
#include "engine/ui/Canvas.h"
#include "game/ChannelConfig.h"
#include "game/GameManager.h"
#include "online_config/InterfaceToOnlineConfigMng.h"
#include "platform/settings/LocalSdkSettings.h"
#include "services/lang/LangTable.h"

namespace varunel {
namespace {

// --lang names a language of the running game's table; otherwise the run is refused with the codes it has.
bool KnownLanguage(const std::optional<std::string>& language) {
    const GameManager* manager = GameManager::instance;
    if (!language || manager == nullptr) return true;
    const std::vector<std::string> codes = LanguageCodes(manager->LanguageTableText());
    if (std::find(codes.begin(), codes.end(), *language) != codes.end()) return true;
    std::string known;
    for (const std::string& code : codes) known += (known.empty() ? "" : ", ") + code;
    std::fprintf(stderr, "varunel: --lang \"%s\": the language table has no such language (it has: %s)\n",
                 language->c_str(), known.c_str());
    return false;
}

}  // namespace

void PrepareApp(const AppOptions& options) {
    Log::InstallTerminateHandler();
    if (!options.dataDir.empty()) Paths::SetPersistentDataPath(options.dataDir);
    if (!options.assetsDir.empty()) Paths::SetAssetsPath(options.assetsDir);
    if (!options.font.empty()) Fonts::SetOverride(options.font);
    InstallSvgLabelPainter();
    RasterCache::Open(options.cacheDir.empty() ? RasterCache::DefaultFolder() : std::filesystem::path(options.cacheDir));
    GameManager::languageOverride = options.language;
    ChannelConfig::SetChannelOverride(options.channel);
    LocalSdkSettings::SetFailAll(options.sdkFail);
    onlineconfig::InterfaceToOnlineConfigMng::baseUrlOverride = options.onlineConfig;
    Preferences::Open(Preferences::DefaultFile());

    RegisterAppComponents();
}

int StartEngine(Engine& engine, const AppOptions& options) {
    // Sound first, so a sound started by this frame's input is not moved on within that frame; the window
    // backend gets the SDL audio device, the others the silent one.
    AudioSystem::Of(engine);
    AssetLoader::Of(engine);  // loads by path complete before this frame's input handlers run
    engine.GetSystem<Canvas>();  // the screen is fitted and drawn even before the scene has graphics

    const SceneLoadResult loaded = SceneManager::LoadSceneNow(engine.world(), options.scene);
    if (!loaded) {
        std::fprintf(stderr, "varunel: %s\n", loaded.error.c_str());
        return 1;
    }
    return KnownLanguage(options.language) ? 0 : 2;
}

}  // namespace varunel
