/*
 * Feeds the scene loader a table of faulty files and checks the exact message for each, along with
 * the promise that a failed load leaves no trace. Every case writes its files, builds the scene,
 * compares the returned error, then steps the engine once and looks for leftovers. All cases share
 * one engine and world, so something left behind by one would disturb the next. The loader returns
 * its error and does not log it.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "scene_fixture.h"

namespace varunel::scenetest {
namespace {

// One row of the table: the faulty scene, the prefab files it needs and the message it must
// produce.
struct BadFile {
    const char* name;
    std::string scene;  // written to scenes/bad.json
    // Path and text of each extra file, written before the load; empty when the scene file alone
    // holds the fault.
    std::vector<std::pair<const char*, const char*>> otherFiles;
    std::string message;  // the whole message, or its start when it ends in "…"
};

// A valid frame around one faulty object entry.
std::string Around(const std::string& entry) {
    // The entry becomes a child of "Canvas", which is why the expected messages place a fault at
    // "Canvas/Title" or a similar path.
    return R"({"objects": [{"name": "Canvas", "children": [)" + entry + "]}]}";
}

// An unfinished fragment: the object, its component list and the Probe entry are still open. A
// case appends its field and then "}]}" to close the three, otherwise it would test a JSON error
// in place of a field error.
const std::string kProbe = R"({"name": "Title", "components": [{"type": "Probe", )";

// Children nested past the parser's depth limit.
std::string TooDeep() {
    // Each round opens an object and an array, two levels. With the outer pair, 200 rounds reach
    // 402 levels, well past the 256 that the expected message names. All brackets are closed
    // again, so depth is the only fault in the text.
    std::string text = R"({"objects": [)";
    for (int i = 0; i < 200; ++i) text += R"({"name": "N", "children": [)";
    for (int i = 0; i < 200; ++i) text += "]}";
    text += "]}";
    return text;
}

// The messages are part of what is tested: they give the file, the object's path, the component
// and the field, down to a list index such as "sounds[1].clip". An object without a name is
// reported at its parent, and a prefab used without a name appears as its path in angle brackets.
// A fault inside a prefab names the prefab first and then where it was used, whereas a wrong
// override is charged to the scene file that wrote it. The lists of known fields must be kept in
// step with Probe and the loader.
std::vector<BadFile> Cases() {
    return {
        {"invalid JSON names line and column",
         "{\n  // a comment is fine\n  \"objects\": [ {\"name\": \"A\",, } ]\n}", {},
         "scenes/bad.json: invalid JSON at line 3, column 29: …"},
        {"unknown component type", Around(R"({"name": "Title", "components": [{"type": "Lable"}]})"), {},
         R"(scenes/bad.json: object "Canvas/Title": unknown component type "Lable")"},
        {"unknown field", Around(kProbe + R"("sped": 2}]})"), {},
         R"(scenes/bad.json: object "Canvas/Title", component "Probe", field "sped": unknown field (known: count, )"
         R"(speed, weight, flag, label, tint, offset, scale, icon, target, partner, stops, steps, sound, sounds))"},
        {"string for a number", Around(kProbe + R"("speed": "fast"}]})"), {},
         R"(scenes/bad.json: object "Canvas/Title", component "Probe", field "speed": expected a number, got "fast")"},
        {"fraction for an integer", Around(kProbe + R"("count": 1.5}]})"), {},
         R"(scenes/bad.json: object "Canvas/Title", component "Probe", field "count": expected a whole number, got 1.5)"},
        {"integer out of range", Around(kProbe + R"("count": 9999999999}]})"), {},
         R"(scenes/bad.json: object "Canvas/Title", component "Probe", field "count": number 9999999999 is out of )"
         R"(range (-2147483648 to 2147483647))"},
        {"bad colour", Around(kProbe + R"("tint": "#12345"}]})"), {},
         R"(scenes/bad.json: object "Canvas/Title", component "Probe", field "tint": expected a colour "#RRGGBB", )"
         R"("#RRGGBBAA" or [r, g, b, a] in 0..1, got "#12345")"},
        {"vector of the wrong length", Around(kProbe + R"("offset": [1, 2, 3]}]})"), {},
         R"(scenes/bad.json: object "Canvas/Title", component "Probe", field "offset": expected [x, y], got [1,2,3])"},
        {"wrong type inside a record", Around(kProbe + R"("sound": {"volume": true}}]})"), {},
         R"(scenes/bad.json: object "Canvas/Title", component "Probe", field "sound.volume": expected a number, got true)"},
        {"missing asset inside a list of records",
         Around(kProbe + R"("sounds": [{"clip": "audio/click.wav"}, {"clip": "audio/clik.wav"}]}]})"), {},
         R"(scenes/bad.json: object "Canvas/Title", component "Probe", field "sounds[1].clip": missing asset )"
         R"("audio/clik.wav")"},
        {"missing asset", Around(kProbe + R"("icon": "art/nope.svg"}]})"), {},
         R"(scenes/bad.json: object "Canvas/Title", component "Probe", field "icon": missing asset "art/nope.svg")"},
        {"asset outside the assets folder", Around(kProbe + R"("icon": "../secret.txt"}]})"), {},
         R"(scenes/bad.json: object "Canvas/Title", component "Probe", field "icon": asset path "../secret.txt" )"
         R"(leaves the assets folder)"},
        {"dangling object reference", Around(kProbe + R"("target": "Canvas/Missing"}]})"), {},
         R"(scenes/bad.json: object "Canvas/Title", component "Probe", field "target": no object "Canvas/Missing")"},
        {"dangling reference in a list", Around(kProbe + R"("stops": ["Canvas", "Canvas/Gone"]}]})"), {},
         R"(scenes/bad.json: object "Canvas/Title", component "Probe", field "stops[1]": no object "Canvas/Gone")"},
        {"component reference to an object without it", Around(kProbe + R"("partner": "Canvas"}]})"), {},
         R"(scenes/bad.json: object "Canvas/Title", component "Probe", field "partner": object "Canvas" has no )"
         R"(Tag component)"},
        {"unknown object key", Around(R"({"name": "Title", "colour": "#ffffff"})"), {},
         R"(scenes/bad.json: object "Canvas/Title": unknown key "colour" (known: name, active, persistent, rect, )"
         R"(components, children, prefab))"},
        {"unknown rect member", Around(R"({"name": "Title", "rect": {"pivots": [0, 0]}})"), {},
         R"(scenes/bad.json: object "Canvas/Title", field "rect.pivots": unknown field (known: anchorMin, anchorMax, )"
         R"(pivot, anchoredPosition, sizeDelta, localScale, rotation))"},
        {"object without a name", Around(R"({"active": false})"), {},
         R"(scenes/bad.json: object "Canvas": object entry needs a "name")"},
        {"missing prefab", Around(R"({"prefab": "prefabs/nope.json", "name": "Start"})"), {},
         R"(scenes/bad.json: object "Canvas/Start", field "prefab": missing prefab "prefabs/nope.json")"},
        {"fault inside a prefab names the prefab and where it was used",
         Around(R"({"prefab": "prefabs/button.json", "name": "Start"})").c_str(),
         {{"prefabs/button.json",
           R"({"name": "Button", "children": [{"name": "Label", "components": [{"type": "Probe", "flag": 1}]}]})"}},
         R"(prefabs/button.json (used in scenes/bad.json, object "Canvas/Start"): object "Button/Label", component )"
         R"("Probe", field "flag": expected true or false, got 1)"},
        {"invalid JSON inside a prefab", Around(R"({"prefab": "prefabs/broken.json"})").c_str(),
         {{"prefabs/broken.json", "{\"name\": \"B\"\n\"children\": []}"}},
         R"(prefabs/broken.json (used in scenes/bad.json, object "Canvas/<prefabs/broken.json>"): invalid JSON at )"
         R"(line 2, column 10: …)"},
        {"prefab that contains itself", Around(R"({"prefab": "prefabs/loop.json"})").c_str(),
         {{"prefabs/loop.json", R"({"name": "Loop", "children": [{"prefab": "prefabs/loop.json"}]})"}},
         R"(prefabs/loop.json (used in scenes/bad.json, object "Canvas/<prefabs/loop.json>"): object )"
         R"("Loop/<prefabs/loop.json>", field "prefab": prefab )"
         R"("prefabs/loop.json" contains itself)"},
        {"override with a wrong type on a prefab instance",
         Around(R"({"prefab": "prefabs/ok.json", "name": "Ok", "active": "yes"})").c_str(),
         {{"prefabs/ok.json", R"({"name": "Fine"})"}},
         R"(scenes/bad.json: object "Canvas/Ok", field "active": expected true or false, got "yes")"},
        {"nesting too deep", TooDeep(), {}, "scenes/bad.json: invalid JSON: nested deeper than 256 levels"},
        {"scene without an object list", R"({"object": []})", {},
         R"(scenes/bad.json: unknown key "object" (known: objects))"},
    };
}

// Every bad file fails with exactly one message, builds nothing into the world, and wakes nothing.
TEST_F(SceneTest, BadFilesStopTheLoadWithOneMessage) {
    for (const BadFile& c : Cases()) {
        SCOPED_TRACE(c.name);
        WriteAsset("scenes/bad.json", c.scene);
        // Extra files stay in place for later cases, so a new case should use a prefab name that
        // no other case expects to be missing.
        for (const auto& [path, text] : c.otherFiles) WriteAsset(path, text);
        // The awake counter is shared by all Probes and the log by all cases, so both are reset
        // here for the checks below to speak of this load alone.
        Probe::totalAwakes = 0;
        log_.clear();

        World& world = engine_->world();
        // The loader gets the live world, so the checks on it below show that a failed load takes
        // back whatever it had begun to build.
        const SceneLoadResult result = SceneLoader::BuildScene(world, "scenes/bad.json");

        EXPECT_FALSE(result.ok());
        EXPECT_TRUE(result.roots.empty());
        const std::string& expected = c.message;
        if (expected.ends_with("…")) {
            // The ellipsis is one character but several bytes in UTF-8, so its length is taken
            // from the string itself; cutting off a single byte would leave a broken tail that
            // never matches. Only the start is compared because the text after it is the JSON
            // parser's own wording.
            const std::string start = expected.substr(0, expected.size() - std::string("…").size());
            EXPECT_TRUE(result.error.starts_with(start)) << result.error;
        } else {
            EXPECT_EQ(result.error, expected);
        }
        // Most cases have a valid Canvas around the fault, so finding it here would mean that part
        // of the scene got through.
        EXPECT_EQ(world.Find("Canvas"), nullptr);
        EXPECT_EQ(Probe::totalAwakes, 0);
        EXPECT_TRUE(Errors().empty()) << Errors().front();  // the caller decides how to report

        // The step comes before the count because removed objects may stay until a frame has run.
        engine_->Step(1.0 / 60);
        EXPECT_EQ(world.rootCount(), 0u);  // the hidden parent of the half-built tree is gone
    }
}

TEST_F(SceneTest, MissingSceneFileIsReported) {
    const SceneLoadResult result = SceneLoader::BuildScene(engine_->world(), "scenes/none.json");
    // With no file to read there is no object or field to name, so the message holds the path and
    // the reason alone.
    EXPECT_EQ(result.error, "scenes/none.json: file not found");
}

}  // namespace
}  // namespace varunel::scenetest
