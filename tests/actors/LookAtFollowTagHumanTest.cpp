#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actors/ActorScene.h"
#include "actors/LookAtFollowTagHuman.h"
#include "platform/media/Animator.h"
#include "platform/physics/BoxCollider.h"

namespace zt::actortest {
namespace {

constexpr float kDt = Time::kFixedStep;

class ZombiePursuit : public ActorScene {
protected:
    static LookAtFollowTagHuman& steering(GameObject& z) { return *z.GetComponent<LookAtFollowTagHuman>(); }
    static Animator& anim(GameObject& z) { return *z.GetComponent<Animator>(); }
};

TEST_F(ZombiePursuit, StartsRunningWithItsOwnSettingsWhateverTheSceneSet) {
    GameObject& z = zombie({0, 1, 0});
    auto& s = steering(z);
    s.speed = 9.0f;
    s.range = 3;
    s.rotationSpeed = 200.0f;
    steps();
    EXPECT_TRUE(anim(z).IsTriggerSet("isRunning"));
    EXPECT_EQ(s.myAnimator.get(), &anim(z));
    EXPECT_EQ(s.range, 80);
    EXPECT_FLOAT_EQ(s.rotationSpeed, 15.0f);
    EXPECT_FALSE(s.isThereAnyThing);
}

// Every zombie chases the human the tag look-up gives first, wherever it stands; then the
// van once no human is tagged; then all stop, firing "isIdle" once, and stay stopped.
TEST_F(ZombiePursuit, AllChaseTheFirstHumanThenTheVanThenStopOnce) {
    GameObject& first = human({-40, 1, 60}, "Ana");
    GameObject& second = human({40, 1, 60}, "Bia");
    GameObject& van = object("Furgao", {0, 1, 120}, "Furgao");
    std::vector<GameObject*> crowd{&zombie({0, 1, 0}), &zombie({30, 1, 50}), &zombie({-50, 1, -20})};

    auto everyone = [&](GameObject& goal) {
        for (GameObject* z : crowd) {
            auto& s = steering(*z);
            EXPECT_EQ(s.target.get(), &goal) << goal.name();
            const Vec3 toward = goal.transform().position() - z->transform().position();
            EXPECT_TRUE(Facing(z->transform().forward(), toward)) << goal.name();
            EXPECT_NEAR(glm::length(s.direcao - toward), 0.0f, 1e-4f);
        }
    };
    steps();
    everyone(first); // not the nearest: the second human stands closer to two of them
    first.setTag(GameObject::kUntagged);
    steps();
    everyone(second);
    second.setTag(GameObject::kUntagged);
    steps();
    everyone(van);

    std::vector<Vec3> stoodAt;
    for (GameObject* z : crowd) stoodAt.push_back(z->transform().position());
    van.setTag(GameObject::kUntagged);
    steps();
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        GameObject& z = *crowd[i];
        EXPECT_EQ(steering(z).speed, 0.0f);
        EXPECT_EQ(steering(z).target.get(), nullptr);
        EXPECT_EQ(z.transform().position(), stoodAt[i]);
        EXPECT_TRUE(anim(z).IsTriggerSet("isIdle"));
        anim(z).ResetTrigger("isIdle");
    }
    steps(3);
    for (GameObject* z : crowd) EXPECT_FALSE(anim(*z).IsTriggerSet("isIdle")) << "fired again";

    // A target that comes back is faced, but not walked to: the speed stays 0.
    second.setTag("Human");
    steps(5);
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        EXPECT_EQ(steering(*crowd[i]).target.get(), &second);
        EXPECT_EQ(crowd[i]->transform().position(), stoodAt[i]);
    }
}

TEST_F(ZombiePursuit, WalksAtSpeedAlongTheFacingOfTheStepBefore) {
    GameObject& goal = human({30, 11, 40});
    GameObject& z = zombie({0, 1, 0});
    steps();
    // The first move went along the authored facing (+z); only then did it turn.
    EXPECT_NEAR(glm::length(z.transform().position() - Vec3(0, 1, 0.5f * kDt)), 0.0f, 1e-5f);
    const Vec3 facing = z.transform().forward();
    // Facing squarely includes the tilt toward a target standing higher.
    EXPECT_TRUE(Facing(facing, goal.transform().position() - z.transform().position()));
    EXPECT_GT(facing.y, 0.1f);

    const Vec3 before = z.transform().position();
    steps();
    EXPECT_NEAR(glm::length(z.transform().position() - (before + facing * 0.5f * kDt)), 0.0f, 1e-5f);
}

// With a human in sight, the heading is first blended toward the target (factor dt), and
// the move follows the blended heading; the step still ends facing the target.
TEST_F(ZombiePursuit, WithAHumanInSightTheMoveIsBentTowardTheTarget) {
    GameObject& goal = human({0, 1, 50});
    GameObject& z = zombie({0, 1, 0});
    steps();
    auto& s = steering(z);
    s.isThereAnyThing = true;
    s.speed = 10.0f;
    goal.transform().localPosition = Vec3{50, 1, 0}; // now to the right

    const Vec3 from = z.transform().position();
    const Quat heading = z.transform().rotation();
    const Quat look = *lookRotation(goal.transform().position() - from);
    const Vec3 bent = slerp(heading, look, kDt) * kForward;
    steps();
    EXPECT_NEAR(glm::length(z.transform().position() - (from + bent * 10.0f * kDt)), 0.0f, 1e-5f);
    EXPECT_TRUE(Facing(z.transform().forward(), goal.transform().position() - z.transform().position()));
}

TEST_F(ZombiePursuit, ObjectsTaggedGloboSpeedItUpAtEachCollisionAndOnlyThatRestartsAStoppedOne) {
    GameObject& goal = human({0, 1, 500});
    GameObject& z = zombie({0, 1, 0}, true);
    GameObject& globo = block({20, 1, 0}, "Globo", {1, 2, 1});
    GameObject& wall = block({-20, 1, 0}, "Fixo", {1, 2, 1});
    auto& s = steering(z);
    steps();

    // A static block put against the zombie, then away again, is one collision each time.
    auto bump = [&](GameObject& thing) {
        thing.transform().localPosition = z.transform().position() + Vec3{0.85f, 0, 0};
        steps(2);
        thing.transform().localPosition = Vec3{0, 1, -300};
        steps(2);
    };
    bump(globo);
    bump(globo);
    EXPECT_FLOAT_EQ(s.speed, 2.5f);
    bump(wall);
    EXPECT_FLOAT_EQ(s.speed, 2.5f);

    goal.setTag(GameObject::kUntagged);
    steps();
    EXPECT_EQ(s.speed, 0.0f);
    s.aumentaSpeed(); // with no target, any speed drops to 0 again in the next step
    steps();
    EXPECT_EQ(s.speed, 0.0f);

    goal.setTag("Human");
    steps(10);
    EXPECT_EQ(s.speed, 0.0f) << "a target that reappears does not restart it";
    bump(globo);
    EXPECT_FLOAT_EQ(s.speed, 1.0f);
    s.aumentaSpeed();
    EXPECT_FLOAT_EQ(s.speed, 2.0f);
    const float z0 = z.transform().position().z;
    steps();
    EXPECT_NEAR(z.transform().position().z - z0, 2.0f * kDt, 1e-3f);
}

// The probes, for a zombie at the origin facing +z toward a target far ahead: forward rays
// along x = +7 (first) and x = -7, reach 80; side rays from 4 behind, along +x (first)
// and -x, reach 10.
struct ProbeCase {
    const char* what;
    bool flagBefore;
    std::vector<std::pair<Vec3, std::string>> blocks; // position, tag
    bool flagAfter;
    int rays;
};

class ZombieProbes : public ZombiePursuit, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(ZombieProbes, SetAndClearTheHumanInSight) {
    const ProbeCase& c = GetParam();
    human({0, 1, 400});
    GameObject& z = zombie({0, 1, 0});
    for (const auto& [where, tag] : c.blocks) block(where, tag);
    engine.Tick(0.0f); // Start, no step
    auto& s = steering(z);
    s.isThereAnyThing = c.flagBefore;
    steps();
    EXPECT_EQ(s.isThereAnyThing, c.flagAfter);
    EXPECT_EQ(s.raysCastLastStep(), c.rays);
    EXPECT_EQ(s.hit.collider, nullptr) << "the hit record outlived its step";
}

const Vec3 kRightLine{7, 1, 30};
const Vec3 kLeftLine{-7, 1, 30};
const Vec3 kRightSide{5, 1, -4};
const Vec3 kLeftSide{-5, 1, -4};

INSTANTIATE_TEST_SUITE_P(
    Rules, ZombieProbes,
    ::testing::Values(
        ProbeCase{"nothing anywhere", false, {}, false, 4},
        ProbeCase{"a human on the right line", false, {{kRightLine, "Human"}}, true, 3},
        ProbeCase{"a human on the left line", false, {{kLeftLine, "Human"}}, true, 4},
        ProbeCase{"a wall on the right line hides the left", false, {{kRightLine, "Fixo"}, {kLeftLine, "Human"}}, false, 3},
        ProbeCase{"a zombie on the right line hides the left", false, {{kRightLine, "Zombie"}, {kLeftLine, "Human"}}, false, 3},
        ProbeCase{"a human close ahead", false, {{Vec3{7, 1, 3}, "Human"}}, true, 3},
        ProbeCase{"a human entered at 7.9", false, {{Vec3{7, 1, 8.4f}, "Human"}}, true, 3},
        ProbeCase{"a human entered at 8.1", false, {{Vec3{7, 1, 8.6f}, "Human"}}, true, 3},
        ProbeCase{"a human just within the reach", false, {{Vec3{7, 1, 80.4f}, "Human"}}, true, 3},
        ProbeCase{"a human beyond the reach", false, {{Vec3{7, 1, 81}, "Human"}}, false, 4},
        ProbeCase{"a near wall hides a human behind it", false, {{Vec3{7, 1, 5}, "Fixo"}, {Vec3{7, 1, 40}, "Human"}}, false, 3},
        ProbeCase{"the flag persists", true, {}, true, 4},
        ProbeCase{"scenery on the right clears", true, {{kRightSide, "Fixo"}}, false, 3},
        ProbeCase{"scenery on the left clears", true, {{kLeftSide, "Fixo"}}, false, 4},
        ProbeCase{"scenery beyond 10 does not", true, {{Vec3{11, 1, -4}, "Fixo"}}, true, 4},
        ProbeCase{"a human beside does not clear", true, {{kRightSide, "Human"}}, true, 3},
        ProbeCase{"a van on the right hides scenery on the left", true, {{kRightSide, "Furgao"}, {kLeftSide, "Fixo"}}, true, 3},
        ProbeCase{"seen ahead and scenery beside: cleared", false, {{kRightLine, "Human"}, {kLeftSide, "Fixo"}}, false, 3}),
    [](const ::testing::TestParamInfo<ProbeCase>& param) {
        std::string name;
        for (const char* p = param.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

// The turn when a human is seen carries forward toward right, and the side probes of the
// same step use the turned axes. Made visible with a quarter turn in one step: the right
// side probe then runs backward from 4 to the left of the zombie.
TEST_F(ZombiePursuit, TheTurnOnSeeingAHumanIsClockwiseAndAimsTheSideProbes) {
    human({0, 1, 400});
    GameObject& z = zombie({0, 1, 0});
    block(kRightLine, "Human");
    block({-4, 1, -6}, "Fixo"); // met only by the turned right probe
    engine.Tick(0.0f);
    auto& s = steering(z);
    s.rotationSpeed = 90.0f / kDt;
    steps();
    EXPECT_FALSE(s.isThereAnyThing) << "the turned side probe should have met the scenery";
    EXPECT_TRUE(Facing(z.transform().forward(), Vec3(0, 0, 1)));
}

// A stopped zombie standing on its target, and one whose interpolation has nowhere to
// point, keep their heading: no NaN reaches the transform.
TEST_F(ZombiePursuit, StandingOnItsTargetKeepsTheHeading) {
    GameObject& goal = object("Human", {3, 1, 3}, "Human");
    GameObject& z = zombie({3, 1, 3});
    z.transform().localRotation = eulerDegrees(Vec3{0, 30, 0});
    engine.Tick(0.0f);
    auto& s = steering(z);
    s.speed = 0.0f;
    s.isThereAnyThing = true;
    steps(3);
    EXPECT_TRUE(Finite(z.transform()));
    EXPECT_TRUE(Facing(z.transform().forward(), eulerDegrees(Vec3{0, 30, 0}) * kForward));
    EXPECT_EQ(s.target.get(), &goal);
    EXPECT_EQ(s.direcao, Vec3(0.0f));
}

} // namespace
} // namespace zt::actortest
