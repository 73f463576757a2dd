#pragma once
// The platform's way of handing a text to other apps: a phone's share sheet, started with a chooser
// title. The game does not learn whether or where the text went.

#include <memory>
#include <string>

namespace varunel {

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void Share(const std::string& text, const std::string& chooserTitle) = 0;
};

// The share sheet of this build: on the desktop, the clipboard (ClipboardShareSheet).
std::unique_ptr<ShareSheet> MakeShareSheet();

}  // namespace varunel
