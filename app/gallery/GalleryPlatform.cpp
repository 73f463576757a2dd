/*
 * Connects three buttons to the advert manager and the native share service, and reports each
 * outcome in the status label through Say.
 */
#include "app/gallery/GalleryPlatform.h"

#include "engine/platform/Platform.h"
#include "platform/ad/AdNetworkFactory.h"
#include "platform/share/NativeShareAndroid.h"

namespace varunel {

void GalleryPlatform::Awake() {
    // The manager comes before the subscriptions because the click handlers use it without a null
    // check.
    aDManager_ = std::make_unique<ADManager>(MakeAdNetwork());
    aDManager_->Init();
    if (Button* b = videoButton.Get()) clicks_.push_back(b->onClick += [this] { PlayVideo(); });
    if (Button* b = bannerButton.Get()) clicks_.push_back(b->onClick += [this] { ToggleBanner(); });
    if (Button* b = shareButton.Get()) clicks_.push_back(b->onClick += [this] { Share(); });
    Say("点一下试试");
}

void GalleryPlatform::PlayVideo() {
    if (!aDManager_->CanPlayVideo()) {
        Say("暂时没有可播放的视频");
        return;
    }
    Say("视频播放中…");
    // The reward text waits for the callback, which says whether the video was watched through.
    aDManager_->PlayVideoAd([this](bool success) { Say(success ? "看完了：奖励已发放" : "中途关闭：没有奖励"); });
}

void GalleryPlatform::ToggleBanner() {
    bannerOn_ = !bannerOn_;
    if (bannerOn_) aDManager_->ShowBanner();
    else aDManager_->HideBanner();
    Say(bannerOn_ ? "横幅已显示" : "横幅已隐藏");
}

void GalleryPlatform::Share() {
    NativeShareAndroid::instance().ShareNative(kShareText, kShareTitle);
    // The clipboard is read back to tell a copied text from a share still under way.
    Say(Platform::clipboardText() == kShareText ? "已复制到剪贴板" : "分享中…");
}

void GalleryPlatform::Say(const std::string& text) {
    if (Text* t = status.Get()) t->text = text;
}

}  // namespace varunel
