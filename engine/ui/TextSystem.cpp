/*
 * Calls Refresh on each listed text in the Layout phase. The list holds raw pointers, so a text
 * must be removed before it dies.
 */
#include "engine/ui/TextSystem.h"

#include <algorithm>

#include "engine/ui/Text.h"

namespace varunel {

TextSystem::TextSystem(Engine& engine) : engine_(engine) {
    handler_ = engine_.AddPhaseHandler(FramePhase::Layout, "text refresh", [this] {
        for (Text* text : texts_) text->Refresh();
    });
}

TextSystem::~TextSystem() { handler_.Reset(); }

void TextSystem::Add(Text& text) { texts_.push_back(&text); }

void TextSystem::Remove(Text& text) { std::erase(texts_, &text); }

}  // namespace varunel
