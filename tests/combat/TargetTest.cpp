/*
 * Exercises Target through damage, shots, blasts and touch, and follows the consequences into the
 * score, the saved gold and the state of the level. A test builds its scene with the fixture's
 * helpers, runs a frame or more so that the new components start, and then either calls TakeDamage
 * itself or aims the camera and fires a Gun. The score keeper and game manager are shared state: a
 * kill changes their counts, and the score keeper's check may then end the level. Loops that need
 * new starting counts therefore destroy both between cases. BarrelTest adds the on-screen labels a
 * blast refreshes, and ContactTest moves bodies together in small steps.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "combat/Barril.h"
#include "combat/CombatFixture.h"
#include "combat/Gun.h"
#include "combat/Target.h"
#include "flow/GameManager.h"
#include "flow/OndeEstou.h"
#include "flow/ScoreManager.h"
#include "flow/UIManager.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ClipBank.h"
#include "platform/media/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace zt::combattest {
namespace {

using ::testing::ElementsAre;

class TargetTest : public CombatFixture {};

TEST_F(TargetTest, AHitLowersHealthShowsTheBarAndKillsByItsTag) {
    struct Case {
        const char* tipo;
        float amount;
        bool dies;
        float healthAfter;
        float bar;
        bool animatorRuns;
    };
    // With 100 health, 30 damage leaves 70 and a bar of 0.7, while 150 ends at 0 and not -50. The
    // head row shows the order inside a hit: the bar is filled from 100 - 10, giving 0.9, and only
    // then does the head tag set health to 0. Damage under the van's tag kills nothing, so 500
    // runs down to -400 while the bar stops at 0.
    const Case cases[] = {
        {"Zombie", 30, false, 70, 0.7f, true},    {"Zombie", 100, true, 0, 0.0f, false},
        {"Zombie", 150, true, 0, 0.0f, false},    {"ZombieHead", 10, true, 0, 0.9f, true},
        {"Furgao", 500, false, -400, 0.0f, true}, {"Untagged", 30, false, 70, 0.7f, true},
    };
    // Ten zombies are more than the three kills in the table can use up, so the level is not
    // decided partway through the cases.
    scoreKeeper(10, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(c.amount));
        ZombieParts z = zombie({0, 0, 10});
        frames(1);
        // The tag passed in, not the body's own tag, selects the rule; the body is tagged Zombie
        // in all six cases.
        z.target->TakeDamage(c.amount, c.tipo);
        EXPECT_TRUE(z.target->gameCanvas->enabled != c.dies) << "shown at the hit, hidden at death";
        EXPECT_TRUE(z.animator->IsTriggerSet("LevouTiro"));
        EXPECT_EQ(z.target->vivo, !c.dies);
        EXPECT_EQ(z.target->health, c.healthAfter);
        EXPECT_FLOAT_EQ(z.target->healthBar->fillAmount(), c.bar);
        EXPECT_EQ(z.animator->enabled, c.animatorRuns);
        EXPECT_EQ(z.body->tag(), c.dies ? "Untagged" : "Zombie");
        EXPECT_EQ(app->vibrationsAsked(), 0u) << "only a human's death shakes the device";
        engine.Destroy(*z.body);
    }
}

// A head shot kills at once and leaves the animator running; a body kill stops it. Either
// way the head goes untagged with the body, so shooting the corpse's head pays nothing.
TEST_F(TargetTest, AHeadShotAndABodyKillBothPayOnceAndDifferInTheAnimator) {
    struct Case {
        const char* weaponKey;
        bool atHead;
        std::vector<std::string> sounds;
        bool animatorRuns;
    };
    const Case cases[] = {
        {"Pistol", true, {"head_shot", "zombie_scream"}, true},
        {"L96_Sniper_Rifle", false, {"zombie_scream"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weaponKey);
        // The recorder outlives a case, so without this the second case would also see the first
        // one's head_shot and scream.
        recorder->clear();
        // Five zombies and 12 gold: one kill gives 4 and 13, far enough from the last zombie that
        // no bonus blurs the sum.
        scoreKeeper(5, 5, 12);
        Gun& gun = weapon(c.weaponKey);
        ZombieParts z = zombie({0, 0, 10});
        frames(1);
        aimAt(c.atHead ? *z.head : *z.body);
        gun.Shoot();

        EXPECT_FALSE(z.target->vivo);
        EXPECT_EQ(gun.vTag, c.atHead ? "ZombieHead" : "Zombie");
        // Keeps only the two clips that belong to the hit, in the order they were played, so that
        // other recorded sounds do not matter.
        std::vector<std::string> targetSounds;
        for (const std::string& clip : playOrder()) {
            if (clip == "head_shot" || clip == "zombie_scream") targetSounds.push_back(clip);
        }
        EXPECT_EQ(targetSounds, c.sounds);
        EXPECT_EQ(z.animator->enabled, c.animatorRuns);
        EXPECT_EQ(score().m_zombiesLeft, 4);
        EXPECT_EQ(score().m_gold, 13);
        EXPECT_EQ(store->PeekSaved("111999"), "13");
        EXPECT_EQ(z.body->tag(), "Untagged");
        EXPECT_EQ(z.head->tag(), "Untagged");

        // Aims at the head in both cases, as its tag is the one that could still pay after a body
        // kill.
        aimAt(*z.head);
        gun.Shoot();
        gun.Shoot();
        EXPECT_EQ(score().m_zombiesLeft, 4);
        EXPECT_EQ(score().m_gold, 13);

        // The reference turns false once the object is gone. No frame has run since the kill, so
        // 9.9 s falls just short of the 10 s and the next 0.2 s passes it.
        const Ref<GameObject> corpse(*z.body);
        run(9.9f);
        EXPECT_TRUE(corpse);
        run(0.2f);
        EXPECT_FALSE(corpse) << "the corpse goes 10 s after death";
        // The next case makes its own score keeper and game with new counts, and score() and
        // game() must then find those and not these.
        engine.Destroy(score().gameObject());
        engine.Destroy(game().gameObject());
        engine.Destroy(gun.gameObject());
        frames(1);
    }
}

TEST_F(TargetTest, TheKillThatLeavesNoZombiePaysTenMoreBeforeTheLevelIsDecided) {
    struct Case {
        std::int32_t before;
        std::int32_t goldGain;
        bool won;
    };
    // From 1 the kill reaches exactly 0 and pays 1 + 10 = 11. From 2 one zombie remains, so it
    // pays 1 and play goes on. From 0 the count drops to -1, which misses the bonus for reaching 0
    // but still wins the level.
    for (const Case& c : {Case{1, 11, true}, Case{2, 1, false}, Case{0, 1, true}}) {
        SCOPED_TRACE(c.before);
        scoreKeeper(c.before, 5, 40);
        ZombieParts z = zombie({0, 0, 10});
        frames(1);
        z.target->TakeDamage(1000.0f, "Zombie");
        EXPECT_EQ(score().m_gold, 40 + c.goldGain);
        EXPECT_EQ(store->PeekSaved("111999"), std::to_string(40 + c.goldGain));
        EXPECT_EQ(score().m_zombiesLeft, std::max(0, c.before - 1)) << "the check writes a negative count back as 0";
        // jogoComecou is true while the level is being played and turns false when it is decided.
        EXPECT_EQ(game().jogoComecou, !c.won);
        engine.Destroy(score().gameObject());
        engine.Destroy(game().gameObject());
        engine.Destroy(*z.body);
        // Clears what the finished case saved, such as 51 gold under 111999, so the next case's
        // check cannot pass on an old value.
        store->DeleteAll();
        frames(1);
    }
}

// Shooting a human sets the humans left to 0 on the spot; its death takes one more and the
// score keeper's check then loses the level. A human body with no Target still costs the
// humans, but nothing checks the level.
TEST_F(TargetTest, AShotHumanEmptiesTheHumansLeftDiesAndLosesTheLevel) {
    scoreKeeper(5, 4);
    Gun& pistol = weapon("Pistol");
    Target& h = human({0, 0, 10});
    frames(1);
    aimAt(h.gameObject());
    // Empties any pulse already waiting, so the one taken after the shot comes from the shot and
    // the death alone.
    app->takeVibration();
    pistol.Shoot();
    EXPECT_EQ(pistol.vTag, "Human");
    EXPECT_EQ(app->vibrationsAsked(), 2u) << "the shot and the death";
    EXPECT_EQ(app->takeVibration(), Target::kHumanDeathVibrationMs) << "one pulse, the longer";
    EXPECT_EQ(score().m_humanLeft, 0);
    EXPECT_FALSE(h.vivo);
    EXPECT_EQ(h.gameObject().tag(), "Untagged");
    EXPECT_TRUE(h.myAnimator->IsTriggerSet("isDie"));
    EXPECT_FALSE(game().jogoComecou) << "the level is lost";
    // A loss stores the number of the scene being played under this key. Other tests rely on that:
    // if the key is absent, no loss was recorded.
    EXPECT_EQ(store->GetInt("estavaJogando"), engine.scenes().GetActiveScene().buildIndex);
}

TEST_F(TargetTest, AHumanWithoutATargetStillCostsTheHumansButDecidesNothing) {
    scoreKeeper(5, 4);
    Gun& pistol = weapon("Pistol");
    // The Human tag and a collider are enough for the shot to count as hitting a human; with no
    // Target there is no death, and so no check that could lose the level.
    GameObject& dummy = engine.CreateObject("Mannequin");
    dummy.setTag("Human");
    dummy.transform().localPosition = Vec3{0, 1, 10};
    dummy.AddComponent<BoxCollider>();
    frames(1);
    aimAt(dummy);
    pistol.Shoot();
    EXPECT_EQ(score().m_humanLeft, 0);
    EXPECT_TRUE(game().jogoComecou);
    EXPECT_FALSE(store->HasKey("estavaJogando"));
}

// Sets up what a barrel's blast touches beyond the physics: the counters on screen, which it
// redraws itself.
class BarrelTest : public CombatFixture {
protected:
    // The display the blast refreshes: a router in level 1 and the labels it draws on.
    void display() {
        engine.CreateObject("Router").AddComponent<OndeEstou>();
        engine.CreateObject("Display").AddComponent<UIManager>();
        for (const char* name : {"goldUI", "humanLeftUI", "zombieLeftUI", "txt_Level"}) {
            engine.CreateObject(name).AddComponent<Text>();
        }
    }
    // Call display() first: the result of the lookup is used without a null check.
    std::string label(const char* name) const { return engine.Find(name)->GetComponent<Text>()->text; }
};

// Both zombies in reach are pushed; only the first found is removed and counted, with no
// last-zombie bonus and no check of the level, even though no zombie is left.
TEST_F(BarrelTest, ABlastPushesBothZombiesRemovesOneAndDecidesNothing) {
    display();
    scoreKeeper(1, 5, 7);
    OndeEstou::instance->fase = 1;
    Gun& pistol = weapon("Pistol");
    Target& b = barrel({0, 0, 10});
    // The two zombies stand on opposite sides of the barrel at the same distance, about 2.2, so
    // both are in reach and the sign of x tells which way each was pushed.
    ZombieParts first = zombie({-2, 0, 11}, 100.0f, false);
    ZombieParts second = zombie({2, 0, 11}, 100.0f, false);
    frames(1);
    aimAt(b.gameObject());
    pistol.Shoot();

    EXPECT_EQ(pistol.vTag, "barril");
    EXPECT_TRUE(first.body->isDestroyed());
    EXPECT_FALSE(second.body->isDestroyed());
    EXPECT_TRUE(second.target->vivo) << "a blast hurts no Target";
    // Read before another frame runs, so the velocity is the blast's own push, without gravity or
    // contacts mixed in.
    const Vec3 push = second.body->GetComponent<Rigidbody>()->velocity();
    EXPECT_GT(push.x, 0.0f) << "pushed away from the barrel";
    EXPECT_GT(push.y, 0.0f) << "and lifted";

    // The count goes from 1 to 0, just as with a last kill, yet gold goes from 7 to 8; a kill by
    // TakeDamage would have paid 11 and given 18.
    EXPECT_EQ(score().m_zombiesLeft, 0);
    EXPECT_EQ(score().m_gold, 8) << "1 for the zombie, no bonus";
    EXPECT_EQ(store->PeekSaved("111999"), "8");
    EXPECT_TRUE(game().jogoComecou);
    EXPECT_FALSE(store->HasKey("estavaJogando")) << "the score keeper's check did not run";
    EXPECT_FALSE(store->HasKey("Level2"));
    // No frame has run since the shot, so the labels were redrawn by the blast and not by a later
    // update.
    EXPECT_EQ(label("zombieLeftUI"), "0");
    EXPECT_EQ(label("goldUI"), "8");

    EXPECT_EQ(played("explosion"), 1u);
    EXPECT_TRUE(b.explosao->isPlaying());
    const Ref<GameObject> barrelObject(b.gameObject());
    // The barrel outlasts its blast by more than 0.5 s and is gone by 0.65 s, which leaves time
    // for a second hit.
    run(0.5f);
    EXPECT_TRUE(barrelObject);
    run(0.15f);
    EXPECT_FALSE(barrelObject);
}

TEST_F(BarrelTest, ABarrelHitAgainBeforeItGoesBlowsAgainAndMayRemoveAnotherZombie) {
    scoreKeeper(5, 5);
    Gun& pistol = weapon("Pistol");
    Target& b = barrel({0, 0, 10});
    ZombieParts first = zombie({-2, 0, 11}, 100.0f, false);
    ZombieParts second = zombie({2, 0, 11}, 100.0f, false);
    frames(1);
    aimAt(b.gameObject());
    pistol.Shoot();
    // Fired in the same frame, while the barrel is still there. The first zombie is already
    // removed, so this blast finds the second one and the count goes 5, 4, 3.
    pistol.Shoot();
    EXPECT_TRUE(first.body->isDestroyed());
    EXPECT_TRUE(second.body->isDestroyed());
    EXPECT_EQ(score().m_zombiesLeft, 3);
    EXPECT_EQ(played("explosion"), 2u);
}

TEST_F(BarrelTest, APlainBarrilPushesEveryBodyInItsReachAndScoresNothing) {
    scoreKeeper(5, 5, 3);
    GameObject& o = engine.CreateObject("Barril");
    o.transform().localPosition = Vec3{0, 0.5f, 10};
    auto& source = o.AddComponent<AudioSource>();
    auto& boom = o.AddComponent<ParticleSystem>();
    // Here the blast comes from Barril itself, without a Target or a gun, so the parts it plays
    // are wired by hand.
    auto& barril = o.AddComponent<Barril>();
    barril.audiosource = &source;
    barril.explosao = &boom;
    barril.somExplosao = ClipBank::Load(engine, "explosion");
    // This one is 4 from the barrel and the last is 30, well past the reach, so it must stay
    // still.
    ZombieParts near = zombie({0, 0, 14}, 100.0f, false);
    ZombieParts far = zombie({0, 0, 26}, 100.0f, false); // 16 away: inside the default 18
    ZombieParts out = zombie({0, 0, 40}, 100.0f, false);
    frames(1);
    barril.ExplodeBarril();
    EXPECT_GT(near.body->GetComponent<Rigidbody>()->velocity().z, 0.0f);
    EXPECT_GT(far.body->GetComponent<Rigidbody>()->velocity().z, 0.0f);
    EXPECT_EQ(out.body->GetComponent<Rigidbody>()->velocity().z, 0.0f);
    // Unlike a barrel with a Target, this blast only pushes: the nearest zombie stays, and the
    // count and gold keep their starting values.
    EXPECT_FALSE(near.body->isDestroyed());
    EXPECT_EQ(score().m_zombiesLeft, 5);
    EXPECT_EQ(score().m_gold, 3);
    EXPECT_EQ(played("explosion"), 1u);
    const Ref<GameObject> barrelObject(o);
    run(0.65f);
    EXPECT_FALSE(barrelObject);
}

TEST_F(TargetTest, BloodShowsOnlyWhenTheStoredFlagSaysSo) {
    struct Case {
        const char* stored; // null: absent
        std::uint64_t perHit;
    };
    // The absent case has to come first, because the store is not cleared between cases.
    for (const Case& c : {Case{nullptr, 0}, Case{"False", 0}, Case{"True", 100}}) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        if (c.stored) store->SetBool("blood", std::string(c.stored) == "True");
        // With 1000 health the two hits of 10 cannot kill, so both count: 2 x 100 = 200 particles
        // when the flag is set.
        ZombieParts z = zombie({0, 0, 10}, 1000.0f);
        z.target->TakeDamage(10.0f, "Zombie");
        z.target->TakeDamage(10.0f, "Zombie");
        EXPECT_EQ(z.target->bloodSplater->totalEmitted(), 2 * c.perHit);
        engine.Destroy(*z.body);
    }
}

TEST_F(TargetTest, TheSoundSettingIsAppliedWhenATargetIsMade) {
    expectSoundSettingAppliedBy([this] { zombie({0, 0, 10}); });
}

// "zombie" (lower case) and "Human" carriers take their own animator and lift the bar over
// their heads on creation; a spawning zombie also starts walking. "Zombie" gets neither.
TEST_F(TargetTest, CreationPlacesTheBarAndTakesTheAnimatorByTheCarriersTag) {
    struct Case {
        const char* tag;
        bool placed;
        bool walking;
    };
    for (const Case& c : {Case{"zombie", true, true}, Case{"Human", true, false}, Case{"Zombie", false, false}}) {
        SCOPED_TRACE(c.tag);
        GameObject& o = engine.CreateObject("Carrier");
        o.setTag(c.tag);
        o.transform().localPosition = Vec3{5, 0, 5};
        auto& anim = o.AddComponent<Animator>();
        anim.controller = "carrier";
        GameObject& canvasObject = engine.CreateObject("Bar");
        auto& canvas = canvasObject.AddComponent<Canvas>();
        // The Target is built and given its canvas before it is attached, because attaching runs
        // the creation step that places the bar. Attached first, it would have no bar to place.
        auto t = std::make_unique<Target>();
        t->gameCanvas = &canvas;
        Target& target = static_cast<Target&>(o.AddComponent(std::move(t)));
        EXPECT_TRUE(target.vivo);
        EXPECT_EQ(target.myAnimator.get() == &anim, c.placed);
        EXPECT_EQ(anim.IsTriggerSet("isWalking"), c.walking);
        // The bar goes 2.8 above the carrier's origin, so (5, 0, 5) gives (5, 2.8, 5); an unplaced
        // bar stays at the world's origin.
        EXPECT_EQ(canvasObject.transform().position(), c.placed ? Vec3(5, 2.8f, 5) : Vec3(0, 0, 0));
        engine.Destroy(o);
        engine.Destroy(canvasObject);
    }
}

TEST_F(TargetTest, AZombieTakesItsOwnAudioSourceBeforeItsFirstFrame) {
    ZombieParts z = zombie({0, 0, 10});
    // The source is taken on the first frame and not on creation, which is one reason tests that
    // listen for a zombie's sounds run a frame before the hit.
    EXPECT_FALSE(z.target->audiosource);
    frames(1);
    EXPECT_EQ(z.target->audiosource.get(), z.body->GetComponent<AudioSource>());
}

// Contacts need real physics steps, so these tests start the bodies apart and bring them together
// over many frames.
class ContactTest : public CombatFixture {};

// A human dies of its first contact with a zombie, by the human's trigger or by a
// collision of the two bodies; the zombie is not hurt.
TEST_F(ContactTest, AHumanDiesOfAZombiesTouchByTriggerAndByCollision) {
    for (bool byTrigger : {true, false}) {
        SCOPED_TRACE(byTrigger ? "trigger" : "collision");
        scoreKeeper(5, 3);
        // With the trigger the human is kinematic and is touched through its sphere; without it,
        // two moving bodies have to collide.
        Target& h = human({0, 0, 0}, 100.0f, /*kinematic=*/byTrigger);
        if (byTrigger) {
            auto& reach = h.gameObject().AddComponent<SphereCollider>();
            reach.radius = 1.5f;
            reach.isTrigger = true;
        }
        ZombieParts z = zombie({0, 0, 6});
        frames(2);
        // At 6 apart the zombie is outside the 1.5 sphere, so the death below comes from the
        // approach and not from the setup.
        ASSERT_TRUE(h.vivo);
        // The count runs on across both cases, so the death is measured as a difference.
        const std::uint64_t before = app->vibrationsAsked();
        // Sixty steps of 0.1 cover the whole distance of 6, so a missed contact ends the loop and
        // fails the check below. Stopping at the death keeps it to one contact.
        for (int step = 0; step < 60 && h.vivo; ++step) {
            z.body->transform().localPosition += Vec3{0.0f, 0.0f, -0.1f};
            frames(1);
        }
        EXPECT_FALSE(h.vivo);
        EXPECT_EQ(app->vibrationsAsked(), before + 1);
        EXPECT_EQ(app->takeVibration(), Target::kHumanDeathVibrationMs);
        EXPECT_EQ(h.gameObject().tag(), "Untagged");
        EXPECT_TRUE(h.myAnimator->IsTriggerSet("isDie"));
        // A touch costs one human, 3 to 2, where a shot empties the count; with two left the level
        // goes on.
        EXPECT_EQ(score().m_humanLeft, 2);
        EXPECT_TRUE(game().jogoComecou);
        EXPECT_EQ(z.target->health, 100.0f);
        EXPECT_TRUE(z.target->vivo);
        engine.Destroy(h.gameObject());
        engine.Destroy(*z.body);
        engine.Destroy(score().gameObject());
        engine.Destroy(game().gameObject());
        frames(1);
    }
}

TEST_F(ContactTest, AZombieThatReachesAVanAttacksAndScreams) {
    ZombieParts z = zombie({0, 0, 6});
    GameObject& van = engine.CreateObject("Van");
    van.setTag("Furgao");
    van.AddComponent<Rigidbody>().isKinematic = true;
    auto& box = van.AddComponent<BoxCollider>();
    // The box reaches 2 toward the zombie, which starts at 6, so contact comes well within the 60
    // steps.
    box.size = Vec3{2, 2, 4};
    box.isTrigger = true;
    frames(2);
    for (int step = 0; step < 60 && !z.animator->IsTriggerSet("Attack"); ++step) {
        z.body->transform().localPosition += Vec3{0.0f, 0.0f, -0.1f};
        frames(1);
    }
    EXPECT_TRUE(z.animator->IsTriggerSet("Attack"));
    EXPECT_TRUE(z.animator->IsTriggerSet("isWalking"));
    EXPECT_EQ(played("zombie_scream"), 1u);
    EXPECT_TRUE(z.target->vivo);
}

} // namespace
} // namespace zt::combattest
