#pragma once
// What a script (or a test) asks about the screen: whether an object is shown, which texts are on screen
// and what they show, and why a path names no object.

#include <string>
#include <string_view>
#include <vector>

namespace varunel {

class GameObject;
class Text;
class World;

// Empty when `object` is shown: active in the hierarchy, its fading groups' alpha above 0, its rectangle
// at least partly on the screen and inside every enclosing mask (a scrolled-away list item is not shown),
// and (when it has graphics) at least one enabled graphic with some alpha. Otherwise the reason, e.g.
// "\"Gallery/Panel\" is inactive" or "its fading group alpha is 0".
std::string WhyNotShown(const GameObject& object);

// The characters `text` shows: rich-text tags taken out and characters whose colour is fully transparent
// (a typewriter's unrevealed tail) left out. Empty when the text itself is not shown.
std::string ShownText(const Text& text);

// Every text shown on screen, in hierarchy order.
std::vector<Text*> TextsOnScreen(const World& world);

// Why `path` finds nothing in `world`: the first missing step and what its parent has instead, e.g.
// "\"Gallery/Panel\" has no child \"Buton\" (children: Button, Label)".
std::string DescribeMissingObject(const World& world, std::string_view path);

}  // namespace varunel
