#pragma once
// The local anti-addiction kit's real-name verification window: a name, an 18-character identity number,
// a submit button and a close button. A submission is taken only when both look right (otherwise the hint
// says what is missing); closing gives up. The kit builds it on the SDK layer and it destroys itself when
// either button ends it.

#include <functional>
#include <string>

#include "engine/base/Callback.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace varunel {

class LocalVerifyWindow : public Behaviour {
public:
    // ---- set by the prefab
    Handle<InputField> nameField;
    Handle<InputField> idField;
    Handle<Text> hint;
    Handle<Button> submitButton;
    Handle<Button> closeButton;

    // `onSubmit` gets the name and the identity number; `onClose` runs when the player closes the window.
    void Open(std::function<void(const std::string& name, const std::string& id)> onSubmit, std::function<void()> onClose);
    // Drops both callbacks (the kit going away first).
    void Detach();

    // 17 digits and a digit or X, with a plausible birth date in places 7 to 14.
    static bool LooksLikeIdNumber(const std::string& id);

protected:
    void Awake() override;

private:
    void Submit();
    void Close();

    std::function<void(const std::string&, const std::string&)> onSubmit_;
    std::function<void()> onClose_;
    std::vector<Subscription> clicks_;
};

}  // namespace varunel
