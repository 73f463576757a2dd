#pragma once
// What the two recommendation panels share: their entries, built from the recommendation data on a show
// that finds the list empty, and the item views under the content container, one per entry shown. An item
// view is a button whose children are, in order, the icon image, the name text and the introduction text.
//
// An entry whose icon is not cached yet asks for it and is appended once it arrives, in arrival order; the
// next show lays it out. Apps are left out when they are this app, lack a name or an introduction in the
// local language, or have no store address for this platform.

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/AssetPath.h"
#include "online_config/MultiAPPRecommend.h"
#include "online_config/OnlineConfigPanelBase.h"

namespace varunel::onlineconfig {

class AppRecommendPanel : public OnlineConfigPanelBase {
public:
    // The container of the item views.
    Handle<GameObject> contentRectTrans;
    // The item view's prefab.
    AssetPath infoTemplate;
    std::vector<AppShowMessage> appShowList;

    // The item views under the content container, in order (views being removed are not counted).
    std::vector<GameObject*> ItemViews() const;

protected:
    // Builds appShowList from the recommendation data.
    void BuildEntries();
    // Creates missing views as last children and removes surplus ones from the last, so that `count` remain.
    std::vector<GameObject*> SetViewCount(std::size_t count);
    // Shows `entry` in `view` and makes `onTap` its one tap action.
    void FillView(GameObject& view, std::size_t index, const AppShowMessage& entry, std::function<void()> onTap);

private:
    std::vector<Subscription> taps_;  // one per view, by index
};

}  // namespace varunel::onlineconfig
