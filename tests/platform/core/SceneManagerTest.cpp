/*
 * Tests how scenes replace one another: the order of destroying, waking and notifying, when a
 * requested load runs, and what survives a load. The fixture gives each build index a function
 * that stages a small tree of RecordingComponents, so one log shows the order of handlers and
 * sceneLoaded calls. LoadNow loads at once and is refused inside a frame, while LoadScene queues
 * the load for the start of the next Tick. Bad requests and failed builds must leave the running
 * scene as it was and say why through the reports list or the returned Status.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RecordingComponent.h"
#include "TestSceneBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"

namespace zt::coretest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Roots = TestSceneBuilder::Roots;

// A tree in shorthand: {"Menu", {{"Button", {}}}} is Menu with one child, Button.
struct Node {
    std::string name;
    std::vector<Node> children;
};

class SceneManagerTest : public ::testing::Test {
protected:
    // settings() runs while the fixture is still being built. It hands out a callback that writes
    // to reports, which is declared before the engine and so already exists.
    SceneManagerTest() : engine(settings()) {
        engine.scenes().setBuildList({{0, "MainMenu", "scenes/main_menu.json"},
                                      {1, "Level1", "scenes/level1.json"},
                                      {2, "Level2", "scenes/level2.json"}});
        engine.scenes().setBuilder(builder);
        builder->set(0, scene({{"Menu", {{"Button", {}}}}, {"Camera", {}}}));
        builder->set(1, scene({{"L1", {}}}));
        builder->set(2, scene({{"L2", {}}}));
        // Fixed steps say nothing about scenes; keep them out of the logs.
        engine.time().setTimeScale(0.0f);
    }

    EngineSettings settings() {
        EngineSettings s;
        s.report = [this](const std::string& message) { reports.push_back(message); };
        return s;
    }

    // A scene of recording objects, staged as the loader stages a file: templates until it goes live.
    TestSceneBuilder::BuildFn scene(std::vector<Node> roots) {
        // Captures the tree by value, because the builder keeps this function long after scene()
        // has returned.
        return [this, roots](Engine& e) -> Result<Roots> {
            Roots out;
            // A std::function so that the lambda can call itself by name. Capturing by reference
            // is fine here, as it is used only during this build.
            std::function<GameObject&(const Node&, GameObject*)> make = [&](const Node& n, GameObject* parent) -> GameObject& {
                // Only a root is made as a template; children hang below it and go live together
                // with it.
                GameObject& o = parent ? e.CreateObject(n.name, parent) : e.CreateTemplate(n.name);
                o.AddComponent<RecordingComponent>(log);
                // The parent gets its component before its children are made, and the expected
                // logs list objects in that order: Menu, Button, then Camera.
                for (const Node& c : n.children) make(c, &o);
                return o;
            };
            for (const Node& r : roots) out.push_back(&make(r, nullptr));
            return out;
        };
    }

    // Subscribed without an owner, so unlike a subscription tied to a component it stays through
    // scene changes.
    void logLoads() {
        engine.scenes().sceneLoaded.Subscribe(
            [this](const Scene& s, LoadSceneMode) { log.push_back("Loaded." + s.name); });
    }

    void loadMenu() {
        // A failed ASSERT leaves only this helper, not the test that called it, so tests that use
        // the menu check for it or take it as given.
        ASSERT_TRUE(engine.scenes().LoadNow(0).ok());
        // Gets Start and the first Update of the menu over with, so later logs hold just updates
        // and what the test does.
        engine.Tick(1.0f / 60.0f);
        log.clear();
    }

    // Declared before the engine: its teardown still logs OnDestroy.
    std::vector<std::string> reports;
    CallLog log;
    std::shared_ptr<TestSceneBuilder> builder = std::make_shared<TestSceneBuilder>();
    Engine engine;
};

TEST_F(SceneManagerTest, LoadBuildsTheObjectsInFileOrderAndThenNotifies) {
    logLoads();
    ASSERT_TRUE(engine.scenes().LoadNow(0).ok());
    // Subscribers are told last, when the whole scene is awake, so they can look up its objects.
    EXPECT_THAT(log, ElementsAre("Menu.Awake", "Button.Awake", "Camera.Awake", "Loaded.MainMenu"));
    EXPECT_EQ(engine.scenes().GetActiveScene().buildIndex, 0);
    EXPECT_EQ(engine.scenes().GetActiveScene().name, "MainMenu");
    ASSERT_NE(engine.Find("Menu/Button"), nullptr);
    EXPECT_FALSE(engine.Find("Menu")->isTemplate());
}

TEST_F(SceneManagerTest, SubscribersRunInOrderAndOneAddedDuringADeliveryWaitsForTheNext) {
    SceneManager& scenes = engine.scenes();
    bool added = false;
    scenes.sceneLoaded.Subscribe([&](const Scene& s, LoadSceneMode) {
        log.push_back("First." + s.name);
        // Without this guard each delivery would subscribe another Late handler.
        if (added) return;
        added = true;
        // Subscribes while the subscribers are being called, so the delivery under way must cope
        // with the list growing.
        scenes.sceneLoaded.Subscribe([&](const Scene& later, LoadSceneMode) { log.push_back("Late." + later.name); });
    });
    scenes.sceneLoaded.Subscribe([&](const Scene& s, LoadSceneMode) { log.push_back("Second." + s.name); });

    ASSERT_TRUE(scenes.LoadNow(1).ok());
    ASSERT_TRUE(scenes.LoadNow(2).ok());
    // Late is missing for Level1, during whose delivery it was added, and comes last for Level2.
    EXPECT_THAT(log, ElementsAre("L1.Awake", "First.Level1", "Second.Level1", "L1.OnDestroy", "L2.Awake",
                                 "First.Level2", "Second.Level2", "Late.Level2"));
}

TEST_F(SceneManagerTest, SubscriberWhoseObjectWentWithTheOldSceneIsNotCalled) {
    loadMenu();
    GameObject* menu = engine.Find("Menu");
    ASSERT_NE(menu, nullptr);
    RecordingComponent& rec = *menu->GetComponent<RecordingComponent>();
    // Passing rec ties the subscription to that component, which goes away with the menu scene.
    engine.scenes().sceneLoaded.Subscribe(rec, [this](const Scene&, LoadSceneMode) { log.push_back("Menu.Loaded"); });
    logLoads();

    ASSERT_TRUE(engine.scenes().LoadNow(1).ok());
    EXPECT_THAT(log, ElementsAre("Menu.OnDestroy", "Button.OnDestroy", "Camera.OnDestroy", "L1.Awake", "Loaded.Level1"));
    // The dead entry is removed from the list and not just passed over; what remains is the one
    // from logLoads.
    EXPECT_EQ(engine.scenes().sceneLoaded.size(), 1u);
}

// Marking any object of a tree keeps the whole tree.
class KeptAcrossLoad : public SceneManagerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(KeptAcrossLoad, WholeTreeStaysWhileTheSceneGoes) {
    loadMenu();
    GameObject& keeper = engine.CreateObject("Keeper");
    keeper.AddComponent<RecordingComponent>(log);
    GameObject& keeperChild = engine.CreateObject("KeeperChild", &keeper);
    keeperChild.AddComponent<RecordingComponent>(log);
    // Marking the child must reach up to the root, otherwise the load would destroy the parent and
    // the child with it.
    engine.DontDestroyOnLoad(std::string(GetParam()) == "root" ? keeper : keeperChild);
    const Ref<GameObject> keptRoot(keeper);
    const Ref<GameObject> keptChild(keeperChild);
    const Ref<GameObject> menu(engine.Find("Menu"));
    // The keepers start in this frame. Clearing the log afterwards lets a second Start show up
    // below.
    engine.Tick(1.0f / 60.0f);
    log.clear();

    ASSERT_TRUE(engine.scenes().LoadNow(1).ok());
    EXPECT_THAT(log, ElementsAre("Menu.OnDestroy", "Button.OnDestroy", "Camera.OnDestroy", "L1.Awake"));
    EXPECT_FALSE(menu);
    EXPECT_TRUE(keptRoot);
    EXPECT_TRUE(keptChild);
    EXPECT_EQ(engine.Find("Keeper/KeeperChild"), &keeperChild);
    EXPECT_TRUE(keeper.keptAcrossScenes());
    EXPECT_TRUE(keeperChild.keptAcrossScenes());

    log.clear();
    engine.Tick(1.0f / 60.0f);
    // L1 starts here for the first time, and the kept objects update ahead of it.
    EXPECT_THAT(log, ElementsAre("L1.Start", "Keeper.Update", "KeeperChild.Update", "L1.Update"))
        << "kept objects neither wake nor start again";
}

INSTANTIATE_TEST_SUITE_P(SceneManager, KeptAcrossLoad, ::testing::Values("root", "child"));

TEST_F(SceneManagerTest, TwoLoadsInOneFrameRunAtTheStartOfTheNextInRequestOrder) {
    loadMenu();
    logLoads();
    RecordingComponent& menu = *engine.Find("Menu")->GetComponent<RecordingComponent>();
    // Two requests from one Update, one by index and one by name. The second is queued behind the
    // first and does not replace it.
    menu.on["Update"] = [](RecordingComponent& self) {
        EXPECT_TRUE(self.engine().scenes().LoadScene(1));
        EXPECT_TRUE(self.engine().scenes().LoadScene("Level2"));
    };
    engine.Tick(1.0f / 60.0f);
    EXPECT_THAT(log, ElementsAre("Menu.Update", "Button.Update", "Camera.Update"));
    EXPECT_EQ(engine.scenes().GetActiveScene().buildIndex, 0) << "a requested load waits for the next frame";
    // Not even the build has run yet; the request is only noted.
    EXPECT_EQ(builder->buildCount(1), 0);

    log.clear();
    engine.Tick(1.0f / 60.0f);
    // Level1 is loaded in full and announced, but Level2 replaces it before its objects reach
    // Start. Level2 starts and updates in this same frame.
    EXPECT_THAT(log, ElementsAre("Menu.OnDestroy", "Button.OnDestroy", "Camera.OnDestroy", "L1.Awake", "Loaded.Level1",
                                 "L1.OnDestroy", "L2.Awake", "Loaded.Level2", "L2.Start", "L2.Update"));
    EXPECT_EQ(engine.scenes().GetActiveScene().name, "Level2");
    EXPECT_EQ(engine.Find("L1"), nullptr);
    EXPECT_NE(engine.Find("L2"), nullptr);
    EXPECT_FALSE(engine.scenes().hasPending());
}

TEST_F(SceneManagerTest, LoadNowInsideAFrameIsRefusedAndTheFrameGoesOn) {
    loadMenu();
    // Starts out ok, so the check below fails if the action never ran.
    Status inside = Status::Ok();
    engine.Find("Menu")->GetComponent<RecordingComponent>()->on["Update"] = [&inside](RecordingComponent& self) {
        // The load would destroy the objects whose Update is running, this one included, so the
        // call must return an error and leave them alone.
        inside = self.engine().scenes().LoadNow(1);
    };
    engine.Tick(1.0f / 60.0f);
    ASSERT_FALSE(inside.ok());
    EXPECT_THAT(inside.message(), HasSubstr("inside a frame"));
    EXPECT_THAT(log, ElementsAre("Menu.Update", "Button.Update", "Camera.Update"));
    EXPECT_EQ(engine.scenes().GetActiveScene().buildIndex, 0);
    EXPECT_EQ(builder->buildCount(1), 0);
    EXPECT_TRUE(engine.scenes().LoadNow(1).ok()) << "outside a frame it loads at once";
}

TEST_F(SceneManagerTest, ObjectsMadeBySceneLoadedHandlerStartInTheSceneFirstFrame) {
    // A template is not live: it gets no Awake or Start of its own, so the Hud entries below come
    // from the copy.
    GameObject& prefab = engine.CreateTemplate("Hud");
    prefab.AddComponent<RecordingComponent>(log);
    engine.scenes().sceneLoaded.Subscribe([this, &prefab](const Scene&, LoadSceneMode) { engine.Instantiate(prefab); });
    engine.scenes().LoadScene(1);
    engine.Tick(1.0f / 60.0f);
    // The copy wakes inside the handler, after the scene's own objects, and then starts and
    // updates with them in the same frame.
    EXPECT_THAT(log, ElementsAre("L1.Awake", "Hud.Awake", "L1.Start", "Hud.Start", "L1.Update", "Hud.Update"));
}

struct BadRequest {
    const char* label;
    // Returns whether the request was accepted, so index, name and async requests can share one
    // test.
    std::function<bool(SceneManager&)> request;
    const char* named; // what the report must name
};

class UnknownScene : public SceneManagerTest, public ::testing::WithParamInterface<BadRequest> {};

TEST_P(UnknownScene, IsReportedOnceAndChangesNothing) {
    loadMenu();
    logLoads();
    const Ref<GameObject> menu(engine.Find("Menu"));
    // Leaves only reports made from here on, so the count below belongs to this request.
    reports.clear();

    EXPECT_FALSE(GetParam().request(engine.scenes()));
    // Two frames, because a request queued by mistake would run only in the next one, and a report
    // repeated every frame would show up too.
    engine.Tick(1.0f / 60.0f);
    engine.Tick(1.0f / 60.0f);

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], HasSubstr(GetParam().named));
    EXPECT_EQ(engine.scenes().GetActiveScene().buildIndex, 0);
    EXPECT_TRUE(menu);
    EXPECT_THAT(log, ElementsAre("Menu.Update", "Button.Update", "Camera.Update", "Menu.Update", "Button.Update",
                                 "Camera.Update"));
    EXPECT_FALSE(engine.scenes().hasPending());
}

// The list holds indices 0 to 2, and names must match in case. A refused async request returns a
// null operation, which the lambda turns into the same false as the others.
INSTANTIATE_TEST_SUITE_P(
    SceneManager, UnknownScene,
    ::testing::Values(BadRequest{"index_past_the_list", [](SceneManager& s) { return s.LoadScene(21); }, "21"},
                      BadRequest{"negative_index", [](SceneManager& s) { return s.LoadScene(-1); }, "-1"},
                      BadRequest{"unknown_name", [](SceneManager& s) { return s.LoadScene("Level99"); }, "\"Level99\""},
                      BadRequest{"name_differs_in_case", [](SceneManager& s) { return s.LoadScene("level1"); },
                                 "\"level1\""},
                      BadRequest{"async_index", [](SceneManager& s) { return s.LoadSceneAsync(7) != nullptr; }, "7"}),
    [](const auto& param) { return std::string(param.param.label); });

TEST_F(SceneManagerTest, BuilderFailureLeavesTheRunningSceneUntouched) {
    // Replaces the working Level2 that the fixture set up.
    builder->set(2, [](Engine& e) -> Result<Roots> {
        // Fails half way, as a bad file does; what it staged goes again.
        GameObject& staged = e.CreateTemplate("Half");
        e.Destroy(staged);
        return Status::Error("scenes/level2.json: object \"Gate\": field \"speed\": expected a number");
    });
    loadMenu();
    logLoads();
    const Ref<GameObject> menu(engine.Find("Menu"));
    reports.clear();

    EXPECT_TRUE(engine.scenes().LoadScene(2)); // the scene exists; its file is what is bad
    engine.Tick(1.0f / 60.0f);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], HasSubstr("field \"speed\""));
    EXPECT_THAT(reports[0], HasSubstr("Level2"));
    // The menu goes on updating and gets no OnDestroy, so the new scene has to be built before the
    // old one is torn down. The other order would leave nothing to return to.
    EXPECT_THAT(log, ElementsAre("Menu.Update", "Button.Update", "Camera.Update"));
    EXPECT_TRUE(menu);
    EXPECT_EQ(engine.scenes().GetActiveScene().buildIndex, 0);
    EXPECT_EQ(engine.Find("Half"), nullptr);

    // The immediate load gives the failure back to the caller, and the menu survives that too.
    const Status direct = engine.scenes().LoadNow(2);
    EXPECT_FALSE(direct.ok());
    EXPECT_TRUE(menu);
}

TEST_F(SceneManagerTest, AsyncLoadRisesToNinetyPercentThenActivatesWhenAllowed) {
    loadMenu();
    engine.scenes().setAsyncLoadFrames(2);
    std::shared_ptr<AsyncOperation> op = engine.scenes().LoadSceneAsync(1);
    ASSERT_NE(op, nullptr);
    // Must be set before the first Tick; otherwise the load would activate as soon as it is ready.
    op->allowSceneActivation = false;

    std::vector<float> progress;
    for (int i = 0; i < 4; ++i) {
        engine.Tick(1.0f / 60.0f);
        progress.push_back(op->progress());
    }
    // Loading spreads 0.9 over the two frames set above: 0.45, then 0.9. It stays there for as
    // long as activation is not allowed.
    EXPECT_THAT(progress, ElementsAre(0.45f, 0.9f, 0.9f, 0.9f));
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine.scenes().GetActiveScene().buildIndex, 0);

    op->allowSceneActivation = true;
    // One frame is enough to activate, as the loading part is already done; only now does progress
    // go from 0.9 to 1.
    engine.Tick(1.0f / 60.0f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(engine.scenes().GetActiveScene().name, "Level1");
}

} // namespace
} // namespace zt::coretest
