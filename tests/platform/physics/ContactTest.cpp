/*
 * Steps a small physics scene and checks which objects are told of a contact, in what order and
 * with what details. Objects made by the fixture carry a logging component that appends to one
 * shared list, and taking the list empties it, so each check sees what happened since the previous
 * one. Exact order matters in these lists: the side told first can change what the other side
 * hears. Tests move objects by writing their transforms and then stepping, since contacts are
 * reported during a step.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ContactLog.h"
#include "PhysicsScene.h"

namespace zt::physicstest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Contacts : public ::testing::Test {
protected:
    PhysicsScene s;
    std::vector<std::string> log;

    // The logger keeps a pointer to the fixture's list, so all logged objects write into the same
    // one in the order they are told.
    GameObject& logged(const std::string& name, const Vec3& position, GameObject* parent = nullptr) {
        GameObject& o = s.object(name, position, parent);
        o.AddComponent<ContactLog>(log);
        return o;
    }
    // Swapping with an empty list hands over the lines and clears the log in place, leaving the
    // loggers' pointers valid.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
};

TEST_F(Contacts, ATriggerEnterIsToldToBothSidesOncePerBeginAndAgainAfterTheyPart) {
    GameObject& waypoint = logged("Waypoint", {0, 0, 0});
    s.box(waypoint, {2, 2, 2}, true);
    GameObject& van = logged("Van", {10, 0, 0});
    s.body(van, true);
    s.box(van, {1, 1, 1});
    s.steps(3);
    ASSERT_THAT(take(), IsEmpty());

    van.transform().localPosition = {0.5f, 0, 0};
    s.steps(1);
    EXPECT_THAT(take(), ElementsAre("Waypoint.trigger(Van)", "Van.trigger(Waypoint)"));

    // The overlap lasts through these steps, and staying inside must not be reported again.
    s.steps(20);
    EXPECT_THAT(take(), IsEmpty());

    van.transform().localPosition = {10, 0, 0};
    // Stepping while the van is away lets the pair end; without it the two moves would look like
    // one move inside the trigger.
    s.steps(2);
    van.transform().localPosition = {-0.5f, 0, 0};
    s.steps(2);
    EXPECT_THAT(take(), ElementsAre("Waypoint.trigger(Van)", "Van.trigger(Waypoint)"));
}

TEST_F(Contacts, ACollisionEnterIsToldToBothBodiesOnceWithTheOtherSideInTheRecord) {
    GameObject& ground = logged("Ground", {0, -0.5f, 0});
    BoxCollider& floor = s.box(ground, {20, 1, 20});
    GameObject& ball = logged("Ball", {0, 2, 0});
    Rigidbody& rb = s.body(ball);
    SphereCollider& skin = s.sphere(ball, 0.5f);

    // Stops at the first report, with a limit so that a missing contact fails the check below
    // instead of looping forever.
    for (int i = 0; i < 100 && log.empty(); ++i) s.steps(1);
    ASSERT_THAT(take(), ElementsAre("Ground.collision(Ball)", "Ball.collision(Ground)"));

    const Collision& onBall = ball.GetComponent<ContactLog>()->lastCollision;
    EXPECT_EQ(onBall.collider, &floor);
    // The ground has no body, so the record has a null rigidbody and names the collider's own
    // object instead.
    EXPECT_EQ(onBall.rigidbody, nullptr);
    EXPECT_EQ(onBall.gameObject, &ground);
    EXPECT_EQ(onBall.thisCollider, &skin);
    // The normal points towards the receiver: up for the ball, down for the ground. The relative
    // velocity is the other side's minus the receiver's, so 0 - (-5.42) gives +5.42 here and the
    // opposite sign in the ground's record.
    EXPECT_NEAR(onBall.normal.y, 1.0f, 1.0e-3f);
    EXPECT_NEAR(onBall.relativeVelocity.y, 5.42f, 0.2f); // the speed of a 1.5 m fall: the ground comes up at it
    EXPECT_NEAR(onBall.point.y, 0.0f, 0.05f);

    const Collision& onGround = ground.GetComponent<ContactLog>()->lastCollision;
    EXPECT_EQ(onGround.collider, &skin);
    EXPECT_EQ(onGround.rigidbody, &rb);
    EXPECT_EQ(onGround.gameObject, &ball);
    EXPECT_NEAR(onGround.normal.y, -1.0f, 1.0e-3f);
    EXPECT_NEAR(onGround.relativeVelocity.y, -5.42f, 0.2f);

    s.steps(200); // resting, then asleep
    EXPECT_THAT(take(), IsEmpty());

    // Lifting the resting ball by its transform must both end the old contact and set it falling
    // again, or no second report would come.
    ball.transform().localPosition = {0, 3, 0};
    for (int i = 0; i < 100 && log.empty(); ++i) s.steps(1);
    EXPECT_THAT(take(), ElementsAre("Ground.collision(Ball)", "Ball.collision(Ground)"));
}

enum class Kind { Static, Kinematic, Dynamic };

struct PairCase {
    const char* label;
    Kind first;
    bool firstTrigger;
    Kind second;
    bool secondTrigger;
    std::vector<std::string> expected;
};

class PairRules : public Contacts, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairRules, DecideWhoIsTold) {
    const PairCase& c = GetParam();
    // Gravity is off for whatever has a body, so the outcome rests on the starting overlap and the
    // kinds alone.
    auto make = [&](const std::string& name, Kind kind, bool trigger, float x) {
        GameObject& o = logged(name, {x, 0, 0});
        if (kind != Kind::Static) {
            Rigidbody& rb = s.body(o, kind == Kind::Kinematic);
            rb.useGravity = false;
        }
        s.box(o, {1, 1, 1}, trigger);
    };
    make("A", c.first, c.firstTrigger, 0.0f);
    make("B", c.second, c.secondTrigger, 0.8f); // overlapping by 0.2 from the start
    s.steps(3);
    EXPECT_EQ(take(), c.expected);
}

// A is created first, and in both lists it is also told first.
const std::vector<std::string> kTold = {"A.trigger(B)", "B.trigger(A)"};
const std::vector<std::string> kHit = {"A.collision(B)", "B.collision(A)"};

// In these cases two solids collide when at least one is dynamic, while a trigger pair needs just
// one side with a body, kinematic or not. Two static objects stay silent even if one is a trigger.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PairRules,
    ::testing::Values(PairCase{"StaticAndKinematicDoNotCollide", Kind::Static, false, Kind::Kinematic, false, {}},
                      PairCase{"TwoKinematicsDoNotCollide", Kind::Kinematic, false, Kind::Kinematic, false, {}},
                      PairCase{"StaticTriggerAndStaticSolidStaySilent", Kind::Static, true, Kind::Static, false, {}},
                      PairCase{"StaticTriggerAndKinematicSolid", Kind::Static, true, Kind::Kinematic, false, kTold},
                      PairCase{"KinematicTriggerAndStaticSolid", Kind::Kinematic, true, Kind::Static, false, kTold},
                      PairCase{"StaticTriggerAndDynamicSolid", Kind::Static, true, Kind::Dynamic, false, kTold},
                      PairCase{"TwoKinematicTriggers", Kind::Kinematic, true, Kind::Kinematic, true, kTold},
                      PairCase{"DynamicAndStatic", Kind::Dynamic, false, Kind::Static, false, kHit},
                      PairCase{"DynamicAndKinematic", Kind::Dynamic, false, Kind::Kinematic, false, kHit},
                      PairCase{"TwoDynamics", Kind::Dynamic, false, Kind::Dynamic, false, kHit}),
    [](const ::testing::TestParamInfo<PairCase>& c) { return std::string(c.param.label); });

TEST_F(Contacts, ATriggerOnAChildIsToldToItsObjectAndToItsBodysObject) {
    GameObject& human = logged("Human", {5, 0.9f, 0});
    s.capsule(human, 0.4f, 1.8f);
    GameObject& zombie = logged("Zombie", {0, 0.9f, 0});
    s.body(zombie, true);
    s.capsule(zombie, 0.4f, 1.8f);
    GameObject& reach = logged("Reach", {0, 0, 0.6f}, &zombie);
    s.sphere(reach, 0.5f, true);
    s.steps(1);
    ASSERT_THAT(take(), IsEmpty());

    // The reach is now centred at z = -0.6, 0.6 from the human's axis and inside the summed radii
    // of 0.9. The capsules are 1.2 apart and would need to be within 0.8.
    zombie.transform().localPosition = {5, 0.9f, -1.2f}; // the reach overlaps the human, the capsules do not
    s.steps(1);

    // The human hears once, from the object holding the trigger. The zombie has no collider in
    // this pair but is told as well, because the trigger belongs to its body.
    EXPECT_THAT(take(), ElementsAre("Human.trigger(Reach)", "Reach.trigger(Human)", "Zombie.trigger(Human)"));
}

TEST_F(Contacts, ACollisionOnAChildColliderIsToldToTheBodysObjectAndNamesTheBody) {
    GameObject& zombie = logged("Zombie", {0, 0, 0});
    Rigidbody& rb = s.body(zombie, true);
    GameObject& head = logged("Head", {0, 2, 0}, &zombie);
    SphereCollider& skull = s.sphere(head, 0.3f);
    GameObject& globe = logged("Globe", {0, 3, 0});
    s.body(globe).useGravity = true;
    s.sphere(globe, 0.5f);

    for (int i = 0; i < 100 && log.empty(); ++i) s.steps(1);

    // The head has a logger too but gets no line: a collision goes to the body's object, whereas a
    // trigger also reaches the child.
    EXPECT_THAT(take(), ElementsAre("Zombie.collision(Globe)", "Globe.collision(Zombie)"));
    const Collision& onGlobe = globe.GetComponent<ContactLog>()->lastCollision;
    // The collider field still names the exact child that was hit, while the body and object
    // fields name the parent.
    EXPECT_EQ(onGlobe.collider, &skull);
    EXPECT_EQ(onGlobe.rigidbody, &rb);
    EXPECT_EQ(onGlobe.gameObject, &zombie);
}

TEST_F(Contacts, ATriggerRidingAFallingBodyMovesWithIt) {
    GameObject& ground = logged("Ground", {0, -0.5f, 0});
    s.box(ground, {20, 1, 20});
    GameObject& ball = logged("Ball", {0, 5, 0});
    s.body(ball);
    s.sphere(ball, 0.5f);
    // The sensor surrounds the ball's own collider from the start, yet that pair is not logged:
    // colliders of one body do not report each other. Nothing moves the sensor by hand, so it has
    // to follow the falling body to reach the ground.
    s.sphere(logged("Sensor", {0, 0, 0}, &ball), 1.5f, true);

    s.steps(100);

    // The sensor reaches the ground first; the ball's own skin touches it later.
    EXPECT_THAT(take(), ElementsAre("Ground.trigger(Sensor)", "Sensor.trigger(Ground)", "Ball.trigger(Ground)",
                                    "Ground.collision(Ball)", "Ball.collision(Ground)"));
}

TEST_F(Contacts, BeginsOfOneStepAreToldInTheCreationOrderOfThePairs) {
    // Triggers made after the movers, movers in a scrambled place order.
    GameObject& m2 = logged("M2", {20, 0, 0});
    GameObject& m0 = logged("M0", {20, 0, 5});
    GameObject& m1 = logged("M1", {20, 0, 10});
    // Bodies and boxes are made in the order M2, M0, M1, and the reports follow it. The names, the
    // x positions and the order of the moves below would each give a different sequence.
    for (GameObject* m : {&m2, &m0, &m1}) {
        s.body(*m, true);
        s.box(*m, {1, 1, 1});
    }
    // The triggers stand at x = 0, 4 and 8, far enough apart that each mover meets just one.
    for (int i = 0; i < 3; ++i) s.box(logged("T" + std::to_string(i), {static_cast<float>(i) * 4.0f, 0, 0}), {1, 1, 1}, true);
    s.steps(1);
    ASSERT_THAT(take(), IsEmpty());

    m0.transform().localPosition = {0, 0, 0};
    m1.transform().localPosition = {4, 0, 0};
    m2.transform().localPosition = {8, 0, 0};
    s.steps(1);

    EXPECT_THAT(take(), ElementsAre("M2.trigger(T2)", "T2.trigger(M2)", "M0.trigger(T0)", "T0.trigger(M0)",
                                    "M1.trigger(T1)", "T1.trigger(M1)"));
}

TEST_F(Contacts, AHandlerThatDestroysTheOtherSideKeepsItFromBeingTold) {
    GameObject& human = logged("Human", {0, 0, 0});
    s.box(human, {1, 1, 1}, true);
    GameObject& zombie = logged("Zombie", {10, 0, 0});
    s.body(zombie, true);
    s.box(zombie, {1, 1, 1});
    // The human was made first and is told first, so the zombie is already marked for destruction
    // when its own turn comes.
    human.GetComponent<ContactLog>()->onContact = [&](ContactLog& self) { self.engine().Destroy(zombie); };

    zombie.transform().localPosition = {0, 0, 0};
    s.steps(3);

    EXPECT_THAT(take(), ElementsAre("Human.trigger(Zombie)"));
    EXPECT_FALSE(s.world.Raycast({0, 0, -5}, {0, 0, 1}, 10.0f).has_value()); // the trigger is passed, the zombie gone
}

TEST_F(Contacts, AHandlerThatDestroysItsOwnObjectIsNotReportedToTheOtherSide) {
    GameObject& mine = logged("Mine", {0, 0, 0});
    s.box(mine, {1, 1, 1}, true);
    // The side told first removes itself here, and the other side must not then be handed a
    // collider of a destroyed object.
    mine.GetComponent<ContactLog>()->onContact = [](ContactLog& self) { self.engine().Destroy(self.gameObject()); };
    GameObject& other = logged("Other", {0, 0, 0.5f});
    s.body(other, true);
    s.box(other, {1, 1, 1});
    // And in the same step, a second pair, whose first side makes a new collider in its handler.
    GameObject& spawner = logged("Spawner", {30, 0, 0});
    s.box(spawner, {1, 1, 1}, true);
    // The new box overlaps the spawner and the walker but adds no lines: static against a static
    // trigger is silent, and so is static against a kinematic solid. Creating it during delivery
    // must not stop the walker from being told.
    spawner.GetComponent<ContactLog>()->onContact = [this](ContactLog&) {
        s.box(s.object("Spawned", {30, 0, 0}), {1, 1, 1});
    };
    GameObject& walker = logged("Walker", {30, 0, 0.5f});
    s.body(walker, true);
    s.box(walker, {1, 1, 1});

    s.steps(3);

    EXPECT_THAT(take(), ElementsAre("Mine.trigger(Other)", "Spawner.trigger(Walker)", "Walker.trigger(Spawner)"));
}

TEST_F(Contacts, AnObjectDestroyedWhileTouchingLeavesQuietly) {
    GameObject& ground = logged("Ground", {0, -0.5f, 0});
    s.box(ground, {20, 1, 20});
    // At 0.5 with a radius of 0.5 the ball starts just touching the ground, so the contact begins
    // within a few steps.
    GameObject& ball = logged("Ball", {0, 0.5f, 0});
    s.body(ball);
    s.sphere(ball, 0.5f);
    s.steps(5);
    ASSERT_THAT(take(), ElementsAre("Ground.collision(Ball)", "Ball.collision(Ground)"));

    s.engine.Destroy(ball);
    s.steps(5);
    EXPECT_THAT(take(), IsEmpty());
    EXPECT_EQ(s.world.activeBodyCount(), 0u);
}

TEST_F(Contacts, ADeactivatedColliderTakesNoPartAndBeginsAgainWhenReactivatedInPlace) {
    GameObject& station = logged("Station", {0, 0, 0});
    s.box(station, {4, 4, 4}, true);
    GameObject& train = logged("Train", {0, 0, 0});
    s.body(train, true);
    s.box(train, {1, 1, 1});
    s.steps(2);
    ASSERT_THAT(take(), ElementsAre("Station.trigger(Train)", "Train.trigger(Station)"));

    // Deactivating ends the pair, so reactivation counts as a fresh begin although neither object
    // has moved.
    train.SetActive(false);
    s.steps(3);
    EXPECT_THAT(take(), IsEmpty());
    train.SetActive(true);
    s.steps(2);
    EXPECT_THAT(take(), ElementsAre("Station.trigger(Train)", "Train.trigger(Station)"));
}

TEST_F(Contacts, DisabledHandlersAreNotCalled) {
    GameObject& waypoint = logged("Waypoint", {0, 0, 0});
    s.box(waypoint, {2, 2, 2}, true);
    // This switches off the logger and not the collider, so the overlap still happens and the van
    // is told as usual.
    waypoint.GetComponent<ContactLog>()->enabled = false;
    GameObject& van = logged("Van", {0, 0, 0});
    s.body(van, true);
    s.box(van, {1, 1, 1});
    s.steps(2);
    EXPECT_THAT(take(), ElementsAre("Van.trigger(Waypoint)"));
}

} // namespace
} // namespace zt::physicstest
