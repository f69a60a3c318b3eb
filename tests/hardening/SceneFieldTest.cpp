#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/WeaponRows.h"
#include "hardening/HardeningFixture.h"
#include "platform/core/Engine.h"
#include "platform/data/ComponentRegistry.h"

namespace zt::hardening {
namespace {

// Values of every JSON kind, numbers past what any field type holds, and the ends of what
// they hold. Each field of each component class meets all of them; every field refuses some.
const char* const kProbes[] = {
    "true", "7", "-7", "0.5", "\"zz\"", "[1, 2, 3]", "[\"a\"]", "{\"x\": 1}", "null", "[]",
    "1e300", "-1e300", "4294967296", "-2147483649", "18446744073709551616", "1e39", "[1e39, 0, 0]",
    // The ends of what the fields hold: taken, and the scene must then run.
    "0", "2147483647", "-2147483648", "1e30", "-1e30", "[1e30, -1e30, 0]", "[0, 0, 0]", "\"\"",
};

// The holder carries a weapon's tag: a Gun refuses any other (the weapon table's check), and
// the probe is about the one field.
std::string probeScene(const std::string& type, const std::string& field, const std::string& value) {
    return "{ \"objects\": [ { \"name\": \"Holder\", \"tag\": \"" + std::string(WeaponKeys::kPistol) +
           "\", \"components\": [ { \"type\": \"" + type + "\", \"" + field + "\": " + value + " } ] } ] }";
}

// For every registered component class and every field it declares, a scene with that field
// set to each probe: a value the field cannot hold keeps the scene from loading, with one
// line naming the file, the object, the component and the field, and the running scene
// goes on untouched; a value it can hold loads and runs its first frames without harm.
TEST(SceneFieldTest, EveryFieldOfEveryComponentRefusesWhatItCannotHold) {
    // One game for every case, as a player's run would be: what a loaded probe leaves behind
    // (a registered singleton that survives scene changes) takes part in the later loads.
    ProbeGame game;
    ASSERT_TRUE(game.ok());
    const std::vector<std::string> types = game.game().registry().names();
    ASSERT_FALSE(types.empty());
    int refused = 0;
    for (const std::string& type : types) {
        const ComponentType* info = game.game().registry().find(type);
        ASSERT_NE(info, nullptr) << type;
        for (const FieldBinding& field : info->fields) {
            int refusedHere = 0;
            for (const char* value : kProbes) {
                SCOPED_TRACE(type + "." + field.name + " = " + value);
                const std::size_t before = game.reports.size();
                if (game.loadProbe(probeScene(type, field.name, value))) {
                    game.game().tick(kFrame);
                    game.backToStart();
                    ASSERT_EQ(game.activeScene(), 0);
                    continue;
                }
                ++refusedHere;
                EXPECT_EQ(game.activeScene(), 0);
                EXPECT_NE(game.engine().Find("Marker"), nullptr) << "the running scene stays as it was";
                ASSERT_EQ(game.reports.size(), before + 1) << "one line for the refused file";
                const std::string& line = game.reports.back();
                EXPECT_NE(line.find("/scenes/Probe.json"), std::string::npos) << line;
                EXPECT_NE(line.find("Holder"), std::string::npos) << line;
                EXPECT_NE(line.find("(" + type + ")"), std::string::npos) << line;
                EXPECT_NE(line.find("\"" + field.name + "\""), std::string::npos) << line;
                EXPECT_EQ(line.find('\n'), std::string::npos) << line;
            }
            EXPECT_GT(refusedHere, 0) << type << "." << field.name << " took every kind of value";
            refused += refusedHere;
        }
    }
    EXPECT_GT(refused, 0);
}

// Whole-file faults: each refused with its one line, the running scene untouched.
TEST(SceneFieldTest, BrokenScenesAreRefusedWithOneLineThatSaysWhere) {
    struct Case {
        const char* what;
        std::string scene;
        std::vector<std::string> says;
    };
    const std::vector<Case> cases = {
        {"a missing template", R"({ "objects": [ { "name": "Z", "template": "NoSuchTemplate" } ] })",
         {"/scenes/Probe.json", "Z", "NoSuchTemplate", "/templates/NoSuchTemplate.json"}},
        {"a template name that climbs out of the data folder", R"({ "objects": [ { "template": "../build" } ] })",
         {"/scenes/Probe.json", "../build"}},
        {"a reference to a missing template",
         R"({ "objects": [ { "name": "Router", "components": [ { "type": "OndeEstou", "UIManagerGO": { "template": "Gone" } } ] } ] })",
         {"/scenes/Probe.json", "Router", "(OndeEstou)", "\"UIManagerGO\"", "Gone"}},
        {"a template file that is not JSON", R"({ "objects": [ { "name": "Z", "template": "Broken" } ] })",
         {"/templates/Broken.json"}},
        {"a template that copies itself", R"({ "objects": [ { "name": "Z", "template": "Loop" } ] })",
         {"/templates/Loop.json", "Loop"}},
        {"an unknown component", R"({ "objects": [ { "name": "Z", "components": [ { "type": "Frobnicator" } ] } ] })",
         {"/scenes/Probe.json", "Z", "unknown component \"Frobnicator\""}},
        {"a component without a type", R"({ "objects": [ { "name": "Z", "components": [ { "health": 3 } ] } ] })",
         {"/scenes/Probe.json", "Z"}},
        {"an unknown field", R"({ "objects": [ { "name": "Z", "components": [ { "type": "Target", "helth": 3 } ] } ] })",
         {"/scenes/Probe.json", "Z", "(Target)", "unknown field \"helth\""}},
        {"a path to no object", R"({ "objects": [ { "name": "Z", "components": [ { "type": "Target", "healthBar": "Nowhere/Fill" } ] } ] })",
         {"/scenes/Probe.json", "Z", "(Target)", "\"healthBar\"", "Nowhere/Fill"}},
        {"enabled that is not a flag", R"({ "objects": [ { "name": "Z", "components": [ { "type": "Target", "enabled": "yes" } ] } ] })",
         {"/scenes/Probe.json", "Z", "(Target)", "\"enabled\""}},
        {"a position of two numbers", R"({ "objects": [ { "name": "Z", "position": [1, 2] } ] })",
         {"/scenes/Probe.json", "Z", "\"position\""}},
        {"a rotation past any float", R"({ "objects": [ { "name": "Z", "rotation": [1e39, 0, 0] } ] })",
         {"/scenes/Probe.json", "Z", "\"rotation\""}},
        {"a tag that is a number", R"({ "objects": [ { "name": "Z", "tag": 5 } ] })",
         {"/scenes/Probe.json", "Z", "\"tag\""}},
        {"an empty name", R"({ "objects": [ { "name": "" } ] })", {"/scenes/Probe.json", "\"name\""}},
        {"an unknown object key", R"({ "objects": [ { "name": "Z", "colour": "red" } ] })",
         {"/scenes/Probe.json", "Z", "\"colour\""}},
        {"children that are not a list", R"({ "objects": [ { "name": "Z", "children": { "name": "Y" } } ] })",
         {"/scenes/Probe.json", "Z", "\"children\""}},
        {"objects that are not a list", R"({ "objects": { "name": "Z" } })", {"/scenes/Probe.json", "\"objects\""}},
        {"not JSON at all", "{ \"objects\": [ { \"name\": \"Z\", } ", {"/scenes/Probe.json", "line"}},
        {"an empty file", "", {"/scenes/Probe.json"}},
        {"a button call to an unknown operation",
         R"({ "objects": [ { "name": "Menu", "components": [ { "type": "MainMenu" } ] },
             { "name": "B", "components": [ { "type": "Button", "onClick": [ { "target": "Menu", "component": "MainMenu", "method": "Explode" } ] } ] } ] })",
         {"/scenes/Probe.json", "B", "(Button)", "\"onClick\"", "Explode"}},
    };
    ProbeGame game;
    ASSERT_TRUE(game.ok());
    game.writeTemplate("Broken", "{ \"name\": \"Broken\", ");
    game.writeTemplate("Loop", R"({ "name": "Loop", "children": [ { "template": "Loop" } ] })");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = game.reports.size();
        EXPECT_FALSE(game.loadProbe(c.scene));
        EXPECT_EQ(game.activeScene(), 0);
        EXPECT_NE(game.engine().Find("Marker"), nullptr);
        ASSERT_EQ(game.reports.size(), before + 1);
        const std::string& line = game.reports.back();
        for (const std::string& part : c.says) EXPECT_NE(line.find(part), std::string::npos) << part << " in: " << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
    // After all of them the game still loads a good scene.
    EXPECT_TRUE(game.loadProbe(R"({ "objects": [ { "name": "Fine" } ] })"));
}

} // namespace
} // namespace zt::hardening
