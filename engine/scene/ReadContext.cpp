/*
 * Keeps track of the place being read and holds back work that needs the finished object tree.
 * Readers push field segments and queue references and setters while a file is read; each entry
 * captures its place at that moment, because the place has moved on by the time ResolveAll runs.
 * ResolveAll binds references first and then runs the setters, so a setter receives handles that
 * are already bound.
 */
#include "engine/scene/ReadContext.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace varunel {

ReadContext::ReadContext(std::filesystem::path assetsRoot) : assetsRoot_(std::move(assetsRoot)) {}

std::string ReadContext::Where() const {
    std::string where = file_;
    std::string sep = ": ";
    if (!object_.empty()) {
        where += sep + "object \"" + object_ + "\"";
        sep = ", ";
    }
    if (!component_.empty()) {
        where += sep + "component \"" + component_ + "\"";
        sep = ", ";
    }
    if (!field_.empty()) {
        std::string field;
        for (const std::string& s : field_) field += s;
        where += sep + "field \"" + field + "\"";
    }
    return where;
}

void ReadContext::Fail(std::string_view reason) const { throw SceneLoadError(Where() + ": " + std::string(reason)); }

void ReadContext::AddReference(std::string path, std::function<std::string(GameObject&)> bind) {
    references_.push_back({Where(), std::move(path), base_, baseIsObject_, fallback_, std::move(bind)});
}

void ReadContext::AfterReferences(std::function<void()> apply) {
    // A setter that throws is reported at the place its field was read.
    deferred_.push_back([where = Where(), apply = std::move(apply)] {
        try {
            apply();
        } catch (const SceneLoadError&) {
            // Its message already names a place; the handler below would put a second one in
            // front.
            throw;
        } catch (const std::exception& e) {
            throw SceneLoadError(where + ": " + e.what());
        }
    });
}

// The segments "clips", "[2]" and "volume" are stored as "clips", "[2]" and ".volume", which Where
// joins to clips[2].volume.
ReadContext::FieldScope::FieldScope(ReadContext& context, std::string segment) : context_(context) {
    // Appended rather than inserted at the front: GCC 12 at -O3 warns falsely about insert(0, ...).
    if (!context_.field_.empty() && !segment.starts_with('[')) {
        std::string dotted(".");
        dotted += segment;
        segment = std::move(dotted);
    }
    context_.field_.push_back(std::move(segment));
}

ReadContext::FieldScope::~FieldScope() { context_.field_.pop_back(); }

void ReadContext::SetReferenceBase(GameObject* base, bool baseIsObject, const World* fallback) {
    base_ = base;
    baseIsObject_ = baseIsObject;
    fallback_ = fallback;
}

void ReadContext::EnterFile(std::string label) {
    file_ = std::move(label);
    object_.clear();
    component_.clear();
    field_.clear();
}

// The queues are left alone, so references from a nested prefab still wait for ResolveAll. The
// field path must be back before an enclosing FieldScope ends, as its destructor pops a segment.
void ReadContext::RestorePlace(const Place& place) {
    file_ = place.file;
    object_ = place.object;
    component_ = place.component;
    field_ = place.field;
    base_ = place.base;
    baseIsObject_ = place.baseIsObject;
    fallback_ = place.fallback;
}

void ReadContext::ResolveAll() {
    for (PendingReference& ref : references_) {
        GameObject* target = nullptr;
        if (GameObject* base = ref.base.Get()) {
            // "." names the base itself only when baseIsObject is set; otherwise it goes to Find
            // like other paths.
            target = ref.baseIsObject && ref.path == "." ? base : base->Find(ref.path);
        }
        if (target == nullptr && ref.fallback != nullptr) target = ref.fallback->Find(ref.path);
        if (target == nullptr) throw SceneLoadError(ref.where + ": no object \"" + ref.path + "\"");
        if (std::string why = ref.bind(*target); !why.empty()) {
            throw SceneLoadError(ref.where + ": object \"" + ref.path + "\" " + why);
        }
    }
    references_.clear();
    // A setter must not queue another one here, because growing deferred_ would invalidate this
    // loop.
    for (auto& apply : deferred_) apply();
    deferred_.clear();
}

}  // namespace varunel
