#pragma once
// Put on a label to give it a localised text: when the label is created it looks up `Key` (with `args` as
// the one argument when not empty) and writes the result to its text widgets. It sets the text once; a
// later change of language or argument does not reach it.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace varunel {

class MutilangText : public Behaviour {
public:
    // Receives the looked-up text; may be left unset.
    Handle<::varunel::Text> Text;
    // A second label that shows the same text (the rich label of a pair); may be left unset.
    Handle<::varunel::Text> tmp;
    std::string Key;
    // One optional argument for "{0}"; empty means the text is looked up without arguments.
    std::string args;

    // Authoring help: points `Text` at the text widget on the same object (left unset when there is none).
    void Reset();

    // Looks the text up and writes it to the widgets that are set; Awake calls it.
    void Apply();

protected:
    void Awake() override;
};

}  // namespace varunel
