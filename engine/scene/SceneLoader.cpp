/*
 * Turns parsed JSON into a tree of game objects. Each entry point at the end hands a lambda to
 * Stage, which creates a hidden parent and a Builder, lets the lambda build under that parent, and
 * then resolves the references. In the Builder, BuildEntry and Apply call each other for children,
 * and a prefab entry goes through BuildPrefabInstance and BuildPrefabFile back into BuildEntry.
 * They share ctx_, which holds the current place for messages, so the place has to be set before a
 * check that can fail. Faults travel as exceptions and become the result's error in Stage.
 */
#include "engine/scene/SceneLoader.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Paths.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/ReadContext.h"
#include "engine/scene/SceneJson.h"

namespace varunel {
namespace {

// Prefabs inside prefabs deeper than this are taken for a mistake (cycles are caught before this).
constexpr int kMaxPrefabDepth = 32;

// The hidden top-level parent a tree is built under; the name keeps it out of every real path.
constexpr const char* kStagingName = "~loading";

const Fields<RectTransform>& RectFields() {
    static const Fields<RectTransform> fields = [] {
        Fields<RectTransform> f;
        f.Field("anchorMin", &RectTransform::anchorMin)
            .Field("anchorMax", &RectTransform::anchorMax)
            .Field("pivot", &RectTransform::pivot)
            .Field("anchoredPosition", &RectTransform::anchoredPosition)
            .Field("sizeDelta", &RectTransform::sizeDelta)
            .Field("localScale", &RectTransform::localScale)
            .Field("rotation", &RectTransform::localRotation);
        return f;
    }();
    return fields;
}

std::string JoinPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// How a file is named in messages: relative to the assets root when it lies there.
std::string Label(const std::filesystem::path& root, const std::filesystem::path& file) {
    if (file.is_relative()) return file.generic_string();
    const std::filesystem::path relative = file.lexically_relative(root);
    // With root /game/assets, /game/assets/scenes/main.json becomes "scenes/main.json", while
    // /tmp/a.json gives "../../tmp/a.json" and so keeps its full path. An empty result means that
    // no relative path exists.
    if (!relative.empty() && *relative.begin() != "..") return relative.generic_string();
    return file.string();
}

// Serves a single load: the parsed prefabs, the stack of open prefab files and the message place
// are dropped with it, so the next load reads its files afresh.
class Builder {
public:
    // Members are initialised in declaration order, so root_ copies the path before ctx_ takes it
    // by move. Declaring ctx_ above root_ would leave root_ with a moved-from path.
    Builder(World& world, std::filesystem::path root) : world_(world), root_(root), ctx_(std::move(root)) {}

    ReadContext& ctx() { return ctx_; }

    // Reads a whole file and parses it; a fault stops the load naming the file.
    Json ReadFile(const std::filesystem::path& file, const std::string& label) {
        std::string error;
        const std::optional<std::string> text = ReadWholeFile(file, &error);
        if (!text) throw SceneLoadError(label + ": " + (error.empty() ? "file not found" : error));
        return Parse(*text, label);
    }

    Json Parse(std::string_view text, const std::string& label) {
        std::string error;
        std::optional<Json> json = ParseJsonWithComments(text, error);
        if (!json) throw SceneLoadError(label + ": " + error);
        return std::move(*json);
    }

    // The scene file's top-level entries, built under `staging`.
    void BuildScene(const Json& doc, GameObject& staging) {
        ctx_.SetReferenceBase(&staging, false, &world_);
        if (!doc.is_object()) ctx_.Fail("expected {\"objects\": [...]}, got " + DescribeJsonValue(doc));
        for (const auto& [key, value] : doc.items()) {
            if (key != "objects") ctx_.Fail("unknown key \"" + key + "\" (known: objects)");
        }
        if (!doc.contains("objects") || !doc["objects"].is_array()) ctx_.Fail("expected an \"objects\" list");
        for (const Json& entry : doc["objects"]) {
            if (IsKeptPersistent(entry)) continue;
            BuildEntry(entry, staging, "", false);
        }
    }

    // One object entry (plain or prefab instance) as the last child of `parent`. `fileRoot` marks the root
    // entry of a prefab file, which is the base of that file's reference paths.
    GameObject& BuildEntry(const Json& entry, GameObject& parent, const std::string& parentPath, bool fileRoot) {
        if (!entry.is_object()) {
            ctx_.SetObject(parentPath);
            ctx_.Fail("expected an object entry {...}, got " + DescribeJsonValue(entry));
        }
        if (entry.contains("prefab")) {
            GameObject& object = BuildPrefabInstance(entry, parent, parentPath);
            // The root object of this file comes out of the inner prefab, so the base can only be
            // set now. It must be in place before Apply reads this entry's own references.
            if (fileRoot) ctx_.SetReferenceBase(&object, true, nullptr);
            ctx_.SetObject(parentPath);
            const std::string name = entry.contains("name") ? EntryName(entry) : object.name();
            Apply(entry, object, JoinPath(parentPath, name));
            return object;
        }
        ctx_.SetObject(parentPath);
        ctx_.SetComponent({});
        const std::string name = EntryName(entry);
        if (name.empty()) ctx_.Fail("object entry needs a \"name\"");
        GameObject& object = parent.CreateChild(name);
        if (fileRoot) ctx_.SetReferenceBase(&object, true, nullptr);
        Apply(entry, object, JoinPath(parentPath, name));
        return object;
    }

    // The root entry of a prefab file, under `parent`.
    GameObject& BuildPrefabFile(const std::string& path, GameObject& parent, const std::string& usedAt) {
        // The stack holds the prefab files being built right now, not all those seen, so using one
        // prefab twice side by side is fine. If a uses b and b uses a, the stack is [a, b] when a
        // comes up again, and the load stops.
        if (std::find(prefabStack_.begin(), prefabStack_.end(), path) != prefabStack_.end()) {
            ctx_.Fail("prefab \"" + path + "\" contains itself");
        }
        if (prefabStack_.size() >= kMaxPrefabDepth) ctx_.Fail("prefabs nested deeper than " + std::to_string(kMaxPrefabDepth));
        // A nested prefab gets a label such as: prefabs/button.json (used in scenes/main.json,
        // object "Canvas/Start"). A prefab loaded directly has an empty `usedAt` and is shown by
        // its path alone.
        const std::string label = usedAt.empty() ? path : path + " (used in " + usedAt + ")";
        // `doc` must stay valid while BuildEntry adds further prefabs to the cache. std::map keeps
        // references to its elements when others are inserted, which a vector or flat map would
        // not.
        const Json& doc = Prefab(path, label);
        // Restored on the way out, also when a fault unwinds through here past the outer field scopes.
        struct Restore {
            Builder& b;
            ReadContext::Place outer;
            ~Restore() {
                b.prefabStack_.pop_back();
                b.ctx_.RestorePlace(outer);
            }
        } restore{*this, ctx_.SavePlace()};
        ctx_.EnterFile(label);
        prefabStack_.push_back(path);
        return BuildEntry(doc, parent, "", true);
    }

private:
    GameObject& BuildPrefabInstance(const Json& entry, GameObject& parent, const std::string& parentPath) {
        const Json& ref = entry["prefab"];
        // Until the prefab is read, an unnamed instance is shown by its prefab path.
        const std::string shownName = entry.contains("name") && entry["name"].is_string()
                                          ? entry["name"].get<std::string>()
                                          : "<" + (ref.is_string() ? ref.get<std::string>() : std::string("prefab")) + ">";
        const std::string where = JoinPath(parentPath, shownName);
        ctx_.SetObject(where);
        ctx_.SetComponent({});
        ReadContext::FieldScope scope(ctx_, "prefab");
        if (!ref.is_string()) ctx_.Fail("expected a prefab path string, got " + DescribeJsonValue(ref));
        const std::string path = ref.get<std::string>();
        if (std::string why = CheckAssetPath(root_, path); !why.empty()) ctx_.Fail("missing prefab \"" + path + "\"");
        return BuildPrefabFile(path, parent, ctx_.file() + ", object \"" + where + "\"");
    }

    // Parsed once per load, however often the prefab is used.
    const Json& Prefab(const std::string& path, const std::string& label) {
        // The file is read on the first use only, so a read or syntax error carries the label of
        // that use. A failed read throws before emplace and leaves no entry behind.
        auto it = prefabs_.find(path);
        if (it == prefabs_.end()) it = prefabs_.emplace(path, ReadFile(root_ / path, label)).first;
        return it->second;
    }

    // The name an entry will have: its own, or its prefab's root name.
    std::string EntryName(const Json& entry) {
        if (entry.contains("name")) {
            ReadContext::FieldScope scope(ctx_, "name");
            const Json& name = entry["name"];
            if (!name.is_string()) ctx_.Fail("expected a string, got " + DescribeJsonValue(name));
            std::string text = name.get<std::string>();
            // '/' separates the names in an object path, so a name such as "a/b" could not be told
            // from a child b under a.
            if (text.empty() || text.find('/') != std::string::npos) {
                ctx_.Fail("a name must be non-empty and free of '/', got " + DescribeJsonValue(name));
            }
            return text;
        }
        // An unnamed instance goes by the name of its prefab's root, which may itself be an
        // unnamed prefab entry, hence the recursion. A reference that is not a string or is
        // refused gives an empty name here and is reported later by BuildPrefabInstance.
        if (entry.contains("prefab") && entry["prefab"].is_string()) {
            const std::string path = entry["prefab"].get<std::string>();
            if (CheckAssetPath(root_, path).empty()) {
                const Json& doc = Prefab(path, path);
                if (doc.is_object() && (doc.contains("name") || doc.contains("prefab"))) return EntryName(doc);
            }
        }
        return {};
    }

    // Asks whether the world already holds this top-level entry, in which case BuildScene leaves
    // it out. Only a literal true on the entry itself counts; a value such as "yes" returns false
    // here and is then rejected by Bool in Apply.
    bool IsKeptPersistent(const Json& entry) {
        if (!entry.is_object() || !entry.contains("persistent") || entry["persistent"] != true) return false;
        ctx_.SetObject({});
        const std::string name = EntryName(entry);
        for (std::size_t i = 0; i < world_.rootCount(); ++i) {
            const GameObject* existing = world_.GetRoot(i);
            if (existing->persistent() && existing->name() == name && !existing->IsDestroying()) return true;
        }
        return false;
    }

    // The entry's keys over `object`, whose path in the current file is `path`.
    void Apply(const Json& entry, GameObject& object, const std::string& path) {
        static constexpr std::string_view kKeys[] = {"name", "active", "persistent", "rect", "components", "children",
                                                     "prefab"};
        ctx_.SetObject(path);
        ctx_.SetComponent({});
        // Checked before anything is changed, so a misspelt key stops the load instead of being
        // quietly ignored.
        for (const auto& [key, value] : entry.items()) {
            if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys)) {
                ctx_.Fail("unknown key \"" + key + "\" (known: name, active, persistent, rect, components, children, "
                          "prefab)");
            }
        }
        // Keys left out leave the object as it is, which lets this one method fill a fresh object
        // and also lay overrides over a finished prefab.
        if (entry.contains("name")) object.SetName(EntryName(entry));
        if (entry.contains("active")) object.SetActive(Bool(entry["active"], "active"));
        if (entry.contains("persistent")) object.SetPersistent(Bool(entry["persistent"], "persistent"));
        if (entry.contains("rect")) {
            ReadContext::FieldScope scope(ctx_, "rect");
            RectFields().Read(entry["rect"], object.rectTransform(), ctx_);
        }
        if (entry.contains("components")) AddComponents(entry["components"], object);
        if (entry.contains("children")) {
            const Json& children = entry["children"];
            if (!children.is_array()) {
                ReadContext::FieldScope scope(ctx_, "children");
                ctx_.Fail("expected a list [...], got " + DescribeJsonValue(children));
            }
            for (const Json& child : children) {
                BuildEntry(child, object, path, false);
                // Building the child moved the message place to that child; put it back so that
                // later messages name this object.
                ctx_.SetObject(path);
            }
        }
    }

    bool Bool(const Json& value, const char* key) {
        if (!value.is_boolean()) {
            ReadContext::FieldScope scope(ctx_, key);
            ctx_.Fail("expected true or false, got " + DescribeJsonValue(value));
        }
        return value.get<bool>();
    }

    // Creates and fills the components in list order, adding to those the object already has. Fail
    // is relied on not to return: the lines after a check use the value it checked, as with `type`
    // below.
    void AddComponents(const Json& list, GameObject& object) {
        if (!list.is_array()) {
            ReadContext::FieldScope scope(ctx_, "components");
            ctx_.Fail("expected a list [...], got " + DescribeJsonValue(list));
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& entry = list[i];
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
                // No type name is known at this point, so the fault is placed by index, for
                // example components[2] for the third entry.
                ReadContext::FieldScope scope(ctx_, "components[" + std::to_string(i) + "]");
                ctx_.Fail("expected {\"type\": \"<component type>\", ...}, got " + DescribeJsonValue(entry));
            }
            const std::string typeName = entry["type"].get<std::string>();
            const ComponentType* type = ComponentRegistry::Find(typeName);
            if (type == nullptr) ctx_.Fail("unknown component type \"" + typeName + "\"");
            ctx_.SetComponent(typeName);
            try {
                Component& component = type->create(object);
                type->read(entry, component, ctx_);
            } catch (const SceneLoadError&) {
                // This error already has its full message; the handler below would put it through
                // Fail a second time.
                throw;
            } catch (const std::exception& e) {
                ctx_.Fail(e.what());  // a constructor or setter that threw
            }
            ctx_.SetComponent({});
        }
    }

    World& world_;
    std::filesystem::path root_;
    ReadContext ctx_;
    std::vector<std::string> prefabStack_;
    std::map<std::string, Json> prefabs_;
};

// Runs `build` against a fresh hidden parent; on success moves the parent's children to `target` (null: the
// top level) and activates them together, on failure leaves nothing visible.
template <class Build>
SceneLoadResult Stage(World& world, GameObject* target, Build&& build) {
    SceneLoadResult result;
    GameObject& staging = world.CreateObject(kStagingName);
    staging.SetActive(false);
    try {
        Builder builder(world, Paths::AssetsPath());
        build(builder, staging);
        // References are resolved last, because a path may name an object that comes later in the
        // file.
        builder.ctx().ResolveAll();
    } catch (const SceneLoadError& e) {
        result.error = e.what();
    } catch (const std::exception& e) {
        result.error = std::string("scene load failed: ") + e.what();
    }
    if (result.ok()) {
        // Attach everything first, then activate, so each Awake can already find the other new objects.
        std::vector<bool> active;
        // SetParent takes the object out of `staging`, so index 0 is the next one each time and
        // file order is kept.
        while (staging.childCount() > 0) {
            GameObject* object = staging.GetChild(0);
            active.push_back(object->activeSelf());
            // Switched off before it leaves the inactive parent, since an active object would
            // start as soon as it is attached. With A on and B off, `active` holds {true, false};
            // both are attached switched off, then A alone is switched on again.
            object->SetActive(false);
            object->SetParent(target);
            result.roots.push_back(object);
        }
        for (std::size_t i = 0; i < result.roots.size(); ++i) result.roots[i]->SetActive(active[i]);
    }
    // Runs on both paths: after success the parent is empty, after a fault it takes the half-built
    // tree with it.
    Destroy(&staging);
    return result;
}

}  // namespace

SceneLoadResult SceneLoader::BuildScene(World& world, const std::filesystem::path& file) {
    const std::filesystem::path root = Paths::AssetsPath();
    const std::string label = Label(root, file);
    return Stage(world, nullptr, [&](Builder& b, GameObject& staging) {
        b.ctx().SetFile(label);
        b.BuildScene(b.ReadFile(file.is_absolute() ? file : root / file, label), staging);
    });
}

SceneLoadResult SceneLoader::BuildSceneText(World& world, std::string_view text, const std::string& label) {
    return Stage(world, nullptr, [&](Builder& b, GameObject& staging) {
        b.ctx().SetFile(label);
        b.BuildScene(b.Parse(text, label), staging);
    });
}

SceneLoadResult SceneLoader::BuildPrefab(World& world, const std::filesystem::path& file, GameObject* parent) {
    const std::filesystem::path root = Paths::AssetsPath();
    const std::string label = Label(root, file);
    return Stage(world, parent, [&](Builder& b, GameObject& staging) {
        b.ctx().SetFile(label);
        // The label doubles as the path to read: joined to the root it gives the file back, and an
        // absolute one replaces the root in the join. It also has the form that prefab references
        // use, so a prefab that contains itself is recognised.
        b.BuildPrefabFile(label, staging, "");
    });
}

}  // namespace varunel
