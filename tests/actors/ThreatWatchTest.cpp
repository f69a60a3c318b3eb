/*
 * Checks what ThreatWatch holds in its threats list after a frame: a human with an active zombie
 * within 5 m, or a struck van until its wreck goes. Each test places tagged objects, runs frames
 * so that the watch looks at the scene, then reads the list. The fixture's one GameManager and one
 * ThreatWatch serve a whole test, so objects left standing count again in its next frame.
 */
#include <string>

#include <gtest/gtest.h>

#include "actors/ActorScene.h"
#include "actors/LookAtFollowFurgao.h"
#include "actors/ThreatWatch.h"
#include "flow/GameManager.h"
#include "platform/core/GameObject.h"

namespace zt::actortest {
namespace {

// The level's watch with a game state in play; humans and zombies are bare tagged objects.
class ThreatWatchScene : public ActorScene {
protected:
    ThreatWatchScene()
        : game(object("GameManager", {0, 0, 0}).AddComponent<GameManager>()),
          watch(object("ThreatWatch", {0, 0, 0}).AddComponent<ThreatWatch>()) {
        // Set before a frame runs: with jogoComecou false the list stays empty even with a zombie
        // beside a human.
        game.jogoComecou = true;
    }

    // Has no collider, agent or sound: the test strikes it by calling TakeDamage directly.
    GameObject& van(const Vec3& at) {
        GameObject& v = object("Furgao", at, "Furgao");
        v.AddComponent<LookAtFollowFurgao>();
        return v;
    }

    GameManager& game;
    ThreatWatch& watch;
};

TEST_F(ThreatWatchScene, AHumanIsUnderAttackWithAZombieWithinFiveMetres) {
    struct Case {
        const char* what;
        Vec3 zombie;
        bool attacked;
    };
    // Offsets from the human: {2, 2, 1} lies sqrt(4 + 4 + 1) = 3 m away, and the row at exactly 5
    // m shows that the limit itself counts.
    const Case cases[] = {
        {"no zombie near", {0, 0, 40}, false},
        {"at 5.1 m", {5.1f, 0, 0}, false},
        {"at exactly 5 m", {0, 0, 5}, true},
        {"at 3 m, above and aside", {2, 2, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& h = object("Pessoa1", {10, 0, 10}, "Human");
        GameObject& z = object("Zumbi1", Vec3{10, 0, 10} + c.zombie, "Zombie");
        frames(1);
        ASSERT_EQ(watch.threats.size(), c.attacked ? 1u : 0u);
        if (c.attacked) {
            EXPECT_EQ(watch.threats[0].kind, Threat::Kind::HumanAttacked);
            EXPECT_EQ(watch.threats[0].object, &h);
            EXPECT_FLOAT_EQ(watch.threats[0].point.y, ThreatWatch::kHumanChest);
        }
        // Both go before the next row, or the pair at 5 m would still be counted there.
        engine.Destroy(h);
        engine.Destroy(z);
        frames(1);
    }
}

TEST_F(ThreatWatchScene, TheDeadTheHeldBackAndTheDecidedLevelThreatenNoOne) {
    GameObject& h = object("Pessoa1", {0, 0, 0}, "Human");
    GameObject& z = object("Zumbi1", {1, 0, 0}, "Zombie");
    frames(1);
    EXPECT_EQ(watch.threats.size(), 1u);
    z.SetActive(false);
    frames(1);
    EXPECT_TRUE(watch.threats.empty()) << "an inactive zombie";
    // Each change is undone before the next, so every empty list has a single cause.
    z.SetActive(true);
    h.setTag(GameObject::kUntagged); // dead
    frames(1);
    EXPECT_TRUE(watch.threats.empty()) << "a dead human";
    h.setTag("Human");
    game.jogoComecou = false;
    frames(1);
    EXPECT_TRUE(watch.threats.empty()) << "the level is decided";
}

// A struck van is untagged at once but stands as a wreck for a few seconds: it is shown
// until it is removed. A van still driving is no threat.
TEST_F(ThreatWatchScene, AStruckVanIsAThreatUntilItsWreckIsRemoved) {
    GameObject& driving = van({20, 0, 0});
    GameObject& struck = van({-20, 0, 0});
    object("Pessoa1", {0, 0, 0}, "Human");
    frames(1);
    EXPECT_TRUE(watch.threats.empty());
    struck.GetComponent<LookAtFollowFurgao>()->TakeDamage();
    ASSERT_EQ(struck.tag(), GameObject::kUntagged);
    frames(1);
    ASSERT_EQ(watch.threats.size(), 1u);
    EXPECT_EQ(watch.threats[0].kind, Threat::Kind::VanStruck);
    EXPECT_EQ(watch.threats[0].object, &struck);
    EXPECT_FLOAT_EQ(watch.threats[0].point.x, -20.0f);
    EXPECT_FLOAT_EQ(watch.threats[0].point.y, ThreatWatch::kVanMiddle);
    // At 60 frames a second this is 4 s, longer than the wreck stands.
    frames(60 * 4);
    EXPECT_TRUE(watch.threats.empty()) << "the wreck is gone";
    EXPECT_FALSE(driving.isDestroyed());
}

} // namespace
} // namespace zt::actortest
