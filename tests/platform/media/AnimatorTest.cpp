/*
 * Drives Animator components through a real Engine and checks their state machine: triggers,
 * bools, floats, exit times, pose time, root motion and the behaviour without a controller. A test
 * makes an animator, sets parameters or calls Play, then runs frames of 1/60 s and reads the state
 * back. Play acts at once, while transitions are taken during a Tick, at most one per animator and
 * frame. The expected numbers depend on the controllers "walker" and "panel" in the fixtures
 * folder, so changing those files changes what these tests must expect.
 */
#include "platform/media/Animator.h"

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/media/AnimatorControllers.h"

namespace zt {
namespace {

// Engine settings whose reports land in `reports`.
EngineSettings reportingTo(std::vector<std::string>& reports) {
    EngineSettings s;
    // Captured by reference: the vector must outlive the engine, which the fixture ensures by
    // declaring reports_ before engine_.
    s.report = [&reports](const std::string& m) { reports.push_back(m); };
    return s;
}

// State lengths turn into whole frame counts with this step: 0.8 s is 48 frames, 1 s is 60.
constexpr float kFrame = 1.0f / 60.0f;

// An engine with the controllers of tests/fixtures/animators and the reports it made.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest()
        : engine_(reportingTo(reports_)) {
        engine_.addModule(std::make_unique<AnimatorControllers>(engine_, ZEDTOWN_TEST_FIXTURES));
    }

    // The engine owns the object. Tests keep the returned reference, or its address, while they
    // create further objects.
    Animator& make(const std::string& controller, const std::string& name = "Zombie") {
        Animator& a = engine_.CreateObject(name).AddComponent<Animator>();
        a.controller = controller;
        return a;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Tick(kFrame);
    }

    std::vector<std::string> reports_;
    Engine engine_;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateWithParameterDefaults) {
    Animator& a = make("walker");
    // No frame has run yet, so the controller named in make must be bound by the time the state is
    // first read.
    EXPECT_EQ(a.currentState(), "Idle");
    EXPECT_EQ(a.pose(), "idle");
    EXPECT_FALSE(a.GetBool("hurry"));
    EXPECT_TRUE(a.GetBool("calm"));
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 0.5f);
    EXPECT_TRUE(reports_.empty());
}

// One frame after the setup, the animator is in the expected state.
TEST_F(AnimatorTest, TransitionsOnTriggersBoolsAndFloats) {
    struct Case {
        const char* what;
        std::function<void(Animator&)> setup;
        const char* expected;
    };
    // Float conditions are strict: 2.5 is greater than the Sprint threshold, 2.0 is not. Sprint is
    // left at 0.0 but not at 0.1. When two triggers are set, the transition from any state wins
    // over the one of the current state.
    const std::vector<Case> cases = {
        {"trigger", [](Animator& a) { a.SetTrigger("isWalking"); }, "Walk"},
        {"trigger of another state's transition", [](Animator& a) { a.SetTrigger("Attack"); }, "Idle"},
        {"bool true", [](Animator& a) { a.Play("Walk"); a.SetBool("hurry", true); }, "Run"},
        {"bool false", [](Animator& a) { a.Play("Run"); a.SetBool("hurry", false); }, "Walk"},
        {"bool already as the condition wants", [](Animator& a) { a.Play("Run"); a.SetBool("hurry", true); }, "Run"},
        {"float greater", [](Animator& a) { a.SetFloat("Speed", 2.5f); }, "Sprint"},
        {"float at the threshold is not greater", [](Animator& a) { a.SetFloat("Speed", 2.0f); }, "Idle"},
        {"float less", [](Animator& a) { a.Play("Sprint"); a.SetFloat("Speed", 0.0f); }, "Idle"},
        {"float not less", [](Animator& a) { a.Play("Sprint"); a.SetFloat("Speed", 0.1f); }, "Sprint"},
        {"any state", [](Animator& a) { a.Play("Attack"); a.SetTrigger("isDie"); }, "Die"},
        {"any state before the state's own", [](Animator& a) { a.SetTrigger("isWalking"); a.SetTrigger("isDie"); }, "Die"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh animator, because parameters and set triggers would otherwise
        // carry over. The earlier ones stay in the engine and keep ticking, without effect on the
        // new one.
        Animator& a = make("walker", c.what);
        c.setup(a);
        frames(1);
        EXPECT_EQ(a.currentState(), c.expected) << c.what;
    }
}

TEST_F(AnimatorTest, OneTransitionPerUpdate) {
    Animator& a = make("walker");
    a.SetTrigger("isWalking");
    a.SetBool("hurry", true); // Walk -> Run holds too, but only from the next update
    frames(1);
    EXPECT_EQ(a.currentState(), "Walk");
    frames(1);
    EXPECT_EQ(a.currentState(), "Run");
}

TEST_F(AnimatorTest, ATriggerSetTwiceFiresOneTransition) {
    Animator& a = make("walker");
    a.Play("Walk");
    a.SetTrigger("Attack");
    // A trigger is a flag and not a counter, so the second call changes nothing and one transition
    // clears it.
    a.SetTrigger("Attack");
    frames(1);
    EXPECT_EQ(a.currentState(), "Attack");
    EXPECT_FALSE(a.IsTriggerSet("Attack"));
    // Attack lasts 48 frames, which leaves 12 frames in Walk, where a trigger still set would
    // start a second attack.
    frames(60); // back to Walk after the attack, and no second attack
    EXPECT_EQ(a.currentState(), "Walk");
}

TEST_F(AnimatorTest, AnUnusedTriggerStaysSetUntilATransitionTakesIt) {
    Animator& a = make("walker");
    a.SetTrigger("Attack"); // Idle has no transition on it
    frames(30);
    EXPECT_EQ(a.currentState(), "Idle");
    EXPECT_TRUE(a.IsTriggerSet("Attack"));

    // This takes the animator to Walk, which does have a transition on Attack. The old trigger
    // waits one more frame because a frame takes only one transition.
    a.SetTrigger("isWalking");
    frames(1);
    EXPECT_EQ(a.currentState(), "Walk");
    frames(1);
    EXPECT_EQ(a.currentState(), "Attack"); // the old trigger is used now
    EXPECT_FALSE(a.IsTriggerSet("Attack"));

    a.SetTrigger("Attack");
    a.ResetTrigger("Attack");
    EXPECT_FALSE(a.IsTriggerSet("Attack"));
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartItsOwnTarget) {
    Animator& a = make("walker");
    a.SetTrigger("isDie");
    frames(1);
    ASSERT_EQ(a.currentState(), "Die");
    frames(30);
    a.SetTrigger("isDie");
    frames(1);
    EXPECT_EQ(a.currentState(), "Die");
    // The frame that enters Die leaves its time at 0; then 30 frames and the one with the second
    // trigger add up to 31. A restart would have put the time back to 0.
    EXPECT_NEAR(a.stateTime(), 31 * kFrame, 1e-4);
}

TEST_F(AnimatorTest, ExitTimeReturnsAfterTheStateLength) {
    Animator& a = make("walker");
    a.Play("Attack"); // 0.8 s long, returns to Walk at exit time 1
    // One frame short of the end: 47 of the 48 frames that make up 0.8 s.
    frames(47);
    EXPECT_EQ(a.currentState(), "Attack");
    EXPECT_NEAR(a.normalizedTime(), 47.0f / 48.0f, 1e-4);
    frames(1);
    EXPECT_EQ(a.currentState(), "Walk");
    // The frame that takes the transition adds no time to the new state.
    EXPECT_FLOAT_EQ(a.stateTime(), 0.0f);
}

TEST_F(AnimatorTest, PlayJumpsAtOnceAndRestartsTheState) {
    Animator& a = make("walker");
    a.Play("Run");
    EXPECT_EQ(a.currentState(), "Run");
    EXPECT_EQ(a.pose(), "run");
    frames(10);
    // Unlike the any-state transition into its own target, Play on the current state does restart
    // it.
    a.Play("Run");
    EXPECT_FLOAT_EQ(a.stateTime(), 0.0f);
}

TEST_F(AnimatorTest, PoseTimeWrapsForLoopsAndHoldsAtTheEndOtherwise) {
    Animator& a = make("walker");
    a.Play("Walk"); // 1 s loop
    // 90 frames are 1.5 s, so the 1 s loop stands at 1.5 lengths, and the phase is the part after
    // the whole loop, 0.5.
    frames(90);
    EXPECT_NEAR(a.normalizedTime(), 1.5f, 1e-4);
    EXPECT_NEAR(a.posePhase(), 0.5f, 1e-4);

    a.Play("Die"); // 1.2 s, no loop, no way out
    frames(120);
    // 2 s over a length of 1.2 s gives about 1.67. The normalized time keeps growing past 1, and
    // only the phase is held at 1.
    EXPECT_NEAR(a.normalizedTime(), 2.0f / 1.2f, 1e-4);
    EXPECT_FLOAT_EQ(a.posePhase(), 1.0f);
}

TEST_F(AnimatorTest, DisabledAnimatorKeepsItsStateAndPose) {
    Animator& a = make("walker");
    a.applyRootMotion = true;
    a.Play("Walk");
    frames(10);
    const float heldTime = a.stateTime();
    const Vec3 heldAt = a.transform().position();

    a.enabled = false;
    // Parameters can be set while the animator is disabled. The trigger is kept and fires in the
    // first frame after it is enabled again.
    a.SetTrigger("Attack");
    frames(30);
    EXPECT_EQ(a.currentState(), "Walk");
    EXPECT_EQ(a.pose(), "walk");
    EXPECT_FLOAT_EQ(a.stateTime(), heldTime);
    EXPECT_EQ(a.transform().position(), heldAt);

    a.enabled = true;
    frames(1);
    EXPECT_EQ(a.currentState(), "Attack");
}

TEST_F(AnimatorTest, UnscaledModeAdvancesWhileTheGameIsPaused) {
    Animator& panel = make("panel", "PausePanel");
    panel.updateMode = AnimatorUpdateMode::UnscaledTime;
    Animator& body = make("walker");
    body.Play("Attack");
    // With a time scale of 0 the scaled frame time is 0, so only the animator on unscaled time can
    // move on.
    engine_.time().setTimeScale(0.0f);
    panel.Play("Move_UI_Win");

    // 15 real frames are 0.25 s; after 15 more, at 0.5 s, the panel has left this state by itself.
    frames(15);
    EXPECT_EQ(panel.currentState(), "Move_UI_Win");
    EXPECT_NEAR(panel.stateTime(), 0.25f, 1e-4);
    EXPECT_FLOAT_EQ(body.stateTime(), 0.0f); // scaled time stands still
    frames(15);
    EXPECT_EQ(panel.currentState(), "Shown");
    EXPECT_EQ(panel.pose(), "panel_shown");
    EXPECT_EQ(body.currentState(), "Attack");
}

TEST_F(AnimatorTest, RootMotionMovesAlongTheObjectsForward) {
    Animator& walker = make("walker", "Human");
    walker.applyRootMotion = true;
    walker.transform().localPosition = Vec3{2.0f, 0.0f, 0.0f};
    walker.transform().localRotation = eulerDegrees(Vec3{0.0f, 90.0f, 0.0f}); // forward = +x
    walker.Play("Walk");
    Animator& still = make("walker", "Statue");
    still.Play("Walk"); // same state, root motion off

    // One second at 1.5 units per second along +x takes the walker from x = 2 to x = 3.5. The
    // tolerance leaves room for rounding over 60 small steps.
    frames(60);
    EXPECT_FLOAT_EQ(walker.rootMotionSpeed(), 1.5f);
    const Vec3 p = walker.transform().position();
    EXPECT_NEAR(p.x, 2.0f + 1.5f, 1e-3);
    EXPECT_NEAR(p.y, 0.0f, 1e-4);
    EXPECT_NEAR(p.z, 0.0f, 1e-3);
    EXPECT_EQ(still.transform().position(), Vec3(0.0f));
}

TEST_F(AnimatorTest, UnknownNamesAreIgnored) {
    Animator& a = make("walker");
    a.SetTrigger("nope");
    a.ResetTrigger("nope");
    a.SetBool("nope", true);
    a.SetFloat("nope", 3.0f);
    a.SetBool("isWalking", true); // a trigger, not a bool
    a.SetFloat("hurry", 5.0f);    // a bool, not a float
    // NaN must be dropped, so Speed still reads its default of 0.5 below.
    a.SetFloat("Speed", std::numeric_limits<float>::quiet_NaN());
    a.Play("Nope");
    // Gives a wrongly accepted trigger or value the chance to show as a change of state.
    frames(5);
    EXPECT_EQ(a.currentState(), "Idle");
    EXPECT_FALSE(a.GetBool("nope"));
    EXPECT_FLOAT_EQ(a.GetFloat("nope"), 0.0f);
    EXPECT_FALSE(a.IsTriggerSet("isWalking"));
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 0.5f);
    EXPECT_TRUE(reports_.empty());
}

TEST_F(AnimatorTest, AMissingControllerIsReportedOnceAndTheAnimatorDoesNothing) {
    std::vector<Animator*> horde;
    // All five name the same missing file, and the shared module must report it once and not once
    // per animator.
    for (int i = 0; i < 5; ++i) horde.push_back(&make("no_such_controller"));
    for (Animator* a : horde) {
        a->applyRootMotion = true;
        a->SetTrigger("isWalking");
        a->Play("Walk");
    }
    frames(10);
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_NE(reports_[0].find("animators/no_such_controller.json"), std::string::npos) << reports_[0];
    for (Animator* a : horde) {
        EXPECT_FALSE(a->hasController());
        EXPECT_EQ(a->currentState(), "");
        EXPECT_EQ(a->pose(), "");
        EXPECT_EQ(a->transform().position(), Vec3(0.0f));
    }
}

TEST_F(AnimatorTest, ChangingTheControllerNameBindsTheNewOne) {
    Animator& a = make("walker");
    a.Play("Run");
    a.controller = "panel";
    // The new name takes effect without a frame in between, and the animator starts in the panel's
    // default state instead of keeping Run.
    EXPECT_EQ(a.currentState(), "Hidden");
    a.controller.clear();
    EXPECT_FALSE(a.hasController());
}

// The engine here has no AnimatorControllers module, so even a valid name binds nothing and the
// calls have no effect.
TEST(AnimatorWithoutControllers, DoesNothing) {
    Engine engine;
    Animator& a = engine.CreateObject("Zombie").AddComponent<Animator>();
    a.controller = "walker";
    a.SetTrigger("isWalking");
    a.Play("Walk");
    engine.Tick(kFrame);
    EXPECT_FALSE(a.hasController());
    EXPECT_EQ(a.currentState(), "");
}

} // namespace
} // namespace zt
