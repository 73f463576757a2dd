#pragma once
// The desktop has no share sheet: the text goes on the system clipboard and a tip tells the player to paste
// it wherever they want to share it.

#include "platform/share/ShareSheet.h"

namespace varunel {

class ClipboardShareSheet final : public ShareSheet {
public:
    static constexpr const char* kCopiedTip = "已复制到剪贴板，粘贴到聊天里就能分享啦";

    void Share(const std::string& text, const std::string& chooserTitle) override;
};

}  // namespace varunel
