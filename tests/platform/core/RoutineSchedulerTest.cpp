/*
 * Tests when routines and delayed calls run, and what ends them early. The coroutines below write
 * to the log of a RecordingComponent, and the tests tick the engine by fixed frames of 1/60 s and
 * compare the order of entries. StartRoutine runs the body at once up to its first wait; later
 * steps come after Update in later frames, ahead of due delayed calls. Deactivating or destroying
 * the owner drops its routines, and the counts of running routines and pending calls show that
 * nothing is left behind.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RecordingComponent.h"
#include "platform/core/Engine.h"
#include "platform/core/Routine.h"

namespace zt::coretest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kFrame = 1.0f / 60.0f;

// The text is taken by value because it lives on in the coroutine across the wait; a reference to
// the caller's temporary would dangle. The component is a reference, so the routine must not
// resume once it is freed.
Routine afterWait(RecordingComponent& self, float seconds, std::string what) {
    co_await Wait{seconds};
    self.note(what);
}

Routine afterRealtimeWait(RecordingComponent& self, float seconds, std::string what) {
    co_await WaitRealtime{seconds};
    self.note(what);
}

// Notes first and then waits, so step 0 is logged inside StartRoutine. The wait after the last
// note means the routine needs one more frame to finish.
Routine steps(RecordingComponent& self, std::string name, int count) {
    for (int i = 0; i < count; ++i) {
        self.note(name + std::to_string(i));
        co_await NextFrame{};
    }
}

// The log less the handler calls that every frame makes: what the routines and calls did.
std::vector<std::string> notes(const CallLog& log) {
    std::vector<std::string> out;
    for (const std::string& s : log) {
        if (s != "A.Update" && s != "A.FixedUpdate") out.push_back(s);
    }
    return out;
}

class RoutineTest : public ::testing::Test {
protected:
    // The first Tick gets the start-up handlers over with, and clearing the log leaves each test
    // only what it causes itself.
    RoutineTest() : rec(engine.CreateObject("A").AddComponent<RecordingComponent>(log)) {
        engine.Tick(kFrame);
        log.clear();
    }
    void ticks(int frames) {
        for (int i = 0; i < frames; ++i) engine.Tick(kFrame);
    }

    // The order matters: the engine is destroyed before the log that OnDestroy still writes to,
    // and rec is bound to an object made by the engine above it.
    CallLog log;
    Engine engine;
    RecordingComponent& rec;
};

TEST_F(RoutineTest, PauseFreezesWaitsAndDelayedCallsWhileRealtimeWaitsRunOn) {
    rec.StartRoutine(afterWait(rec, 0.5f, "Waited"));
    rec.StartRoutine(afterRealtimeWait(rec, 0.5f, "WaitedRealtime"));
    rec.Invoke(&RecordingComponent::Ping, 0.5f);
    engine.time().setTimeScale(0.0f);
    ticks(120);
    // 120 frames are two seconds of real time, well past the half second, yet game time has not
    // moved.
    EXPECT_THAT(notes(log), ElementsAre("A.WaitedRealtime"));

    engine.time().setTimeScale(1.0f);
    // 29 frames are about 0.483 s of game time, just short of the 0.5 s that both waits need.
    ticks(29);
    EXPECT_THAT(notes(log), ElementsAre("A.WaitedRealtime"));
    ticks(1); // 30 frames of 1/60 s: half a second of game time
    EXPECT_THAT(notes(log), ElementsAre("A.WaitedRealtime", "A.Waited", "A.Ping"))
        << "routines resume before delayed calls run";
}

TEST_F(RoutineTest, EveryWaitLastsAtLeastUntilTheNextFrame) {
    rec.on["Update"] = [](RecordingComponent& self) {
        // Removes the very action that is running, which works because handle runs a copy. The
        // next Update is logged but starts nothing more.
        self.on.erase("Update");
        self.StartRoutine(afterWait(self, 0.0f, "Wait0"));
        self.StartRoutine(steps(self, "Step", 2));
    };
    engine.time().setTimeScale(0.0f); // no fixed steps in the log
    engine.Tick(kFrame);
    // Step0 ran inside StartRoutine. The zero-second wait does not resume in the same frame, even
    // though it is already due.
    EXPECT_THAT(log, ElementsAre("A.Update", "A.Step0"));
    log.clear();
    engine.Tick(kFrame);
    EXPECT_THAT(log, ElementsAre("A.Update", "A.Wait0", "A.Step1"));
}

TEST_F(RoutineTest, TwoRoutinesOfOneComponentBothRunInStartOrder) {
    rec.StartRoutine(steps(rec, "a", 3));
    rec.StartRoutine(steps(rec, "b", 3));
    engine.time().setTimeScale(0.0f); // routines waiting a frame run on while paused
    // Steps 1 and 2 fall in the first two frames, and the third lets both routines run to their
    // end, so none is counted below.
    ticks(3);
    EXPECT_THAT(notes(log), ElementsAre("A.a0", "A.b0", "A.a1", "A.b1", "A.a2", "A.b2"));
    EXPECT_EQ(engine.routines().runningRoutines(), 0u);
}

TEST_F(RoutineTest, StopRoutineStopsOnlyThatOne) {
    const RoutineId a = rec.StartRoutine(steps(rec, "a", 5));
    rec.StartRoutine(steps(rec, "b", 5));
    rec.StopRoutine(a);
    // Drops a0 and b0, which were logged when the routines started.
    log.clear();
    ticks(1);
    EXPECT_THAT(notes(log), ElementsAre("A.b1"));
}

TEST_F(RoutineTest, RoutineCannotStartOnAnInactiveObject) {
    rec.gameObject().SetActive(false);
    rec.StartRoutine(steps(rec, "a", 5));
    // The refused routine was not put aside for later: activating the object again must not start
    // it.
    rec.gameObject().SetActive(true);
    ticks(2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "A.a0"), 0);
    EXPECT_EQ(engine.routines().runningRoutines(), 0u);
}

// Deactivating the routine's object, or any parent, stops it for good.
class StoppedByDeactivation : public ::testing::TestWithParam<const char*> {};

TEST_P(StoppedByDeactivation, AndNotResumedByReactivation) {
    CallLog log;
    Engine engine;
    GameObject& parent = engine.CreateObject("Parent");
    GameObject& owner = engine.CreateObject("A", &parent);
    RecordingComponent& rec = owner.AddComponent<RecordingComponent>(log);
    // Stops fixed steps, since this log is compared whole and not through notes().
    engine.time().setTimeScale(0.0f);
    engine.Tick(kFrame);
    rec.StartRoutine(steps(rec, "r", 100));
    engine.Tick(kFrame);
    // Wrapped in std::string to compare the text; two const char pointers would compare addresses.
    GameObject& switched = std::string(GetParam()) == "self" ? owner : parent;
    switched.SetActive(false);
    engine.Tick(kFrame);
    switched.SetActive(true);
    log.clear();
    for (int i = 0; i < 5; ++i) engine.Tick(kFrame);
    // The object updates again in each of the five frames, so a missing routine step means the
    // routine is gone and not that the object is still off.
    EXPECT_THAT(log, ElementsAre("A.Update", "A.Update", "A.Update", "A.Update", "A.Update"));
    EXPECT_EQ(engine.routines().runningRoutines(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Routine, StoppedByDeactivation, ::testing::Values("self", "parent"));

// A step that switches off or destroys its own object still runs to its next wait (a
// coroutine cannot be cut mid-step) but never resumes again.
Routine endsItsOwnObject(RecordingComponent& self, bool destroy) {
    self.note("Step1");
    co_await NextFrame{};
    self.note("Step2");
    if (destroy) self.engine().Destroy(self.gameObject());
    else self.gameObject().SetActive(false);
    self.note("Step2End");
    co_await NextFrame{};
    self.note("Step3");
}

class EndsItsOwnObject : public RoutineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EndsItsOwnObject, MidStepAndNeverResumes) {
    const bool destroy = GetParam();
    rec.StartRoutine(endsItsOwnObject(rec, destroy));
    ticks(3);
    std::vector<std::string> expected{"A.Step1", "A.Step2", "A.Step2End"};
    // Comes after Step2End because the object is freed after its routine step has run on to the
    // next wait.
    if (destroy) expected.push_back("A.OnDestroy");
    EXPECT_EQ(notes(log), expected);
    EXPECT_EQ(engine.routines().runningRoutines(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Routine, EndsItsOwnObject, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "destroy" : "deactivate"; });

TEST_F(RoutineTest, RoutineOfADestroyedComponentStopsWhileItsObjectLives) {
    // Made without a log, so its notes go nowhere and entries below can come only from the first
    // component.
    RecordingComponent& other = rec.gameObject().AddComponent<RecordingComponent>(); // not logged
    rec.StartRoutine(steps(rec, "r", 100));
    engine.Destroy(rec);
    log.clear();
    ticks(3); // the component is freed at the end of the first frame; its routine must be gone
    // No A.Update either: a destroyed component gets no more updates, even in the frame that frees
    // it.
    EXPECT_THAT(log, ElementsAre("A.OnDestroy"));
    EXPECT_FALSE(other.isDestroyed());
    EXPECT_EQ(engine.routines().runningRoutines(), 0u);
}

struct DropCase {
    const char* label;
    void (*drop)(Engine&, RecordingComponent&);
};

class DelayedCallDropped : public RoutineTest, public ::testing::WithParamInterface<DropCase> {};

// The call is due after 0.1 s, which is 6 frames. It is dropped after 2, and the 30 that follow go
// well past the due time.
TEST_P(DelayedCallDropped, BeforeItIsDue) {
    rec.Invoke(&RecordingComponent::Ping, 0.1f);
    ticks(2);
    GetParam().drop(engine, rec);
    ticks(30);
    EXPECT_EQ(std::count(log.begin(), log.end(), "A.Ping"), 0);
    // The call must be taken off the list, not merely skipped when its time comes.
    EXPECT_EQ(engine.routines().pendingCalls(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Routine, DelayedCallDropped,
    ::testing::Values(DropCase{"object_destroyed", [](Engine& e, RecordingComponent& r) { e.Destroy(r.gameObject()); }},
                      DropCase{"component_destroyed", [](Engine& e, RecordingComponent& r) { e.Destroy(r); }},
                      DropCase{"cancelled", [](Engine&, RecordingComponent& r) { r.CancelInvoke(); }}),
    [](const auto& param) { return std::string(param.param.label); });

TEST_F(RoutineTest, DelayedDestroyCountsGameTime) {
    // A Ref and not rec, because rec dangles once the object is freed in the last frame below.
    const Ref<GameObject> target(rec.gameObject());
    engine.Destroy(rec.gameObject(), 1.0f);
    engine.time().setTimeScale(0.0f);
    ticks(120);
    EXPECT_TRUE(target) << "paused: game time stands still";

    engine.time().setTimeScale(1.0f);
    // One frame short of the 60 that make up one second.
    ticks(59);
    EXPECT_TRUE(target);
    log.clear();
    ticks(1);
    EXPECT_FALSE(target);
    EXPECT_EQ(log.back(), "A.OnDestroy") << "freed in the frame it was due";
}

} // namespace
} // namespace zt::coretest
