/*
 * Decides what a player could see and explains why something is not there. WhyNotShown returns the
 * first reason it finds, or an empty string for a shown object; ShownText builds on it for one
 * text, and TextsOnScreen on ShownText for the whole world. DescribeMissingObject stands apart: it
 * walks a path to word the message for an object that was not found.
 */
#include "engine/script/ScreenQueries.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/script/Quoted.h"
#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace varunel {

namespace {

constexpr std::size_t kNamesListed = 12;

std::string ChildNames(const GameObject* parent, const World& world) {
    std::string names;
    const std::size_t count = parent != nullptr ? parent->childCount() : world.rootCount();
    for (std::size_t i = 0; i < count && i < kNamesListed; ++i) {
        const GameObject* child = parent != nullptr ? parent->GetChild(i) : world.GetRoot(i);
        names += (i == 0 ? "" : ", ") + child->name();
    }
    if (count > kNamesListed) names += ", ...";
    return names.empty() ? "none" : names;
}

// True when the rectangles share some area (touching edges do not count).
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

std::string WhyNotShown(const GameObject& object) {
    if (!object.activeInHierarchy()) {
        // Name the topmost inactive object on the way up: that is the one to activate.
        const GameObject* inactive = &object;
        // The loop does not stop at the first hit: later hits are higher up and overwrite earlier
        // ones.
        for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
            if (!o->activeSelf()) inactive = o;
        }
        return Quoted(inactive->path()) + " is inactive";
    }
    if (FadingGroup::EffectiveAlpha(object) <= 0) return "its fading group alpha is 0";
    const Rect bounds = object.rectTransform().worldRect();
    const Vector2 canvas = object.world().canvasSize();
    if (!Overlaps(bounds, {0, 0, canvas.x, canvas.y})) return "it lies off the screen";
    // Starts at the parent, so a mask on the object itself is not held against it. Disabled masks
    // are passed over.
    for (const GameObject* o = object.parent(); o != nullptr; o = o->parent()) {
        const RectMask* mask = o->GetComponent<RectMask>();
        if (mask != nullptr && mask->isActiveAndEnabled() && !Overlaps(bounds, mask->clipRect())) {
            return "it lies outside the mask of " + Quoted(o->path());
        }
    }
    const std::vector<Graphic*> graphics = object.GetComponents<Graphic>();
    // An object without graphics, such as a plain container, has nothing that could be transparent
    // and counts as shown.
    if (graphics.empty()) return {};
    for (const Graphic* g : graphics) {
        if (g->isActiveAndEnabled() && g->color.a > 0) return {};
    }
    return "its graphics are disabled or fully transparent";
}

std::string ShownText(const Text& text) {
    // The text's own state is checked as well, since WhyNotShown accepts an object as soon as one
    // of its graphics is visible, and that may be another one.
    if (!text.isActiveAndEnabled() || text.color.a <= 0 || !WhyNotShown(text.gameObject()).empty()) return {};
    const StyledText styled = ParseRichText(DecodeUtf8(text.text), text.color, text.richText);
    std::string shown;
    for (const StyledChar& c : styled.chars) {
        if (c.color.a > 0) AppendUtf8(shown, c.codePoint);
    }
    return shown;
}

std::vector<Text*> TextsOnScreen(const World& world) {
    std::vector<Text*> texts;
    for (std::size_t i = 0; i < world.rootCount(); ++i) {
        for (Text* t : world.GetRoot(i)->GetComponentsInChildren<Text>()) {
            if (!ShownText(*t).empty()) texts.push_back(t);
        }
    }
    return texts;
}

std::string DescribeMissingObject(const World& world, std::string_view path) {
    const GameObject* parent = nullptr;
    std::string walked;
    std::string_view rest = path;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        const std::string next = walked.empty() ? std::string(name) : walked + "/" + std::string(name);
        // For "Canvas/Menu/Start" with no Menu, the first round finds Canvas and the second fails,
        // giving: "Canvas" has no child "Menu", with Canvas's children listed. `parent` is null
        // only in the first round, which picks the top-level wording.
        if (world.Find(next) == nullptr) {
            if (parent == nullptr) {
                return "no top-level object " + Quoted(name) + " (there are: " + ChildNames(nullptr, world) + ")";
            }
            return Quoted(walked) + " has no child " + Quoted(name) + " (children: " + ChildNames(parent, world) + ")";
        }
        walked = next;
        parent = world.Find(walked);
    }
    // Reached when `path` is empty or every step of it was found.
    return "no object " + Quoted(path);
}

}  // namespace varunel
