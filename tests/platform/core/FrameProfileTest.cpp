#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "RecordingComponent.h"
#include "platform/core/Engine.h"

namespace zt::coretest {
namespace {

// A clock that moves only when a handler moves it: each phase's time is then exactly what
// its handlers spent, and a phase booked under the wrong name shows.
std::int64_t g_now = 0;
std::int64_t fakeNow() { return g_now; }
constexpr std::int64_t kUs = 1000;

void spend(std::int64_t us) { g_now += us * kUs; }

// A service that spends time in every hook: 1 us before the frame, 8 us in its step, 16 us
// after it, 64 us at the frame's end.
class SpendingModule : public EngineModule {
public:
    void beginFrame() override { spend(1); }
    void fixedStep(float /*dt*/) override { spend(8); }
    void afterFixedStep() override { spend(16); }
    void endFrame() override { spend(64); }
};

FramePhases phases(std::int64_t loads, std::int64_t starts, std::int64_t fixedSteps, std::int64_t physics,
                   std::int64_t updates, std::int64_t routines, std::int64_t frees, std::int64_t steps) {
    FramePhases p;
    p.loads = loads * kUs;
    p.starts = starts * kUs;
    p.fixedSteps = fixedSteps * kUs;
    p.physics = physics * kUs;
    p.updates = updates * kUs;
    p.routines = routines * kUs;
    p.frees = frees * kUs;
    p.fixedStepCount = steps;
    p.frame = p.phaseSum();
    return p;
}

void expectPhases(const FramePhases& got, const FramePhases& want) {
    EXPECT_EQ(got.loads, want.loads);
    EXPECT_EQ(got.starts, want.starts);
    EXPECT_EQ(got.fixedSteps, want.fixedSteps);
    EXPECT_EQ(got.physics, want.physics);
    EXPECT_EQ(got.updates, want.updates);
    EXPECT_EQ(got.routines, want.routines);
    EXPECT_EQ(got.frees, want.frees);
    EXPECT_EQ(got.frame, want.frame);
    EXPECT_EQ(got.fixedStepCount, want.fixedStepCount);
}

// Start 2 us, FixedUpdate 4 us a step, Update 32 us, freeing 128 us; the service as above.
TEST(FrameProfile, EachPhaseGetsTheTimeOfItsOwnHandlersAndPhysicsIsInsideTheFixedSteps) {
    g_now = 0;
    CallLog log; // outlives the engine: the objects log their OnDestroy as it ends
    EngineSettings settings;
    settings.profileClock = &fakeNow;
    Engine engine(settings);
    engine.addModule(std::make_unique<SpendingModule>());
    RecordingComponent& a = engine.CreateObject("A").AddComponent<RecordingComponent>(log);
    a.on["Start"] = [](RecordingComponent&) { spend(2); };
    a.on["FixedUpdate"] = [](RecordingComponent&) { spend(4); };
    a.on["Update"] = [](RecordingComponent&) { spend(32); };
    RecordingComponent& doomed = engine.CreateObject("Doomed").AddComponent<RecordingComponent>(log);
    doomed.on["OnDestroy"] = [](RecordingComponent&) { spend(128); };

    struct Frame {
        const char* what;
        float dt;
        bool destroyFirst;
        FramePhases want;
    };
    const Frame frames[] = {
        // Two fixed steps of 4 + 8 + 16 us; the 8 us steps are the physics.
        {"first frame: starts and two fixed steps", 0.04f, false, phases(1, 2, 56, 16, 32, 64, 0, 2)},
        {"a frame that frees an object, one step", 0.02f, true, phases(1, 0, 28, 8, 32, 64, 128, 1)},
        {"no fixed step", 0.01f, false, phases(1, 0, 0, 0, 32, 64, 0, 0)},
    };
    FramePhases total;
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.what);
        if (f.destroyFirst) engine.Destroy(doomed.gameObject());
        engine.Tick(f.dt);
        expectPhases(engine.profile().last(), f.want);
        total += f.want;
    }
    EXPECT_EQ(engine.profile().frames(), 3u);
    expectPhases(engine.profile().total(), total);
    EXPECT_EQ(FrameProfile::perFrame(engine.profile().total() - frames[0].want, 2),
              "frame 0.175 ms: loads 0.001, starts 0.000, fixed 0.014 (physics 0.004, 0.5 steps), updates 0.032, "
              "routines 0.064, frees 0.064");
}

// The steady clock: a real frame's phases never add up to more than the frame, and the
// physics never to more than the fixed steps holding it.
TEST(FrameProfile, OnTheSteadyClockThePhasesFitInTheFrame) {
    CallLog log;
    Engine engine;
    engine.addModule(std::make_unique<SpendingModule>());
    for (int i = 0; i < 50; ++i) engine.CreateObject("O").AddComponent<RecordingComponent>(log);
    for (int i = 0; i < 30; ++i) {
        engine.Tick(1.0f / 30.0f);
        const FramePhases& p = engine.profile().last();
        EXPECT_GE(p.loads, 0);
        EXPECT_GE(p.physics, 0);
        EXPECT_LE(p.physics, p.fixedSteps);
        EXPECT_LE(p.phaseSum(), p.frame);
        EXPECT_GT(p.frame, 0);
    }
    const FramePhases& t = engine.profile().total();
    EXPECT_LE(t.phaseSum(), t.frame);
    EXPECT_LE(t.physics, t.fixedSteps);
    EXPECT_GT(t.fixedStepCount, 0);
}

TEST(FrameProfile, NoFramesReadAsZero) {
    EXPECT_EQ(FrameProfile::perFrame(FramePhases{}, 0),
              "frame 0.000 ms: loads 0.000, starts 0.000, fixed 0.000 (physics 0.000, 0.0 steps), updates 0.000, "
              "routines 0.000, frees 0.000");
}

} // namespace
} // namespace zt::coretest
