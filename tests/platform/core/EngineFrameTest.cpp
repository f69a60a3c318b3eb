/*
 * Pins down the order and timing of what one engine Tick does: starting components, fixed steps,
 * Update, routines and freeing. Recording components write "Name.Handler" entries to a shared log,
 * and tests attach code to a handler to create or destroy things mid-frame. Most tests clear the
 * log just before the Tick they examine, so it holds that frame alone. Others count fixed steps,
 * or check when references to destroyed objects turn null.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RecordingComponent.h"
#include "platform/core/Engine.h"

namespace zt::coretest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shorter than the 0.02 s fixed step, so a new engine's first frame runs no fixed step and its
// second runs one.
constexpr float kFrame = 1.0f / 60.0f;

RecordingComponent& addRecorded(Engine& engine, CallLog& log, const std::string& name) {
    return engine.CreateObject(name).AddComponent<RecordingComponent>(log);
}

TEST(EngineFrame, AwakeRunsOnCreationAndStartBeforeTheFirstFrameInCreationOrder) {
    CallLog log;
    Engine engine;
    for (const char* name : {"A", "B", "C"}) addRecorded(engine, log, name);
    EXPECT_THAT(log, ElementsAre("A.Awake", "B.Awake", "C.Awake"));

    log.clear();
    engine.Tick(kFrame); // 1/60 s: not yet a whole fixed step
    EXPECT_THAT(log, ElementsAre("A.Start", "B.Start", "C.Start", "A.Update", "B.Update", "C.Update"));
}

// One frame, every phase: service hooks, fixed step, Update, routines, then freeing.
TEST(EngineFrame, PhasesRunInTheirFixedOrder) {
    CallLog log;
    Engine engine;
    engine.addModule(std::make_unique<RecordingModule>(log));
    RecordingComponent& a = addRecorded(engine, log, "A");
    RecordingComponent& b = addRecorded(engine, log, "B");
    // The routine begins in the first frame, whose log is cleared below, so the second frame shows
    // only its regular turn after Update.
    a.on["Start"] = [](RecordingComponent& self) { self.StartRoutine(self.EveryFrame()); };
    engine.Tick(kFrame);

    log.clear();
    // B destroys itself in its own Update. That call is still logged, and OnDestroy waits until
    // after the module's endFrame.
    b.on["Update"] = [](RecordingComponent& self) { self.engine().Destroy(self.gameObject()); };
    engine.Tick(kFrame); // the accumulator passes 0.02 s: one fixed step
    EXPECT_THAT(log, ElementsAre("Module.beginFrame", "A.FixedUpdate", "B.FixedUpdate", "Module.fixedStep",
                                 "Module.afterFixedStep", "A.Update", "B.Update", "A.Routine", "Module.endFrame",
                                 "B.OnDestroy"));
}

TEST(EngineFrame, FixedStepsRunFiveTimesInSixFramesOfOneSixtiethAndSeeTheFixedDelta) {
    CallLog log;
    Engine engine;
    RecordingComponent& rec = addRecorded(engine, log, "A");
    std::vector<float> deltas;
    rec.on["FixedUpdate"] = [&deltas](RecordingComponent& self) { deltas.push_back(self.engine().time().deltaTime()); };

    std::vector<int> stepsPerFrame;
    for (int frame = 0; frame < 12; ++frame) {
        const std::size_t before = deltas.size();
        engine.Tick(kFrame);
        stepsPerFrame.push_back(static_cast<int>(deltas.size() - before));
    }
    // Six frames last 0.1 s, exactly five steps of 0.02 s. The first leaves 0.0167 s, too little
    // for a step; the second reaches 0.0333 s, runs one and keeps 0.0133 s. The sixth lands right
    // on a step boundary, so rounding must not lose that step.
    EXPECT_THAT(stepsPerFrame, ElementsAre(0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1));
    for (float d : deltas) EXPECT_FLOAT_EQ(d, Time::kFixedStep);
    EXPECT_FLOAT_EQ(engine.time().deltaTime(), kFrame); // outside the step: the frame's scaled delta
}

// One row of the step count table. The label becomes part of the test's name, so it may hold only
// letters, digits and underscores.
struct StepCase {
    const char* label;
    float timeScale;
    float frameSeconds;
    int frames;
    int expectedSteps;
};

class FixedStepCount : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedStepCount, FollowsScaledTimeWithACapPerFrame) {
    const StepCase& c = GetParam();
    Engine engine;
    int steps = 0;
    RecordingComponent& rec = engine.CreateObject("A").AddComponent<RecordingComponent>();
    rec.on["FixedUpdate"] = [&steps](RecordingComponent&) { ++steps; };
    // A Tick of zero length starts the component without adding time, so the counted frames begin
    // with an empty accumulator.
    engine.Tick(0.0f); // Start
    engine.time().setTimeScale(c.timeScale);
    for (int i = 0; i < c.frames; ++i) engine.Tick(c.frameSeconds);
    EXPECT_EQ(steps, c.expectedSteps);
}

// One second of scaled time gives 1 / 0.02 = 50 steps, whether from 60 frames, 30 longer ones or
// 120 at half speed. The capped case takes its limit from the settings, so it follows a changed
// default.
INSTANTIATE_TEST_SUITE_P(
    Engine, FixedStepCount,
    ::testing::Values(StepCase{"one_second_at_60", 1.0f, kFrame, 60, 50},
                      StepCase{"one_second_at_30", 1.0f, 1.0f / 30.0f, 30, 50},
                      StepCase{"half_speed", 0.5f, kFrame, 120, 50},
                      StepCase{"paused", 0.0f, kFrame, 600, 0},
                      StepCase{"long_frame_is_capped", 1.0f, 1.0f, 3, 3 * EngineSettings{}.maxFixedStepsPerFrame},
                      StepCase{"bad_scale_counts_as_paused", -2.0f, kFrame, 60, 0}),
    [](const auto& param) { return std::string(param.param.label); });

TEST(EngineFrame, StepCapBelowOneIsTakenAsOne) {
    for (int cap : {0, -1}) {
        EngineSettings settings;
        settings.maxFixedStepsPerFrame = cap;
        Engine engine(settings);
        int steps = 0;
        RecordingComponent& rec = engine.CreateObject("A").AddComponent<RecordingComponent>();
        rec.on["FixedUpdate"] = [&steps](RecordingComponent&) { ++steps; };
        engine.Tick(0.0f);
        // 1000 s would call for 50000 steps; a cap raised to one allows a single step.
        engine.Tick(1000.0f);
        EXPECT_EQ(steps, 1) << "cap " << cap;
    }
}

// An object made while the world is walked wakes at once but acts from the next frame.
class CreatedDuring : public ::testing::TestWithParam<const char*> {};

TEST_P(CreatedDuring, ActsFromTheNextFrame) {
    const std::string handler = GetParam();
    CallLog log;
    Engine engine;
    RecordingComponent& maker = addRecorded(engine, log, "Maker");
    bool made = false;
    // The flag keeps the maker from creating another object when its handler runs again in the
    // final Tick.
    maker.on[handler] = [&](RecordingComponent& self) {
        if (made) return;
        made = true;
        self.engine().CreateObject("New").AddComponent<RecordingComponent>(*self.log);
    };
    // The first fixed step falls in the second frame.
    for (int frame = 0; frame < 2 && !made; ++frame) {
        log.clear();
        engine.Tick(kFrame);
    }
    ASSERT_TRUE(made);
    // New.Awake must directly follow the maker's entry, because the component wakes inside
    // AddComponent, before the handler returns.
    auto at = std::find(log.begin(), log.end(), "Maker." + handler);
    ASSERT_NE(at, log.end());
    ASSERT_NE(at + 1, log.end());
    EXPECT_EQ(*(at + 1), "New.Awake");
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.rfind("New.", 0) == 0; }), 1)
        << "the new object ran a handler in the frame it was made";

    log.clear();
    // A full 0.02 s guarantees one fixed step whatever is left over: 0.0167 + 0.02 after one frame
    // and 0.0133 + 0.02 after two both hold exactly one.
    engine.Tick(0.02f);
    EXPECT_THAT(log, ElementsAre("New.Start", "Maker.FixedUpdate", "New.FixedUpdate", "Maker.Update", "New.Update"));
}

INSTANTIATE_TEST_SUITE_P(Engine, CreatedDuring, ::testing::Values("Start", "FixedUpdate", "Update"));

TEST(EngineFrame, DestroyedObjectReadsNullAtOnceAndGetsOnDestroyAtTheEndOfTheFrame) {
    CallLog log;
    Engine engine;
    RecordingComponent& killer = addRecorded(engine, log, "Killer");
    RecordingComponent& victim = addRecorded(engine, log, "Victim");
    GameObject& child = engine.CreateObject("Child", &victim.gameObject());
    child.AddComponent<RecordingComponent>(log);
    engine.Tick(kFrame);
    engine.time().setTimeScale(0.0f); // no fixed steps: the log holds Update and freeing only

    const Ref<GameObject> objectRef(victim.gameObject());
    const Ref<RecordingComponent> componentRef(victim);
    const Ref<GameObject> childRef(child);
    bool checked = false;
    killer.on["Update"] = [&](RecordingComponent& self) {
        GameObject* target = objectRef.get();
        // The killer's Update runs again in the later Tick, when the reference is already null.
        if (!target) return;
        self.engine().Destroy(*target);
        EXPECT_FALSE(objectRef);
        EXPECT_FALSE(componentRef);
        EXPECT_FALSE(childRef) << "destroying an object destroys its whole tree";
        EXPECT_EQ(self.engine().Find("Victim"), nullptr);
        // Shows that the handler got this far; without it, a handler that never ran would skip its
        // expectations unnoticed.
        checked = true;
    };
    log.clear();
    engine.Tick(kFrame);
    EXPECT_TRUE(checked);
    // Victim comes after Killer: it gets no Update once destroyed; OnDestroy closes the frame.
    EXPECT_THAT(log, ElementsAre("Killer.Update", "Victim.OnDestroy", "Child.OnDestroy"));

    // A further frame shows that OnDestroy is not repeated.
    log.clear();
    engine.Tick(kFrame);
    EXPECT_THAT(log, ElementsAre("Killer.Update"));
}

TEST(EngineFrame, DestroyedComponentStopsButItsObjectRunsOn) {
    CallLog log;
    Engine engine;
    GameObject& o = engine.CreateObject("A");
    RecordingComponent& first = o.AddComponent<RecordingComponent>(log);
    o.AddComponent<RecordingComponent>(log);
    engine.Tick(kFrame);
    engine.time().setTimeScale(0.0f); // no fixed steps: the log holds Update and freeing only

    // Both components log under the name A. Of the entries expected below, Update comes from the
    // surviving one and OnDestroy from the one destroyed here.
    engine.Destroy(first);
    EXPECT_FALSE(Ref<RecordingComponent>(first));
    EXPECT_EQ(o.GetComponents<RecordingComponent>().size(), 1u);
    log.clear();
    engine.Tick(kFrame);
    EXPECT_THAT(log, ElementsAre("A.Update", "A.OnDestroy"));
}

TEST(EngineFrame, InactiveObjectWakesWhenActivatedAndStartsTheNextFrame) {
    CallLog log;
    Engine engine;
    GameObject& parent = engine.CreateObject("Parent");
    parent.SetActive(false);
    GameObject& child = engine.CreateObject("Child", &parent);
    child.AddComponent<RecordingComponent>(log);
    engine.Tick(kFrame);
    // Time builds up although nothing runs: after two frames 0.0133 s is left, so the frame after
    // activation reaches 0.03 s and includes a fixed step.
    engine.Tick(kFrame);
    EXPECT_THAT(log, IsEmpty()) << "nothing runs below an inactive parent, not even Awake";

    parent.SetActive(true);
    EXPECT_THAT(log, ElementsAre("Child.Awake"));
    log.clear();
    engine.Tick(kFrame);
    EXPECT_THAT(log, ElementsAre("Child.Start", "Child.FixedUpdate", "Child.Update"));
}

TEST(EngineFrame, DisabledComponentWakesButStartsOnlyOnceEnabled) {
    CallLog log;
    Engine engine;
    GameObject& o = engine.CreateObject("A");
    // Deactivating first delays Awake, so the component is already disabled when it wakes.
    o.SetActive(false);
    RecordingComponent& rec = o.AddComponent<RecordingComponent>(log);
    rec.enabled = false;
    o.SetActive(true);
    engine.Tick(kFrame);
    EXPECT_THAT(log, ElementsAre("A.Awake"));

    rec.enabled = true;
    log.clear();
    engine.Tick(kFrame);
    EXPECT_THAT(log, ElementsAre("A.Start", "A.FixedUpdate", "A.Update"));
}

TEST(EngineFrame, ComponentAddedToAnObjectDestroyedThisFrameNeverRuns) {
    CallLog log;
    Engine engine;
    GameObject& o = engine.CreateObject("A");
    engine.Destroy(o);
    // The destroyed object stays in memory until the end of the next Tick, so adding to it still
    // yields a usable reference. The component counts as destroyed from birth and gets neither
    // Awake nor OnDestroy.
    RecordingComponent& late = o.AddComponent<RecordingComponent>(log);
    EXPECT_TRUE(late.isDestroyed());
    EXPECT_FALSE(Ref<RecordingComponent>(late));
    engine.Tick(kFrame);
    engine.Tick(kFrame); // the object was freed last frame; its component must not be walked
    EXPECT_THAT(log, IsEmpty());
}

} // namespace
} // namespace zt::coretest
