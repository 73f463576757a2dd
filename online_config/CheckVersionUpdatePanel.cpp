/*
 * Connects the prompt's two buttons to their handlers and adapts the layout to a required or an
 * optional update. SetParams stores mustUpdate, which OnClickUpdate later reads to decide whether
 * the prompt closes.
 */
#include "online_config/CheckVersionUpdatePanel.h"

#include "engine/core/GameObject.h"
#include "online_config/OpenAddress.h"
#include "online_config/CheckVersionUpdate.h"
#include "online_config/OnlineConfigManager.h"

namespace varunel::onlineconfig {

void CheckVersionUpdatePanel::Awake() {
    OnlineConfigPanelBase::Awake();
    if (Button* b = btn_Update.Get()) taps_.push_back(b->onClick += [this] { OnClickUpdate(); });
    if (Button* b = btn_DontUpdate.Get()) taps_.push_back(b->onClick += [this] { OnClickDontUpdate(); });
}

void CheckVersionUpdatePanel::SetParams(bool must, const std::string& allUpdateTexts) {
    mustUpdate = must;
    if (mustUpdate) {
        if (Button* b = btn_DontUpdate.Get()) b->gameObject().SetActive(false);
        // The one button left sits in the middle.
        if (Button* b = btn_Update.Get()) b->gameObject().rectTransform().anchoredPosition.x = 0;
    }
    if (Text* t = txt_UpdateText.Get()) t->text = allUpdateTexts;
}

void CheckVersionUpdatePanel::OnClickUpdate() {
    // An optional prompt closes before the address is looked up, so it goes away even when none is
    // listed for this platform. A required one stays, and the button can be tapped again when the
    // player comes back without having updated.
    if (!mustUpdate) Close();
    OnlineConfigManager* manager = OnlineConfigManager::instance;
    if (manager == nullptr || manager->checkVer == nullptr) return;
    if (const std::string* address = manager->checkVer->OnlineVersionInfos.updatePathDict.Find(manager->LocalPlatformId))
        OpenAddress(*address);
}

void CheckVersionUpdatePanel::OnClickDontUpdate() { Close(); }

}  // namespace varunel::onlineconfig
