#pragma once
// What a field reader sees while the scene loader reads one file: where it is (file, object path,
// component, field) for error messages, the assets root for checking asset paths, and the queues of
// references and deferred setters that run once the whole tree is built.
//
// Every failure goes through Fail, which stops the load with one message naming the place.

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace varunel {

class World;

// Carries the one message of a failed load from the reader that found the fault to the loader's result.
class SceneLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ReadContext {
public:
    explicit ReadContext(std::filesystem::path assetsRoot);

    // ---- for field readers
    // Stops the load: throws SceneLoadError with "<file>: object "<path>", component "<type>", field
    // "<field>": <reason>", leaving out the parts that do not apply yet.
    [[noreturn]] void Fail(std::string_view reason) const;
    const std::filesystem::path& assetsRoot() const { return assetsRoot_; }
    // Queues a reference by path for after the whole tree is built. `bind` gets the object the path names and
    // returns why it cannot take it ("" when bound), worded to follow the object's path: "has no Label
    // component".
    void AddReference(std::string path, std::function<std::string(GameObject&)> bind);
    // Runs `apply` after every reference is bound, in queueing order (property setters use this).
    void AfterReferences(std::function<void()> apply);

    // Names one step of the field path while a reader descends: "sound", then ".volume" or "[2]".
    class FieldScope {
    public:
        FieldScope(ReadContext& context, std::string segment);
        ~FieldScope();
        FieldScope(const FieldScope&) = delete;
        FieldScope& operator=(const FieldScope&) = delete;

    private:
        ReadContext& context_;
    };

    // ---- for the loader
    // The file being read, as shown in messages (a prefab shows where it was used).
    void SetFile(std::string label) { file_ = std::move(label); }
    const std::string& file() const { return file_; }
    void SetObject(std::string path) { object_ = std::move(path); }
    const std::string& object() const { return object_; }
    void SetComponent(std::string type) { component_ = std::move(type); }
    // The object that reference paths of the current file start from; `fallback`, when not null, is searched
    // next (the world, for a scene that refers to objects kept from before a reload).
    void SetReferenceBase(GameObject* base, bool baseIsObject, const World* fallback);
    // Binds every queued reference, then runs the deferred setters; the first failure throws.
    void ResolveAll();
    // The place, as Fail words it, without a reason.
    std::string Where() const;

    // The current file, object, component and reference base, kept while a nested prefab is read.
    struct Place {
        std::string file, object, component;
        std::vector<std::string> field;
        Handle<GameObject> base;
        bool baseIsObject = false;
        const World* fallback = nullptr;
    };
    Place SavePlace() const { return {file_, object_, component_, field_, base_, baseIsObject_, fallback_}; }
    // Starts a new file's place: no object, component or field yet.
    void EnterFile(std::string label);
    void RestorePlace(const Place& place);

private:
    struct PendingReference {
        std::string where;
        std::string path;
        Handle<GameObject> base;
        bool baseIsObject;  // prefab: paths are relative to the prefab's root object, "." being the root
        const World* fallback;
        std::function<std::string(GameObject&)> bind;
    };

    std::filesystem::path assetsRoot_;
    std::string file_;
    std::string object_;
    std::string component_;
    std::vector<std::string> field_;
    Handle<GameObject> base_;
    bool baseIsObject_ = false;
    const World* fallback_ = nullptr;
    std::vector<PendingReference> references_;
    std::vector<std::function<void()>> deferred_;
};

}  // namespace varunel
