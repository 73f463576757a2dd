/*
 * Collects a name and an identity number and reports one outcome. Open stores the callbacks, the
 * buttons wired in Awake lead to Submit or Close, and whichever ends the window empties both
 * callbacks before calling its own. Rejected input leaves the window and its callbacks in place
 * for another try.
 */
#include "platform/anti/local/LocalVerifyWindow.h"

#include <cctype>
#include <utility>

#include "engine/core/GameObject.h"

namespace varunel {

bool LocalVerifyWindow::LooksLikeIdNumber(const std::string& id) {
    if (id.size() != 18) return false;
    for (std::size_t i = 0; i < 17; ++i)
        if (std::isdigit(static_cast<unsigned char>(id[i])) == 0) return false;
    if (std::isdigit(static_cast<unsigned char>(id[17])) == 0 && id[17] != 'X' && id[17] != 'x') return false;
    // The places are digits by now, so std::stoi cannot throw. The day is checked only against 31,
    // so 0231 passes as month and day.
    const int year = std::stoi(id.substr(6, 4));
    const int month = std::stoi(id.substr(10, 2));
    const int day = std::stoi(id.substr(12, 2));
    return year >= 1900 && year <= 2100 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

void LocalVerifyWindow::Awake() {
    if (Button* b = submitButton.Get()) clicks_.push_back(b->onClick += [this] { Submit(); });
    if (Button* b = closeButton.Get()) clicks_.push_back(b->onClick += [this] { Close(); });
}

void LocalVerifyWindow::Open(std::function<void(const std::string&, const std::string&)> onSubmit,
                             std::function<void()> onClose) {
    onSubmit_ = std::move(onSubmit);
    onClose_ = std::move(onClose);
}

void LocalVerifyWindow::Detach() {
    onSubmit_ = nullptr;
    onClose_ = nullptr;
}

void LocalVerifyWindow::Submit() {
    const std::string name = nameField.Get() != nullptr ? nameField->text() : std::string();
    const std::string id = idField.Get() != nullptr ? idField->text() : std::string();
    // A missing field counts as empty text. The name is judged first, so with both wrong the hint
    // asks for the name.
    if (name.empty() || !LooksLikeIdNumber(id)) {
        if (Text* t = hint.Get()) t->text = name.empty() ? "请填写真实姓名" : "请填写18位身份证号";
        return;
    }
    // Moved into a local so the callback stays alive while it runs, and a second click finds
    // nothing to call.
    auto submit = std::exchange(onSubmit_, nullptr);
    onClose_ = nullptr;
    Destroy(&gameObject());
    if (submit) submit(name, id);
}

void LocalVerifyWindow::Close() {
    auto close = std::exchange(onClose_, nullptr);
    onSubmit_ = nullptr;
    Destroy(&gameObject());
    if (close) close();
}

}  // namespace varunel
