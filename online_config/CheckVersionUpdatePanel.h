#pragma once
// The update prompt: the texts of the newer versions, an update button that opens this platform's update
// address, and a not-now button that is hidden when the update is required (the prompt then stays).

#include <vector>

#include "engine/base/Callback.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "online_config/OnlineConfigPanelBase.h"

namespace varunel::onlineconfig {

class CheckVersionUpdatePanel : public OnlineConfigPanelBase {
public:
    Handle<Button> btn_Update;
    Handle<Button> btn_DontUpdate;
    Handle<Text> txt_UpdateText;
    bool mustUpdate = false;

    void SetParams(bool mustUpdate, const std::string& allUpdateTexts);
    // Opens the update address (http and https only); closes the prompt unless the update is required.
    void OnClickUpdate();
    void OnClickDontUpdate();

protected:
    void Awake() override;

private:
    std::vector<Subscription> taps_;
};

}  // namespace varunel::onlineconfig
