/*
 * Tests how two human steering components choose a goal, face it and signal their animators. The
 * goal rules they share run as one parameterised suite, whose helpers hide which component is on
 * the object; the signals that differ are tested separately. Tests steer the outcome by creating
 * tagged objects and removing tags between steps, since the goal is looked up again as the
 * simulation runs. Creation order matters too: the first object made with a tag is the one
 * expected as the goal.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actors/ActorScene.h"
#include "actors/LookAtFollowEspecifico.h"
#include "actors/LookAtFollowHumanAI.h"
#include "platform/media/Animator.h"

namespace zt::actortest {
namespace {

// Selects both the steering component and the controller that goes with it; the two must be
// changed together.
enum class Kind { Triggers, Bools };

// Both human steerings pick their goals the same way; they differ in how they tell the
// animator, and in what LookAtFollowEspecifico does with no van and no human.
class HumanGoals : public ActorScene, public ::testing::WithParamInterface<Kind> {
protected:
    // The animator goes on before the steering because both steerings use it as soon as they are
    // added: one already holds a pointer to it, the other has already set "isWalking", before any
    // step has run.
    GameObject& walker(const Vec3& position, const std::string& name, const std::string& tag = "Human") {
        GameObject& h = object(name, position, tag);
        if (GetParam() == Kind::Triggers) {
            animator(h, "human_triggers");
            h.AddComponent<LookAtFollowHumanAI>();
        } else {
            animator(h, "human_bools");
            h.AddComponent<LookAtFollowEspecifico>();
        }
        return h;
    }
    // Falls through to LookAtFollowEspecifico without a null check, so it may only be given
    // objects made by walker.
    static GameObject* goalOf(GameObject& h) {
        if (auto* ai = h.GetComponent<LookAtFollowHumanAI>()) return ai->alvo.get();
        return h.GetComponent<LookAtFollowEspecifico>()->alvo.get();
    }
    static std::size_t vansSeen(GameObject& h) {
        if (auto* ai = h.GetComponent<LookAtFollowHumanAI>()) return ai->furgoes.size();
        return h.GetComponent<LookAtFollowEspecifico>()->furgoes.size();
    }
    // Accepts the signal in either form, trigger or bool, so the shared tests need not ask which
    // steering is running.
    static bool walking(GameObject& h) {
        Animator& a = *h.GetComponent<Animator>();
        return a.IsTriggerSet("isWalking") || a.GetBool("isWalking");
    }
};

TEST_P(HumanGoals, AllTurnToTheFirstVanThenToTheNextOneWithoutMoving) {
    std::vector<GameObject*> people{&walker({0, 0, 0}, "Ana"), &walker({-20, 0, 10}, "Bia"), &walker({15, 0, -30}, "Caio")};
    // Distance plays no part in the choice: Bia is about 67 m from this van and 20 m from the
    // other, yet must turn to this one.
    GameObject& vanA = object("Furgao", {40, 0, 40}, "Furgao");
    GameObject& vanB = object("Furgao", {-40, 0, 10}, "Furgao"); // nearer to some, still second
    std::vector<Vec3> stood;
    for (GameObject* h : people) stood.push_back(h->transform().position());

    auto allFace = [&](GameObject& goal) {
        for (std::size_t i = 0; i < people.size(); ++i) {
            GameObject& h = *people[i];
            EXPECT_EQ(goalOf(h), &goal) << h.name();
            EXPECT_TRUE(Facing(h.transform().forward(), goal.transform().position() - h.transform().position()));
            EXPECT_EQ(h.transform().position(), stood[i]) << "steering never moves a human";
            EXPECT_TRUE(walking(h));
        }
    };
    steps();
    allFace(vanA);
    // The list holds every tagged van, not just the chosen one, and is rebuilt: it shrinks to 1
    // after the tag is removed, although the object still exists.
    EXPECT_EQ(vansSeen(*people[0]), 2u);
    vanA.setTag(GameObject::kUntagged); // as a struck van does
    steps();
    allFace(vanB);
    EXPECT_EQ(vansSeen(*people[0]), 1u);
}

// With no van left, every human turns to the first human; that one's goal is itself, and
// it keeps its heading (a zero direction) instead of taking NaN.
TEST_P(HumanGoals, WithNoVanAllTurnToTheFirstHumanWhichKeepsItsOwnHeading) {
    GameObject& first = walker({5, 0, 5}, "Ana");
    first.transform().localRotation = eulerDegrees(Vec3{0, 70, 0});
    GameObject& other = walker({-10, 0, 20}, "Bia");
    // Several steps are run so that a heading that drifts a little each time would show.
    steps(3);
    EXPECT_EQ(goalOf(first), &first);
    EXPECT_EQ(goalOf(other), &first);
    EXPECT_TRUE(Finite(first.transform()));
    EXPECT_TRUE(Facing(first.transform().forward(), eulerDegrees(Vec3{0, 70, 0}) * kForward));
    EXPECT_TRUE(Facing(other.transform().forward(), first.transform().position() - other.transform().position()));
    if (auto* e = first.GetComponent<LookAtFollowEspecifico>()) {
        EXPECT_EQ(e->direcao, Vec3(0.0f));
    }
}

INSTANTIATE_TEST_SUITE_P(BothSteerings, HumanGoals, ::testing::Values(Kind::Triggers, Kind::Bools),
                         [](const ::testing::TestParamInfo<Kind>& param) {
                             // gtest allows only letters, digits and underscores in these names,
                             // which the class names satisfy.
                             return std::string(param.param == Kind::Triggers ? "LookAtFollowHumanAI"
                                                                              : "LookAtFollowEspecifico");
                         });

// Kept apart from the parameterised suite because here the two steerings are expected to behave
// differently.
class HumanAnimator : public ActorScene {};

TEST_F(HumanAnimator, TheTriggerSteeringFiresWalkingEveryStepAndIdleWithoutAGoal) {
    GameObject& h = object("Ana", {0, 0, 0}, "Human");
    Animator& a = animator(h, "human_triggers");
    auto& steering = h.AddComponent<LookAtFollowHumanAI>();
    EXPECT_EQ(steering.myAnimator.get(), &a);
    object("Ponto1", {0, 0, 30}, "Ponto1"); // no fall-back for this one
    for (int i = 0; i < 3; ++i) {
        steps();
        EXPECT_TRUE(a.IsTriggerSet("isWalking")) << "step " << i;
        // Cleared by hand so that the next pass finds it set only if the steering fired it again.
        // The last reset also matters after the loop, where the trigger must still be clear once
        // the goal is gone.
        a.ResetTrigger("isWalking");
    }
    EXPECT_FALSE(a.IsTriggerSet("isIdle"));
    // Ana was her own goal, being the only tagged human, and there is no van, so removing her tag
    // leaves nothing to follow.
    h.setTag(GameObject::kUntagged);
    steps();
    EXPECT_EQ(steering.alvo.get(), nullptr);
    EXPECT_TRUE(a.IsTriggerSet("isIdle"));
    EXPECT_FALSE(a.IsTriggerSet("isWalking"));
}

// The last human, untagged by its death: the bool steering walks to the first "Ponto1";
// with none it stands idle, and "isIdle" is never set back to false.
TEST_F(HumanAnimator, TheBoolSteeringFallsBackToPonto1AndThenStandsIdleForGood) {
    GameObject& h = object("Ana", {0, 0, 0}, "Human");
    Animator& a = animator(h, "human_bools");
    auto& steering = h.AddComponent<LookAtFollowEspecifico>();
    EXPECT_TRUE(a.GetBool("isWalking")) << "set on creation";
    GameObject& ponto = object("Ponto1", {-30, 0, 30}, "Ponto1");
    h.setTag(GameObject::kUntagged);
    steps();
    EXPECT_EQ(steering.alvo.get(), &ponto);
    // Ana stands at the origin, so the point's position is also the direction from her to it; the
    // next check uses the same shortcut, and shows that direcao is not normalized.
    EXPECT_TRUE(Facing(h.transform().forward(), ponto.transform().position()));
    EXPECT_EQ(steering.direcao, ponto.transform().position());
    EXPECT_TRUE(a.GetBool("isWalking"));

    ponto.setTag(GameObject::kUntagged);
    steps();
    EXPECT_EQ(steering.alvo.get(), nullptr);
    EXPECT_FALSE(a.GetBool("isWalking"));
    EXPECT_TRUE(a.GetBool("isIdle"));

    // A van created after the human has gone idle is still picked up at the next step, so walking
    // resumes while the idle flag stays set beside it.
    object("Furgao", {10, 0, 0}, "Furgao");
    steps();
    EXPECT_TRUE(a.GetBool("isWalking"));
    EXPECT_TRUE(a.GetBool("isIdle"));
}

} // namespace
} // namespace zt::actortest
