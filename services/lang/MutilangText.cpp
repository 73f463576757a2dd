/*
 * Fetches a label's text through MutilangManager and copies it into whichever of its two widgets
 * are set.
 */
#include "services/lang/MutilangText.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "services/lang/MutilangManager.h"

namespace varunel {

// The type is written with its full scope because the member Text hides it inside this class.
void MutilangText::Reset() { Text = GetComponent<::varunel::Text>(); }

// An empty args must give an empty list: a list holding one empty string would send the text
// through formatting and turn "{0}" into nothing.
void MutilangText::Apply() {
    const std::string text =
        args.empty() ? MutilangManager::GetMuti(Key) : MutilangManager::GetMuti(Key, std::vector<std::string>{args});
    if (::varunel::Text* label = Text.Get()) label->text = text;
    if (::varunel::Text* label = tmp.Get()) label->text = text;
}

void MutilangText::Awake() { Apply(); }

}  // namespace varunel
