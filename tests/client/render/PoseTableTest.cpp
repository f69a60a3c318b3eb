#include "client/render/PoseTable.h"

#include <cmath>
#include <memory>
#include <string>

#include <glm/gtc/matrix_access.hpp>
#include <gtest/gtest.h>

#include "client/render/WorldFrame.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/media/Animator.h"
#include "platform/media/AnimatorControllers.h"

namespace zt {
namespace {

// The zombie model's joints, as the content generator lays them out.
PoseRig zombieRig() {
    PoseRig rig;
    rig.setPivot(ModelPart::Body, {0, 0.93f, 0});
    rig.setPivot(ModelPart::Head, {0, 1.66f, 0});
    rig.setPivot(ModelPart::LeftArm, {-0.31f, 1.54f, 0});
    rig.setPivot(ModelPart::RightArm, {0.31f, 1.54f, 0});
    rig.setPivot(ModelPart::LeftLeg, {-0.12f, 0.93f, 0});
    rig.setPivot(ModelPart::RightLeg, {0.12f, 0.93f, 0});
    return rig;
}

glm::vec3 at(const std::array<glm::mat4, kModelPartCount>& m, ModelPart part, const glm::vec3& rest) {
    return glm::vec3(m[static_cast<std::size_t>(part)] * glm::vec4(rest, 1.0f));
}

bool finite(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r])) return false;
    return true;
}

const glm::vec3 kHeadCentre(0, 1.85f, 0);

TEST(PoseTableTest, EveryPoseIsFiniteAndRigidAtEveryPhase) {
    const PoseRig rig = zombieRig();
    for (const std::string& name : PoseTable::names()) {
        SCOPED_TRACE(name);
        for (float phase : {0.0f, 0.13f, 0.5f, 0.77f, 1.0f, 3.4f, -1.0f, NAN, INFINITY}) {
            const auto m = rig.matrices(PoseTable::evaluate(name, phase, phase * 2.0f));
            for (std::size_t p = 0; p < kModelPartCount; ++p) {
                ASSERT_TRUE(finite(m[p])) << "part " << p << " phase " << phase;
                // Parts turn and move; they never stretch.
                for (int axis = 0; axis < 3; ++axis) {
                    EXPECT_NEAR(glm::length(glm::vec3(glm::column(m[p], axis))), 1.0f, 1e-4f);
                }
            }
        }
    }
}

TEST(PoseTableTest, AnUnknownPoseIsTheRestPose) {
    const auto m = zombieRig().matrices(PoseTable::evaluate("gun_reload", 0.5f, 1.0f));
    for (const glm::mat4& part : m) EXPECT_EQ(part, glm::mat4(1.0f));
    EXPECT_FALSE(PoseTable::knows("gun_reload"));
}

// The head shot must look like one: while a zombie idles or walks, the middle of its drawn
// head stays well inside the head collider (a sphere of radius 0.18 at the rest head's
// centre); a flinch or a swing may take it nearer the edge for a moment.
TEST(PoseTableTest, AStandingZombiesHeadStaysWhereItsHeadColliderIs) {
    const PoseRig rig = zombieRig();
    struct Case {
        const char* pose;
        float tolerance;
    };
    const Case cases[] = {{"zombie_idle", 0.1f}, {"zombie_walk", 0.1f}, {"zombie_run", 0.12f},
                          {"zombie_hit", 0.18f}, {"zombie_attack", 0.2f}};
    for (const Case& c : cases) {
        for (float phase = 0.0f; phase <= 1.0f; phase += 0.05f) {
            const auto m = rig.matrices(PoseTable::evaluate(c.pose, phase, phase * 3.0f));
            EXPECT_LT(glm::distance(at(m, ModelPart::Head, kHeadCentre), kHeadCentre), c.tolerance)
                << c.pose << " at " << phase;
        }
    }
}

TEST(PoseTableTest, ZombiesShambleWithTheirArmsForward) {
    const PoseRig rig = zombieRig();
    const glm::vec3 leftHand(-0.31f, 0.87f, 0), rightHand(0.31f, 0.87f, 0);
    for (float phase = 0.0f; phase < 1.0f; phase += 0.1f) {
        const auto m = rig.matrices(PoseTable::evaluate("zombie_walk", phase, 0.0f));
        for (auto [part, hand] : {std::pair{ModelPart::LeftArm, leftHand}, std::pair{ModelPart::RightArm, rightHand}}) {
            const glm::vec3 h = at(m, part, hand);
            EXPECT_GT(h.z, 0.55f) << phase; // reaching ahead
            EXPECT_GT(h.y, 1.3f) << phase;  // about shoulder high
        }
    }
    // The legs swing in turn: half a step later the other leg is ahead.
    const glm::vec3 foot(-0.12f, 0.0f, 0.0f);
    const float early = at(rig.matrices(PoseTable::evaluate("zombie_walk", 0.25f, 0)), ModelPart::LeftLeg, foot).z;
    const float late = at(rig.matrices(PoseTable::evaluate("zombie_walk", 0.75f, 0)), ModelPart::LeftLeg, foot).z;
    EXPECT_GT(early, 0.2f);
    EXPECT_LT(late, -0.2f);
}

TEST(PoseTableTest, TheDeathFallEndsLyingOnTheGroundNotInIt) {
    const PoseRig rig = zombieRig();
    // The back of the head, shoulders and hips, the toes: the model's outline.
    const std::pair<ModelPart, glm::vec3> outline[] = {
        {ModelPart::Head, {0, 2.0f, -0.15f}},  {ModelPart::Head, {0, 1.69f, 0.15f}}, {ModelPart::Body, {0, 1.55f, -0.135f}},
        {ModelPart::Body, {0, 1.0f, -0.135f}}, {ModelPart::LeftLeg, {-0.12f, 0, 0.2f}}, {ModelPart::RightLeg, {0.12f, 0, -0.11f}},
    };
    for (const char* pose : {"zombie_dead", "human_dead"}) {
        SCOPED_TRACE(pose);
        const auto start = rig.matrices(PoseTable::evaluate(pose, 0.0f, 0.0f));
        EXPECT_GT(at(start, ModelPart::Head, kHeadCentre).y, 1.7f);
        for (float phase = 0.0f; phase <= 1.0f; phase += 0.05f) {
            const auto m = rig.matrices(PoseTable::evaluate(pose, phase, phase * 1.5f));
            for (const auto& [part, point] : outline) EXPECT_GT(at(m, part, point).y, -0.06f) << phase;
        }
        // From the state's end on (a finished state holds its phase at 1) it lies flat.
        const auto end = rig.matrices(PoseTable::evaluate(pose, 1.0f, 9.0f));
        EXPECT_LT(at(end, ModelPart::Head, kHeadCentre).y, 0.45f);
        EXPECT_LT(at(end, ModelPart::Body, {0, 1.3f, 0}).y, 0.4f);
        const glm::vec3 up = glm::vec3(end[static_cast<std::size_t>(ModelPart::Root)] * glm::vec4(0, 1, 0, 0));
        EXPECT_LT(std::abs(up.y), 0.05f); // its body axis lies level
    }
}

// Animators as the game runs them: the shipped zombie controller, driven by its trigger.
class AnimatorPoseTest : public ::testing::Test {
protected:
    AnimatorPoseTest() {
        engine.addModule(std::make_unique<AnimatorControllers>(engine, ZEDTOWN_SOURCE_DATA_DIR));
        GameObject& z = engine.CreateObject("Zumbi1");
        animator = &z.AddComponent<Animator>();
        animator->controller = "zombie";
        engine.Tick(1.0f / 60);
    }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) engine.Tick(1.0f / 60);
    }
    std::array<glm::mat4, kModelPartCount> posed() const { return zombieRig().matrices(WorldFrame::poseOf(*animator)); }

    Engine engine;
    Animator* animator = nullptr;
};

TEST_F(AnimatorPoseTest, ADisabledAnimatorHoldsTheBodyInItsPose) {
    animator->SetTrigger("isWalking");
    run(0.4f);
    ASSERT_EQ(animator->pose(), "zombie_walk");
    const auto walking = posed();
    run(0.3f);
    EXPECT_NE(posed(), walking); // a walk moves

    // A body kill stops the animator: the corpse keeps the pose it had.
    animator->enabled = false;
    const auto held = posed();
    run(1.0f);
    EXPECT_EQ(posed(), held);

    animator->enabled = true;
    run(0.3f);
    EXPECT_NE(posed(), held);
}

TEST_F(AnimatorPoseTest, ACrowdDoesNotWalkInStep) {
    GameObject& other = engine.CreateObject("Zumbi2");
    Animator& second = other.AddComponent<Animator>();
    second.controller = "zombie";
    engine.Tick(1.0f / 60);
    animator->SetTrigger("isWalking");
    second.SetTrigger("isWalking");
    run(0.5f);
    ASSERT_FLOAT_EQ(animator->posePhase(), second.posePhase());
    EXPECT_NE(WorldFrame::stagger(animator->gameObject()), WorldFrame::stagger(other));
    EXPECT_NE(zombieRig().matrices(WorldFrame::poseOf(second)), posed());
}

} // namespace
} // namespace zt
