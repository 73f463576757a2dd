#pragma once
// The gallery's row of platform services, to try each by hand and by script: play a rewarded video (the
// label then says whether the reward came), show and hide the bottom banner, and share a text. The gallery
// has no game manager, so this screen keeps an advertising facade of its own over the build's network.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "platform/ad/ADManager.h"

namespace varunel {

class GalleryPlatform : public Behaviour {
public:
    static constexpr const char* kShareText = "我在高考模拟里考了 688 分，被录取啦！你也来试试？";
    static constexpr const char* kShareTitle = "分享你的傲人属性!";

    Handle<Button> videoButton;
    Handle<Button> bannerButton;
    Handle<Button> shareButton;
    Handle<Text> status;

    ADManager* aDManager() const { return aDManager_.get(); }
    bool bannerOn() const { return bannerOn_; }

protected:
    void Awake() override;

private:
    void PlayVideo();
    void ToggleBanner();
    void Share();
    void Say(const std::string& text);

    std::unique_ptr<ADManager> aDManager_;
    bool bannerOn_ = false;
    std::vector<Subscription> clicks_;
};

}  // namespace varunel
