/*
 * Checks the engine's index of live components by class: what ComponentsOfType lists, in which
 * order, and which entry FirstOfType picks. The helper listed turns a walk over the index into
 * names that the tests compare after creating, destroying, copying and loading objects. Entries
 * follow the creation order of their objects, then their place on the object, whatever the order
 * in which they joined. The scene fixture supplies builders for two working scenes and one that
 * fails, and the last test covers changes made to the index during a walk.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestSceneBuilder.h"
#include "platform/core/Engine.h"

namespace zt::coretest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Barrel : public ComponentOf<Barrel> {};
class Crate : public ComponentOf<Crate> {};
// On the same object as a Barrel: listed under its own class only.
class Keg : public ComponentOf<Keg> {};

// "Object" per component, in the order the index lists them; "Object#2" for a second one.
template <class T>
std::vector<std::string> listed(const Engine& engine) {
    std::vector<std::string> out;
    const GameObject* last = nullptr;
    int nth = 0;
    for (T* t : engine.ComponentsOfType<T>()) {
        // Counts neighbours on the same object: for components on A, A and B, nth is 1, 2, 1 and
        // the names are "A", "A#2", "B". This works because the index keeps the components of one
        // object next to each other.
        nth = &t->gameObject() == last ? nth + 1 : 1;
        last = &t->gameObject();
        out.push_back(t->gameObject().name() + (nth > 1 ? "#" + std::to_string(nth) : ""));
    }
    return out;
}

TEST(EngineTypeIndex, ListsEveryLiveComponentOfExactlyThatClassInObjectOrder) {
    Engine engine;
    GameObject& a = engine.CreateObject("A");
    GameObject& b = engine.CreateObject("B");
    GameObject& hidden = engine.CreateObject("Hidden", &b);
    hidden.SetActive(false);
    GameObject& prefab = engine.CreateTemplate("Prefab");
    // This Barrel is added before the others, so it would show up in the lists and raise the size
    // to 5 if templates were indexed.
    prefab.AddComponent<Barrel>();
    b.AddComponent<Barrel>();
    a.AddComponent<Crate>();
    a.AddComponent<Barrel>(); // joins after B's, but A was made first
    a.AddComponent<Barrel>().enabled = false;
    hidden.AddComponent<Barrel>();
    b.AddComponent<Keg>();

    EXPECT_THAT(listed<Barrel>(engine), ElementsAre("A", "A#2", "B", "Hidden"))
        << "by object creation, then by place on the object; disabled and inactive ones too; no template";
    EXPECT_THAT(listed<Crate>(engine), ElementsAre("A"));
    EXPECT_THAT(listed<Keg>(engine), ElementsAre("B"));
    EXPECT_EQ(engine.ComponentsOfType<Barrel>().size(), 4u);
    EXPECT_TRUE(engine.ComponentsOfType<Component>().empty()) << "the base class is not a class of any component";

    // ComponentsOfType lists inactive objects too, but FirstOfType skips them, so switching
    // objects off changes its answer without altering the list.
    b.SetActive(false);
    EXPECT_EQ(engine.FirstOfType<Barrel>(), a.GetComponent<Barrel>());
    a.SetActive(false);
    EXPECT_EQ(engine.FirstOfType<Barrel>(), nullptr) << "only objects active in the hierarchy count";
    // Hidden has its own flag off, so activating its parent does not make it active.
    b.SetActive(true);
    EXPECT_EQ(engine.FirstOfType<Barrel>(), b.GetComponent<Barrel>()) << "its inactive child's still does not";
}

TEST(EngineTypeIndex, DestroyedComponentsDropOutAtOnceNotWhenFreed) {
    Engine engine;
    GameObject& root = engine.CreateObject("Root");
    GameObject& child = engine.CreateObject("Child", &root);
    GameObject& other = engine.CreateObject("Other");
    child.AddComponent<Barrel>();
    Barrel& lone = other.AddComponent<Barrel>();
    other.AddComponent<Barrel>();
    engine.CreateObject("Last").AddComponent<Barrel>();

    // No Tick runs until the end of this test, so the lists in between show the effect of Destroy
    // alone, before anything is freed.
    engine.Destroy(root);
    EXPECT_THAT(listed<Barrel>(engine), ElementsAre("Other", "Other#2", "Last")) << "a destroyed parent takes its child's";
    // With the first of the two gone, the remaining one is listed as plain "Other", since the
    // number counts the entries still in the index.
    engine.Destroy(lone);
    EXPECT_THAT(listed<Barrel>(engine), ElementsAre("Other", "Last"));

    GameObject& doomed = engine.CreateObject("Doomed");
    engine.Destroy(doomed);
    // The object still exists until the next Tick, so adding to it is possible, but the new
    // component stays out of the index.
    doomed.AddComponent<Barrel>();
    EXPECT_THAT(listed<Barrel>(engine), ElementsAre("Other", "Last")) << "one added to a destroyed object never joins";

    engine.Tick(1.0f / 60.0f);
    EXPECT_THAT(listed<Barrel>(engine), ElementsAre("Other", "Last")) << "freeing changes nothing more";
}

TEST(EngineTypeIndex, CopiesJoinAndTemplateCopiesDoNot) {
    Engine engine;
    GameObject& prefab = engine.CreateTemplate("Zombie");
    prefab.AddComponent<Barrel>();
    // Made with CreateObject, yet it counts as part of the template because of its parent; the one
    // Crate listed at the end belongs to the instantiated copy.
    engine.CreateObject("Child", &prefab).AddComponent<Crate>();

    engine.Instantiate(prefab);
    engine.CopyAsTemplate(prefab, nullptr);
    GameObject& live = engine.CreateObject("Live");
    live.AddComponent<Barrel>();
    // The copy starts with the name "Live", so it is renamed to tell the two entries apart.
    engine.Instantiate(live).setName("LiveCopy");

    EXPECT_THAT(listed<Barrel>(engine), ElementsAre("Zombie", "Live", "LiveCopy"));
    EXPECT_THAT(listed<Crate>(engine), ElementsAre("Child"));
}

class EngineTypeIndexScenes : public ::testing::Test {
protected:
    // The indices given to the builder match those in the build list, so LoadNow(1) runs the
    // second lambda. The roots are made as templates, and their components show up in the index as
    // live ones once the load has succeeded.
    EngineTypeIndexScenes() {
        engine.scenes().setBuildList({{0, "Menu", "scenes/menu.json"}, {1, "Level", "scenes/level.json"},
                                      {2, "Broken", "scenes/broken.json"}});
        engine.scenes().setBuilder(builder);
        builder->set(0, [](Engine& e) -> Result<TestSceneBuilder::Roots> {
            GameObject& menu = e.CreateTemplate("MenuBarrel");
            menu.AddComponent<Barrel>();
            return TestSceneBuilder::Roots{&menu};
        });
        builder->set(1, [](Engine& e) -> Result<TestSceneBuilder::Roots> {
            GameObject& level = e.CreateTemplate("LevelRoot");
            e.CreateObject("LevelBarrel", &level).AddComponent<Barrel>();
            // The root gets its Barrel after the child does, so the expected LevelRoot,
            // LevelBarrel order cannot come from the order of adding.
            level.AddComponent<Barrel>();
            return TestSceneBuilder::Roots{&level};
        });
        builder->set(2, [](Engine&) -> Result<TestSceneBuilder::Roots> {
            return Status::Error("scenes/broken.json: no objects");
        });
    }

    // Declared before the engine, so it is built first and destroyed last; the constructor body
    // needs both.
    std::shared_ptr<TestSceneBuilder> builder = std::make_shared<TestSceneBuilder>();
    Engine engine{EngineSettings{8, [](const std::string&) {}}};
};

TEST_F(EngineTypeIndexScenes, ALoadSwapsTheOldSceneForTheNewAndKeptObjectsStay) {
    GameObject& kept = engine.CreateObject("KeptBarrel");
    kept.AddComponent<Barrel>();
    // Without this call the kept object would go with the old scene, as MenuBarrel does in the
    // second load. It stays first in each list because it was created before any scene object.
    engine.DontDestroyOnLoad(kept);
    ASSERT_TRUE(engine.scenes().LoadNow(0).ok());
    EXPECT_THAT(listed<Barrel>(engine), ElementsAre("KeptBarrel", "MenuBarrel"));

    ASSERT_TRUE(engine.scenes().LoadNow(1).ok());
    EXPECT_THAT(listed<Barrel>(engine), ElementsAre("KeptBarrel", "LevelRoot", "LevelBarrel"))
        << "the scene's objects in file order, the root before its child";

    // The builder returns an error instead of roots, so there is nothing to switch to and the
    // level must stay loaded.
    EXPECT_FALSE(engine.scenes().LoadNow(2).ok());
    EXPECT_THAT(listed<Barrel>(engine), ElementsAre("KeptBarrel", "LevelRoot", "LevelBarrel"))
        << "a load that fails leaves the running scene's as they were";
}

TEST(EngineTypeIndexDeathTest, AComponentOfTheWalkedClassAddedDuringTheWalkStopsIt) {
    Engine engine;
    engine.CreateObject("A").AddComponent<Barrel>();
    engine.CreateObject("B").AddComponent<Barrel>();
    auto walkAndAdd = [&engine] {
        // The loop creates a new Barrel while it walks the Barrels, which changes the very list it
        // is reading; the engine stops the program instead of letting the walk continue.
        for (Barrel* b : engine.ComponentsOfType<Barrel>()) b->engine().CreateObject("More").AddComponent<Barrel>();
    };
    // The statement runs in a child process, so the extra object never reaches this one, and the
    // walk below still finds just the Barrels of A and B.
    EXPECT_DEATH(walkAndAdd(), "came or went during the walk");

    // Another class may come and go: the walk stays valid.
    int walked = 0;
    for (Barrel* b : engine.ComponentsOfType<Barrel>()) {
        // Changes the index of a different class, so the Barrel walk goes on: two steps, each
        // leaving one Crate behind.
        b->gameObject().AddComponent<Crate>();
        ++walked;
    }
    EXPECT_EQ(walked, 2);
    EXPECT_EQ(engine.ComponentsOfType<Crate>().size(), 2u);
}

} // namespace
} // namespace zt::coretest
