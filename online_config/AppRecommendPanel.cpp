/*
 * Turns the parsed recommendation data into displayable entries and keeps the item views matched
 * to them. BuildEntries appends an entry at once when its icon is already on disk; otherwise it
 * starts a download whose callback appends the entry later, so appShowList can still grow after
 * the call has returned. SetViewCount fits the number of child views to a count, and FillView
 * writes one entry into one view and keeps its tap subscription in taps_ under the same index.
 */
#include "online_config/AppRecommendPanel.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "online_config/DownloadHandler.h"
#include "online_config/data/LocalFileStorePath.h"
#include "online_config/OnlineConfigExpand.h"
#include "online_config/OnlineConfigManager.h"

namespace varunel::onlineconfig {

namespace {

// Both callers take null to mean "no entry", so an app whose icon file cannot be turned into a
// sprite is left out of the list.
std::shared_ptr<Sprite> IconFromFile(const std::filesystem::path& file) {
    std::string error;
    const std::optional<std::string> bytes = ReadWholeFile(file, &error);
    if (!bytes) {
        Log::Error("图标缓存无法读取 " + file.string() + (error.empty() ? "" : "：" + error));
        return nullptr;
    }
    // The span only borrows the string's buffer, so `bytes` has to stay alive until the sprite has
    // been made.
    const auto* first = reinterpret_cast<const std::uint8_t*>(bytes->data());
    return Expand::GetSpriteFromBytes(std::span<const std::uint8_t>(first, bytes->size()), file.string());
}

}  // namespace

std::vector<GameObject*> AppRecommendPanel::ItemViews() const {
    std::vector<GameObject*> views;
    if (GameObject* content = contentRectTrans.Get()) {
        for (std::size_t i = 0; i < content->childCount(); ++i) {
            GameObject* child = content->GetChild(i);
            // A view handed to Destroy can still be a child at this point; counting it would make
            // SetViewCount create too few new ones.
            if (!child->IsDestroying()) views.push_back(child);
        }
    }
    return views;
}

// Only appends and never clears, so calling it on a filled list would add the same apps a second
// time.
void AppRecommendPanel::BuildEntries() {
    OnlineConfigManager* manager = OnlineConfigManager::instance;
    if (manager == nullptr || manager->appRecommend == nullptr) return;
    const std::string ownPackage(Platform::packageId());
    for (const auto& [key, app] : manager->appRecommend->MultiAppInfos.appInfoDict) {
        if (app.packageName == ownPackage) continue;
        const std::string* name = MultiAPPRecommend::LocalText(app, manager->LocalLanguageId, "name");
        const std::string* intro = MultiAPPRecommend::LocalText(app, manager->LocalLanguageId, "introduction");
        if (name == nullptr || intro == nullptr) continue;
        const std::filesystem::path iconPath = LocalFileStorePath::IconFile(*name);
        const std::string* address = app.downloadURLDict.Find(manager->LocalPlatformId);
        if (address == nullptr || address->empty()) continue;
        std::error_code ec;
        // With an error code, exists returns false instead of throwing, so a path that cannot be
        // checked goes the download way.
        if (std::filesystem::exists(iconPath, ec)) {
            if (std::shared_ptr<Sprite> icon = IconFromFile(iconPath)) appShowList.emplace_back(icon, *name, *intro, *address);
            continue;
        }
        DownloadHandler* handler = manager->downloadHandler.Get();
        if (handler == nullptr) continue;
        // The panel may be destroyed while the download runs, hence the handle, looked up again in
        // the callback. The texts are copied into the lambda because the pointers lead into the
        // manager's data.
        Handle<AppRecommendPanel> self(this);
        handler->MultiAppRecommend_DownloadIconFromServer(
            app.appIconURL, *name, [self, iconPath, name = *name, intro = *intro, address = *address](const std::vector<std::uint8_t>&) {
                AppRecommendPanel* panel = self.Get();
                if (panel == nullptr) return;
                // The bytes passed in are not used: DownloadIcon has written them to iconPath
                // before it calls back, so this loads the icon just as the cached case does.
                if (std::shared_ptr<Sprite> icon = IconFromFile(iconPath)) panel->appShowList.emplace_back(icon, name, intro, address);
            });
    }
}

// With 3 views and a count of 5, two are instantiated; with 5 views and a count of 3, the fifth
// and then the fourth are removed. The result can be shorter than `count` when the container is
// gone or a prefab cannot be made, so callers should go by its size.
std::vector<GameObject*> AppRecommendPanel::SetViewCount(std::size_t count) {
    std::vector<GameObject*> views = ItemViews();
    GameObject* content = contentRectTrans.Get();
    if (content == nullptr) return {};
    while (views.size() < count) {
        GameObject* made = Instantiate(infoTemplate.path, content);
        if (made == nullptr) break;  // Instantiate logged why
        views.push_back(made);
    }
    while (views.size() > count) {
        views.back()->SetActive(false);
        Destroy(views.back());
        views.pop_back();
    }
    // Cutting the tail releases the subscriptions of the removed views; lower indexes keep theirs.
    if (taps_.size() > views.size()) taps_.resize(views.size());
    return views;
}

void AppRecommendPanel::FillView(GameObject& view, std::size_t index, const AppShowMessage& entry, std::function<void()> onTap) {
    // The parts are found by child position, so reordering the prefab's children would break the
    // filling. A part without the expected component is left as it is.
    if (GameObject* icon = view.GetChild(0))
        if (Image* image = icon->GetComponent<Image>()) {
            image->SetSprite(entry.appIcon);
            image->SetPreserveAspect(true);
        }
    if (GameObject* name = view.GetChild(1))
        if (Text* text = name->GetComponent<Text>()) text->text = entry.appName;
    if (GameObject* intro = view.GetChild(2))
        if (Text* text = intro->GetComponent<Text>()) text->text = entry.appIntro;
    // Slots grow on demand: index 4 with two slots resizes to five, leaving slots 2 and 3 empty
    // until their views are filled.
    if (taps_.size() <= index) taps_.resize(index + 1);
    // A view is reused for different entries, so the old subscription and the button's other
    // listeners go first; otherwise one tap would also run the previous entry's action.
    taps_[index].Reset();
    if (Button* button = view.GetComponent<Button>()) {
        button->onClick.Clear();
        taps_[index] = button->onClick += std::move(onTap);
    }
}

}  // namespace varunel::onlineconfig
