/*
 * Loads scenes and templates from JSON files in a temporary data folder through a real engine, and
 * checks both what gets built and how broken files are refused. SetUp writes a build list, a small
 * first scene and two templates; a test then writes scenes/Town.json, calls install() and loads
 * build index 1. That order matters, since the files have to exist before the loader reads them.
 * LoadNow hands its failure back as a status, while a load requested with LoadScene reports
 * through the engine's callback during Tick. The build list itself is also tested without an
 * engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/SceneFiles.h"
#include "platform/data/TestComponents.h"
#include "support/TempDir.h"

namespace zt::test {
namespace {

// Index 1 names a file that SetUp does not write, so a test that loads it has to supply the
// contents first.
const char* kBuildList = R"({ "scenes": [
  { "index": 0, "name": "Start", "file": "scenes/Start.json" },
  { "index": 1, "name": "Town", "file": "scenes/Town.json" }
] })";

class SceneFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerTestComponents(registry);
        // The active registry is a process-wide pointer to a member of this fixture. TearDown
        // clears it, or it would dangle once the fixture is destroyed.
        ComponentRegistry::setActive(&registry);
        dir.write("build.json", kBuildList);
        dir.write("scenes/Start.json", R"({ "objects": [ { "name": "Keeper" } ] })");
        // The bar path starts with "./", so it is resolved from the object that holds the
        // component, and each copy can find its own Fill. The call's target "." is that object
        // itself. The // line in the text also shows that the loader accepts comments.
        dir.write("templates/zombie.json", R"({
          // a zombie with a bar above it
          "name": "Zombie", "tag": "Zombie",
          "components": [ { "type": "Health", "health": 80, "bar": "./Canvas/Fill", "spawn": {"template": "blood"} },
                          { "type": "Linker", "onPoke": [ { "target": ".", "component": "Health", "method": "Heal" } ] } ],
          "children": [ { "name": "Canvas", "position": [0, 2.8, 0], "children": [ { "name": "Fill" } ] } ]
        })");
        dir.write("templates/blood.json", R"({ "name": "Blood" })");
    }
    void TearDown() override { ComponentRegistry::setActive(nullptr); }

    // Declared before the engine whose callback fills it: members are destroyed in reverse order,
    // so the list is still there if the engine reports something while it is going down.
    std::vector<std::string> reports;
    Engine engine{EngineSettings{8, [this](const std::string& m) { reports.push_back(m); }}};
    ComponentRegistry registry;
    TempDir dir;

    // A failed install is recorded as a test failure and gives null. Several tests drop the
    // returned pointer and load afterwards, so loading must not depend on the caller keeping it.
    std::shared_ptr<SceneFiles> install() {
        auto files = SceneFiles::install(engine, registry, dir.path());
        EXPECT_TRUE(files.ok()) << files.message();
        return files.ok() ? files.value() : nullptr;
    }
};

TEST_F(SceneFilesTest, BuildsEveryFieldKindAndResolvesPathsAfterTheWholeScene) {
    // Square comes first but refers to Hero further down, which works only if paths are resolved
    // after all the objects exist. The three points cover a path from the scene's root, one from
    // the object itself ("./B") and a plain root name; "../A" on B climbs to its parent and down
    // to a sibling.
    dir.write("scenes/Town.json", R"({ "objects": [
      { "name": "Square", "position": [1, 2, 3], "rotation": [0, 90, 0],
        "components": [ { "type": "Linker", "target": "Hero", "points": ["Square/A", "./B", "Hero"],
                          "onPoke": [ { "target": "Hero", "component": "Health", "method": "Hurt", "argument": 30 } ] } ],
        "children": [ { "name": "A" }, { "name": "B", "active": false,
                        "components": [ { "type": "Health", "bar": "../A" } ] } ] },
      { "name": "Hero", "tag": "Human",
        "components": [ { "type": "Health", "health": 55.5, "lives": -2, "armoured": true, "label": "Ana",
                          "offset": [0, 1.5, -2], "table": [5, 8, 13], "bar": "." } ] },
      { "template": "zombie", "name": "Z1", "position": [9, 0, -94.78] }
    ] })");
    auto files = install();
    ASSERT_TRUE(engine.scenes().LoadNow(1).ok());

    GameObject* hero = engine.Find("Hero");
    ASSERT_NE(hero, nullptr);
    auto* h = hero->GetComponent<Health>();
    EXPECT_FLOAT_EQ(h->health, 55.5f);
    EXPECT_EQ(h->lives, -2);
    EXPECT_TRUE(h->armoured);
    EXPECT_EQ(h->label, "Ana");
    EXPECT_EQ(h->offset, Vec3(0, 1.5f, -2));
    EXPECT_EQ(h->table, (std::vector<int>{5, 8, 13}));
    EXPECT_EQ(h->bar.get(), hero);
    EXPECT_EQ(hero->tag(), "Human");

    GameObject* square = engine.Find("Square");
    auto* link = square->GetComponent<Linker>();
    // The data gives an object's path, but the field holds a component, so the loader looks up the
    // matching component on Hero.
    EXPECT_EQ(link->target.get(), h);
    ASSERT_EQ(link->points.size(), 3u);
    EXPECT_EQ(link->points[0]->name(), "A");
    EXPECT_EQ(link->points[1]->name(), "B");
    EXPECT_EQ(link->points[2].get(), hero);
    EXPECT_NEAR(square->transform().forward().x, 1.0f, 1e-5f);

    invokeAll(link->onPoke);
    // The call carries its argument from the file: 55.5 - 30 = 25.5.
    EXPECT_FLOAT_EQ(h->health, 25.5f);

    // An inactive object is built but wakes only when activated.
    GameObject* b = square->transform().Find("B") ? &square->transform().Find("B")->gameObject() : nullptr;
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetComponent<Health>()->awakeCount, 0);
    // References are filled in even though the object has not woken, so they are ready for its
    // first awake.
    EXPECT_EQ(b->GetComponent<Health>()->bar->name(), "A");
    b->SetActive(true);
    EXPECT_EQ(b->GetComponent<Health>()->awakeCount, 1);

    // A copy of a template: its own bar, placed before it wakes, sharing the blood template.
    GameObject* z = engine.Find("Z1");
    ASSERT_NE(z, nullptr);
    auto* zh = z->GetComponent<Health>();
    EXPECT_FLOAT_EQ(zh->health, 80.0f);
    EXPECT_EQ(z->tag(), "Zombie");
    ASSERT_TRUE(zh->bar);
    // The bar must lie inside Z1's own tree; a reference left pointing into the template would
    // fail here.
    EXPECT_TRUE(zh->bar->transform().IsChildOf(z->transform()));
    // The position recorded during awake is already the one from the scene file, so the override
    // was applied before the wake-up.
    EXPECT_EQ(zh->positionAtAwake, Vec3(9, 0, -94.78f));
    ASSERT_TRUE(zh->spawn);
    EXPECT_TRUE(zh->spawn->isTemplate());
    EXPECT_EQ(engine.Find("Blood"), nullptr) << "templates are never found in the scene";
    EXPECT_TRUE(reports.empty());
}

TEST_F(SceneFilesTest, InstantiatePointsCopiedReferencesIntoTheCopy) {
    // The scene holds a reference to the template and no zombie of its own, so the zombies counted
    // below are exactly the two instantiated ones.
    dir.write("scenes/Town.json", R"({ "objects": [ { "name": "Spawner",
        "components": [ { "type": "Linker", "points": [ {"template": "zombie"} ] } ] } ] })");
    install();
    ASSERT_TRUE(engine.scenes().LoadNow(1).ok());
    GameObject& tmpl = *engine.Find("Spawner")->GetComponent<Linker>()->points[0];
    GameObject& a = engine.Instantiate(tmpl, Vec3(2, 0, 5), identityRotation());
    GameObject& b = engine.Instantiate(tmpl, Vec3(-4, 0, 1), identityRotation());
    auto* ha = a.GetComponent<Health>();
    auto* hb = b.GetComponent<Health>();
    EXPECT_TRUE(ha->bar->transform().IsChildOf(a.transform()));
    EXPECT_TRUE(hb->bar->transform().IsChildOf(b.transform()));
    // References into the copied tree are remapped for each copy, so hurting or scaling one
    // zombie's bar cannot touch another's.
    EXPECT_NE(ha->bar.get(), hb->bar.get());
    EXPECT_EQ(ha->spawn.get(), hb->spawn.get()) << "a reference out of the copied tree stays as it was";
    EXPECT_EQ(ha->positionAtAwake, Vec3(2, 0, 5));
    // Fill has no offset of its own, so its height is the Canvas offset of 2.8 above a zombie
    // standing at y = 0.
    EXPECT_FLOAT_EQ(ha->bar->transform().position().y, 2.8f);
    EXPECT_EQ(engine.FindGameObjectsWithTag("Zombie").size(), 2u);

    // A copy's scene-bound call into its own tree reaches the copy, not the template.
    ha->health = 5.0f;
    invokeAll(a.GetComponent<Linker>()->onPoke);
    EXPECT_FLOAT_EQ(ha->health, 100.0f);
    EXPECT_FLOAT_EQ(hb->health, 80.0f);
    EXPECT_FLOAT_EQ(tmpl.GetComponent<Health>()->health, 80.0f);
}

// The message is a fragment to look for, not the whole text, because the full report begins with a
// temporary path that differs between runs.
struct BrokenCase {
    const char* what;
    const char* scene; // contents of scenes/Town.json
    const char* message;
};

class BrokenSceneTest : public SceneFilesTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSceneTest, NamesFileObjectAndFieldAndLeavesTheRunningSceneAlone) {
    dir.write("scenes/Town.json", GetParam().scene);
    install();
    // A good scene has to be running first, or there would be nothing for the failed load to
    // disturb.
    ASSERT_TRUE(engine.scenes().LoadNow(0).ok());
    ASSERT_NE(engine.Find("Keeper"), nullptr);

    // The request is accepted although the file is broken, because the index is valid; the failure
    // comes out in the tick that performs the load.
    ASSERT_TRUE(engine.scenes().LoadScene(1));
    engine.Tick(1.0f / 60);

    // Exactly one report: a broken file must not set off a string of follow-up errors, and the
    // fallback to the running scene stays silent.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(GetParam().message), std::string::npos) << reports[0];
    EXPECT_EQ(engine.scenes().GetActiveScene().buildIndex, 0);
    EXPECT_NE(engine.Find("Keeper"), nullptr);
    EXPECT_EQ(engine.Find("Town"), nullptr);
    engine.Tick(1.0f / 60);
    // The one object is Keeper. Counting after another tick also catches leftovers that a lookup
    // by name would miss, such as unnamed objects or children.
    EXPECT_EQ(engine.liveObjectCount(), 1u) << "nothing of the broken scene is left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSceneTest,
    ::testing::Values(
        BrokenCase{"unknown field",
                   R"({"objects":[{"name":"Town","children":[{"name":"Zombie","components":[{"type":"Health","helth":1}]}]}]})",
                   "/scenes/Town.json: Town/Zombie (Health): unknown field \"helth\""},
        BrokenCase{"wrong type", R"({"objects":[{"name":"Town","components":[{"type":"Health","health":"lots"}]}]})",
                   "/scenes/Town.json: Town (Health): field \"health\": expected a number"},
        BrokenCase{"out of range", R"({"objects":[{"name":"Town","components":[{"type":"Health","lives":3000000000}]}]})",
                   "Town (Health): field \"lives\": number out of range"},
        BrokenCase{"unknown component", R"({"objects":[{"name":"Town","components":[{"type":"Wizard"}]}]})",
                   "Town: unknown component \"Wizard\""},
        BrokenCase{"bad path", R"({"objects":[{"name":"Town","components":[{"type":"Health","bar":"Town/Nowhere"}]}]})",
                   "Town (Health): field \"bar\": no object at path \"Town/Nowhere\""},
        BrokenCase{"wrong component", R"({"objects":[{"name":"Town","components":[{"type":"Linker","target":"."}]}]})",
                   "Town (Linker): field \"target\": object \"Town\" has no component of the needed type"},
        BrokenCase{"wrong component in a template",
                   R"({"objects":[{"name":"Town","components":[{"type":"Linker","target":{"template":"blood"}}]}]})",
                   "Town (Linker): field \"target\": object \"Blood\" has no component of the needed type"},
        BrokenCase{"missing template", R"({"objects":[{"template":"ghost"}]})",
                   "/templates/ghost.json: cannot be read"},
        BrokenCase{"unsafe template", R"({"objects":[{"template":"../build"}]})", "not a usable template name"},
        BrokenCase{"not json", "{ \"objects\": [\n  { \"name\": \"Town\", }\n] }",
                   "/scenes/Town.json: not valid JSON at line 2"},
        BrokenCase{"number too large", R"({"objects":[{"name":"Town","position":[1e999,0,0]}]})",
                   "/scenes/Town.json: not valid JSON: number overflow parsing '1e999'"},
        BrokenCase{"unknown key", R"({"objects":[{"name":"Town","postion":[0,0,0]}]})", "Town: unknown key \"postion\""},
        BrokenCase{"bad vector", R"({"objects":[{"name":"Town","position":[0,0]}]})",
                   "Town: field \"position\": expected [x, y, z]"},
        BrokenCase{"bad call", R"({"objects":[{"name":"Town","components":[{"type":"Linker",
                     "onPoke":[{"target":".","component":"Health","method":"Explode"}]}]}]})",
                   "component \"Health\" has no operation \"Explode\""},
        BrokenCase{"bad call argument", R"({"objects":[{"name":"Town","components":[{"type":"Linker",
                     "onPoke":[{"target":".","component":"Health","method":"Hurt","argument":"much"}]}]}]})",
                   "expected a number"}),
    [](const ::testing::TestParamInfo<BrokenCase>& p) {
        std::string n = p.param.what;
        // GoogleTest allows only letters, digits and underscores in these names, so "bad call
        // argument" becomes bad_call_argument. The names must also stay distinct after this.
        for (char& c : n) c = (c == ' ') ? '_' : c;
        return n;
    });

TEST_F(SceneFilesTest, TemplateThatContainsItselfIsAnError) {
    dir.write("templates/loop.json", R"({ "name": "Loop", "children": [ { "template": "loop" } ] })");
    dir.write("scenes/Town.json", R"({ "objects": [ { "template": "loop" } ] })");
    install();
    // The cycle has to be recognised as such: the text looked for below is not the one for
    // templates nested too deep, which endless expansion would otherwise run into.
    Status s = engine.scenes().LoadNow(1);
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.message().find("template \"loop\" contains itself"), std::string::npos) << s.message();
}

// Objects nested `depth` levels below the first one: {"children": [{"children": [... {} ...]}]}.
std::string nested(int depth) {
    // nested(0) is {} and nested(2) is {"children":[{"children":[{}]}]}, so the text describes
    // depth + 1 objects. It is built with loops, so 5000 levels cost no stack here.
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += R"({"children":[)";
    text += "{}";
    for (int i = 0; i < depth; ++i)
        text += "]}";
    return text;
}

// `count` copies of a template, as the children of one object.
std::string copies(const std::string& name, int count) {
    std::string text = R"({"name":"Many","children":[)";
    // The comma goes before each entry but the first, since a trailing one would make the JSON
    // invalid. The result has count + 1 objects when the template is a single one.
    for (int i = 0; i < count; ++i)
        text += std::string(i ? "," : "") + R"({"template":")" + name + R"("})";
    return text + "]}";
}

struct LimitCase {
    const char* what;
    // Owned strings, not pointers, because most of the contents are put together at run time.
    std::vector<std::pair<std::string, std::string>> files; // path below the data folder, contents
    const char* message;                                    // nullptr: the scene loads
};

// A file may not nest objects so deep that building it, or walking its tree, exhausts the
// stack, nor make so many objects (templates copying templates grow as a power) that it
// exhausts the memory: such a file is refused like any other broken file.
TEST_F(SceneFilesTest, RefusesFilesThatWouldExhaustTheStackOrTheMemory) {
    std::vector<std::pair<std::string, std::string>> chainOf8;
    std::vector<std::pair<std::string, std::string>> chainOf9;
    for (int i = 0; i < 9; ++i) {
        // Link i contains link i + 1, and link8 ends the chain. For chainOf8 the link is cut after
        // link7, so its link8 is written but never reached.
        const std::string next = i < 8 ? R"(,"children":[{"template":"link)" + std::to_string(i + 1) + R"("}])" : "";
        const std::string file = "templates/link" + std::to_string(i) + ".json";
        chainOf9.emplace_back(file, R"({"name":"Link")" + next + "}");
        chainOf8.emplace_back(file, R"({"name":"Link")" + (i < 7 ? next : "") + "}");
    }
    // The limits are tried from both sides where that is cheap: 64 levels and 8 files load, one
    // more of either is refused. For the object count, a row is 1 + 150 objects and the grid 1 +
    // 150 * 151 = 22651, over the limit of 20000 with three tiny files.
    const LimitCase cases[] = {
        {"nested 64 deep", {{"scenes/Town.json", R"({"objects":[)" + nested(64) + "]}"}}, nullptr},
        {"nested 65 deep", {{"scenes/Town.json", R"({"objects":[)" + nested(65) + "]}"}}, "nested more than 64 deep"},
        {"nested 5000 deep",
         {{"scenes/Town.json", R"({"objects":[)" + nested(5000) + "]}"}},
         "nested more than 64 deep"},
        {"copies of copies",
         {{"templates/row.json", copies("blood", 150)},
          {"templates/grid.json", copies("row", 150)},
          {"scenes/Town.json", R"({"objects":[{"template":"grid"}]})"}},
         "makes more than 20000 objects"},
        {"templates 8 files deep",
         [&] {
             // The scene's own file does not count towards the 8: link0 to link7 are the eight
             // template files.
             auto files = chainOf8;
             files.emplace_back("scenes/Town.json", R"({"objects":[{"template":"link0"}]})");
             return files;
         }(),
         nullptr},
        {"templates 9 files deep",
         [&] {
             auto files = chainOf9;
             files.emplace_back("scenes/Town.json", R"({"objects":[{"template":"link0"}]})");
             return files;
         }(),
         "templates are nested more than 8 files deep"},
    };
    for (const LimitCase& c : cases) {
        // Files of earlier cases stay in the folder, so each case writes everything it depends on,
        // and chainOf9 overwrites the links of chainOf8.
        for (const auto& [path, text] : c.files)
            dir.write(path, text);
        install();
        // Taken anew for each case, because one that loads leaves its scene running and changes
        // the count the next refusal has to preserve.
        const std::size_t live = engine.liveObjectCount();
        const Status s = engine.scenes().LoadNow(1);
        if (!c.message) {
            EXPECT_TRUE(s.ok()) << c.what << ": " << s.message();
            continue;
        }
        ASSERT_FALSE(s.ok()) << c.what;
        // The printed message is cut to 300 characters, which keeps the output readable if it
        // names an object thousands of levels down.
        EXPECT_NE(s.message().find(c.message), std::string::npos) << c.what << ": " << s.message().substr(0, 300);
        // rfind with position 0 can match at the start alone, so this means "begins with". The
        // scene file is named first even when the limit is passed inside a template.
        EXPECT_EQ(s.message().rfind(dir.path() + "/scenes/Town.json: ", 0), 0u) << c.what;
        engine.Tick(1.0f / 60);
        EXPECT_EQ(engine.liveObjectCount(), live) << c.what << ": nothing of the refused scene is left behind";
    }
}

struct BuildListCase {
    const char* what;
    const char* text;
    const char* message;
};

// The list is read directly, with no engine or registry. Scenes are addressed by index and by
// name, so a gap in the indices or a repeated name is an error, and a file path has to stay inside
// the scenes folder.
TEST(BuildListTest, RejectsListsTheGameCannotAddress) {
    const BuildListCase cases[] = {
        {"gap", R"({"scenes":[{"index":0,"name":"A","file":"scenes/A.json"},{"index":2,"name":"B","file":"scenes/B.json"}]})",
         "build indices must run 0, 1, 2"},
        {"twice", R"({"scenes":[{"index":0,"name":"A","file":"scenes/A.json"},{"index":1,"name":"A","file":"scenes/B.json"}]})",
         "the name \"A\" is used twice"},
        {"escape", R"({"scenes":[{"index":0,"name":"A","file":"../secret.json"}]})", "must be scenes/NAME.json"},
        {"empty", R"({"scenes":[]})", "the build list is empty"},
        {"shape", R"([1, 2])", "expected { \"scenes\""},
    };
    for (const auto& c : cases) {
        // A folder for each case, so no list is left over from the case before.
        TempDir dir;
        dir.write("build.json", c.text);
        auto list = SceneFiles::readBuildList(dir.path());
        ASSERT_FALSE(list.ok()) << c.what;
        EXPECT_NE(list.message().find(c.message), std::string::npos) << c.what << ": " << list.message();
        // The message must begin with the file's full path, so the reader knows which build list
        // is meant.
        EXPECT_EQ(list.message().rfind(dir.path() + "/build.json: ", 0), 0u) << c.what;
    }
}

} // namespace
} // namespace zt::test
