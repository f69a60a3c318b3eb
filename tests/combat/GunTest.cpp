#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "combat/CombatFixture.h"
#include "combat/Gun.h"
#include "combat/Target.h"
#include "game/WeaponRows.h"
#include "platform/media/Animator.h"
#include "platform/media/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"

namespace zt::combattest {
namespace {

class GunTest : public CombatFixture {};

TEST_F(GunTest, EachWeaponTakesItsRowByItsTagAndAnUnknownTagNeverFires) {
    struct Row {
        const char* key;
        float damage;
        std::int32_t firerate, maxAmo;
        float impactForce;
    };
    const Row rows[] = {
        {"Pistol", 10, 1, 9, 0.2f},       {"870_Shotgun", 20, 1, 20, 0.4f},       {"AK-47", 8, 10, 100, 0.6f},
        {"M4_Carbine", 90, 1, 120, 0.8f}, {"L96_Sniper_Rifle", 1000, 1, 2, 1.0f}, {"Slingshot", 0, 0, 0, 0.2f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        Gun& g = weapon(r.key);
        frames(1);
        EXPECT_EQ(g.damage, r.damage);
        EXPECT_EQ(g.firerate, r.firerate);
        EXPECT_EQ(g.maxAmo, r.maxAmo);
        EXPECT_FLOAT_EQ(g.impactForce, r.impactForce);
        EXPECT_EQ(g.currentAmmo, r.maxAmo);
        EXPECT_EQ(g.reloadTime, 1.0f);
        EXPECT_EQ(g.maxRayDistance, 2040.0f);
        EXPECT_FALSE(g.gunReloadClip.empty());
        g.gameObject().SetActive(false);
    }

    // The unknown weapon: every press finds the magazine empty and reloads it to 0.
    Gun& odd = weapon("Slingshot");
    frames(1);
    for (int press = 0; press < 3; ++press) {
        odd.Shoot();
        run(1.0f);
    }
    EXPECT_EQ(odd.currentAmmo, 0);
    EXPECT_EQ(played("pistol_reload"), 3u);
    EXPECT_EQ(recorder->totalStarts(), 3u);
}

// The rifle sends ten rays a press and the shotgun's rays stop at the first wall: either way
// the device vibrates once a press, and not for a press on an empty magazine.
TEST_F(GunTest, EachPressThatFiresAsksOneShortVibrationHoweverManyRays) {
    for (const char* key : {"AK-47", "870_Shotgun", "Pistol"}) {
        SCOPED_TRACE(key);
        Gun& g = weapon(key);
        wall({0, 1, 8}, {4, 4, 1});
        frames(1);
        const std::uint64_t before = app->vibrationsAsked();
        g.Shoot();
        EXPECT_EQ(app->vibrationsAsked(), before + 1);
        EXPECT_EQ(app->takeVibration(), Gun::kShotVibrationMs);
        EXPECT_EQ(app->takeVibration(), 0) << "taken once";
        g.currentAmmo = 0;
        g.Shoot();
        EXPECT_EQ(app->vibrationsAsked(), before + 1) << "an empty press fires nothing";
        g.gameObject().SetActive(false);
    }
}

TEST_F(GunTest, APistolFiresNinePressesAndTheTenthReloadsItIn075Seconds) {
    Gun& pistol = weapon("Pistol");
    frames(1);
    const Animator& anim = *pistol.animator.get();

    for (int press = 1; press <= 9; ++press)
        pistol.Shoot();
    EXPECT_EQ(pistol.currentAmmo, 0);
    EXPECT_EQ(played("pistol_disparo"), 9u);
    EXPECT_EQ(played("pistol_reload"), 0u);

    pistol.Shoot(); // the tenth
    EXPECT_EQ(played("pistol_disparo"), 9u) << "an empty press fires nothing";
    EXPECT_EQ(played("pistol_reload"), 1u);
    EXPECT_TRUE(pistol.isReloading);
    EXPECT_TRUE(anim.GetBool("reloading"));
    EXPECT_EQ(pistol.currentAmmo, 0);

    run(0.70f);
    EXPECT_EQ(pistol.currentAmmo, 0);
    EXPECT_TRUE(anim.GetBool("reloading"));
    run(0.07f); // 0.77 s after the press
    EXPECT_EQ(pistol.currentAmmo, 9);
    EXPECT_FALSE(pistol.isReloading);
    EXPECT_FALSE(anim.GetBool("reloading"));
}

TEST_F(GunTest, TwoPressesOnAnEmptyMagazineStartTwoReloadsThatEachRefill) {
    Gun& pistol = weapon("Pistol");
    frames(1);
    pistol.currentAmmo = 0;
    pistol.Shoot();
    run(0.5f);
    pistol.Shoot();
    EXPECT_EQ(played("pistol_reload"), 2u);

    run(0.3f); // the first reload is done
    ASSERT_EQ(pistol.currentAmmo, 9);
    pistol.Shoot();
    pistol.Shoot();
    EXPECT_EQ(pistol.currentAmmo, 7);
    run(0.5f); // the second reload ends its wait and refills over the shots fired meanwhile
    EXPECT_EQ(pistol.currentAmmo, 9);
}

TEST_F(GunTest, ReloadingStopsWithTheWeaponObjectAndTheNextPressStartsAgain) {
    Gun& pistol = weapon("Pistol");
    frames(1);
    pistol.currentAmmo = 0;
    pistol.Shoot();
    run(0.3f);
    pistol.gameObject().SetActive(false);
    run(1.0f);
    pistol.gameObject().SetActive(true);
    EXPECT_EQ(pistol.currentAmmo, 0);
    pistol.Shoot();
    EXPECT_EQ(played("pistol_reload"), 2u);
    run(0.8f);
    EXPECT_EQ(pistol.currentAmmo, 9);
}

TEST_F(GunTest, AnAk47PressFiresTenRaysWithOneShotSoundAndTenPressesEmptyIt) {
    Gun& ak = weapon("AK-47");
    ZombieParts z = zombie({0, 0, 20}, 1.0e9f);
    frames(1);
    aimAt(*z.body);

    ak.Shoot();
    EXPECT_EQ(ak.currentAmmo, 90);
    EXPECT_EQ(played("Ak-47 disparo"), 1u);
    EXPECT_EQ(ak.danototal, 80.0f);
    for (int press = 0; press < 9; ++press)
        ak.Shoot();
    EXPECT_EQ(ak.currentAmmo, 0);
    EXPECT_EQ(played("Ak-47 disparo"), 10u);
    ak.Shoot();
    EXPECT_EQ(played("pistol_reload"), 1u);
}

// Two zombies carrying gas cans stand between the player and a wall: each can, hit first,
// blows up its carrier's Target and removes that zombie at once, so the third ray of the
// press is the first to meet the wall.
TEST_F(GunTest, AnAk47PressEndsAtTheRayThatMeetsAFixoWall) {
    Gun& ak = weapon("AK-47");
    std::vector<GameObject*> carriers;
    for (float z : {5.0f, 15.0f}) {
        ZombieParts zp = zombie({0, 0, z});
        GameObject& can = engine.CreateObject("GasCan", zp.body);
        can.setTag("barril");
        can.transform().localPosition = Vec3{0.0f, 0.0f, -0.8f};
        can.AddComponent<BoxCollider>().size = Vec3{0.4f, 0.4f, 0.2f};
        carriers.push_back(zp.body);
    }
    GameObject& w = wall({0, 1, 25}, {10, 10, 1});
    frames(1);
    aimAlong(kForward);

    ak.Shoot();
    EXPECT_EQ(ak.currentAmmo, 97);
    EXPECT_EQ(ak.vTag, "Fixo");
    EXPECT_EQ(ak.danototal, 16.0f) << "the two cans count, the wall does not";
    EXPECT_TRUE(carriers[0]->isDestroyed());
    EXPECT_TRUE(carriers[1]->isDestroyed());
    EXPECT_EQ(countNamed("Impact"), 1u);
    EXPECT_EQ(countNamed("BulletHole"), 1u);

    // The effect faces along the wall's normal; the hole's up axis stands on it.
    GameObject* effect = nullptr;
    GameObject* hole = nullptr;
    for (GameObject* o : engine.objects()) {
        if (o->name() == "Impact") effect = o;
        if (o->name() == "BulletHole") hole = o;
    }
    ASSERT_TRUE(effect && hole);
    EXPECT_NEAR(effect->transform().position().z, 24.5f, 0.05f);
    EXPECT_NEAR(effect->transform().forward().z, -1.0f, 1e-4f);
    EXPECT_NEAR(hole->transform().up().z, -1.0f, 1e-4f);

    run(2.05f);
    EXPECT_EQ(countNamed("Impact"), 0u);
    EXPECT_EQ(countNamed("BulletHole"), 1u);
    run(3.0f);
    EXPECT_EQ(countNamed("BulletHole"), 0u);
    EXPECT_FALSE(w.isDestroyed());
}

TEST_F(GunTest, APressFiresAllItsRaysEvenBelowZeroAndTheNextOneReloads) {
    Gun& ak = weapon("AK-47");
    frames(1);
    aimAlong(kUp); // the sky: every ray meets nothing
    ak.currentAmmo = 7;
    ak.Shoot();
    EXPECT_EQ(ak.currentAmmo, -3);
    EXPECT_EQ(ak.danototal, 0.0f) << "a ray that meets nothing adds nothing";
    EXPECT_TRUE(ak.muzzleFlash->isPlaying());
    ak.Shoot();
    EXPECT_EQ(ak.currentAmmo, -3);
    EXPECT_EQ(played("pistol_reload"), 1u);
    EXPECT_EQ(played("Ak-47 disparo"), 1u);
}

// The pistol's hits hand its running total, not its damage, to whatever they hit; a ray
// that meets untagged ground counts too, a "Fixo" wall does not.
TEST_F(GunTest, TheRunningTotalIsHandedToSuccessiveTargets) {
    Gun& pistol = weapon("Pistol");
    ZombieParts a = zombie({-3, 0, 10}, 1000.0f);
    ZombieParts b = zombie({3, 0, 10}, 1000.0f);
    GameObject& ground = engine.CreateObject("Ground");
    ground.transform().localPosition = Vec3{0.0f, -0.5f, 0.0f};
    ground.AddComponent<BoxCollider>().size = Vec3{200.0f, 1.0f, 200.0f};
    GameObject& w = wall({0, 1, -10}, {4, 4, 1});
    frames(1);

    struct Shot {
        GameObject* at; // null: the ground ahead
        float expectedA, expectedB, expectedTotal;
    };
    const Shot shots[] = {
        {a.body, 990, 1000, 10}, // 10
        {b.body, 990, 980, 20},  // 20
        {a.body, 960, 980, 30},  // 30
        {nullptr, 960, 980, 40}, // the ground adds 10
        {&w, 960, 980, 40},      // the wall adds nothing
        {b.body, 960, 930, 50},  // 50
    };
    for (const Shot& s : shots) {
        if (s.at)
            aimAt(*s.at);
        else
            aimAlong(glm::normalize(Vec3{0.0f, -1.0f, 1.0f}));
        pistol.Shoot();
        EXPECT_EQ(a.target->health, s.expectedA);
        EXPECT_EQ(b.target->health, s.expectedB);
        EXPECT_EQ(pistol.danototal, s.expectedTotal);
    }
}

TEST_F(GunTest, AnL96BodyHitKillsAnyZombieOfAtMost1000Health) {
    Gun& rifle = weapon("L96_Sniper_Rifle");
    ZombieParts z = zombie({0, 0, 30}, 1000.0f);
    frames(1);
    aimAt(*z.body);
    rifle.Shoot();
    EXPECT_FALSE(z.target->vivo);
    EXPECT_EQ(z.body->tag(), "Untagged");
    EXPECT_EQ(rifle.currentAmmo, 1);
}

TEST_F(GunTest, ARayBeyondItsReachSpendsItsCartridgeAndChangesNothingElse) {
    Gun& pistol = weapon("Pistol");
    ZombieParts z = zombie({0, 0, 50});
    frames(1);
    pistol.maxRayDistance = 40.0f;
    aimAt(*z.body);
    pistol.Shoot();
    EXPECT_EQ(pistol.currentAmmo, 8);
    EXPECT_EQ(pistol.danototal, 0.0f);
    EXPECT_EQ(pistol.vTag, "");
    EXPECT_EQ(z.target->health, 100.0f);
}

TEST_F(GunTest, TheSoundSettingIsAppliedWhenAWeaponIsMade) {
    expectSoundSettingAppliedBy([this] { weapon("Pistol"); });
}

// The display's record of a press: every press that fires counts, and only one that meets
// a zombie or a barrel earns a mark (a head its own); the wall, a van and a human earn none.
TEST_F(GunTest, APressRecordsItsShotAndTheMarkOfWhatItsRaysMet) {
    Gun& pistol = weapon("Pistol");
    Gun& rifle = weapon("AK-47");
    frames(1);
    enum class Thing { Wall, Body, Head, Barrel, Van, Human, Nothing };
    const struct {
        Thing at;
        Gun* gun;
        Gun::HitMark mark; // None: no mark recorded
    } cases[] = {
        {Thing::Wall, &pistol, Gun::HitMark::None},   {Thing::Body, &pistol, Gun::HitMark::Body},
        {Thing::Head, &pistol, Gun::HitMark::Head},   {Thing::Barrel, &pistol, Gun::HitMark::Body},
        {Thing::Van, &pistol, Gun::HitMark::None},    {Thing::Human, &pistol, Gun::HitMark::None},
        {Thing::Nothing, &pistol, Gun::HitMark::None}, {Thing::Head, &rifle, Gun::HitMark::Head},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.at));
        GameObject* made = nullptr;
        const GameObject* aim = nullptr;
        switch (c.at) {
            case Thing::Wall: made = &wall({0, 1, 10}, {4, 4, 1}); break;
            case Thing::Body:
            case Thing::Head: {
                const ZombieParts z = zombie({0, 0, 10}, 1.0e6f);
                made = z.body;
                aim = c.at == Thing::Head ? z.head : z.body;
                break;
            }
            case Thing::Barrel: made = &barrel({0, 0, 10}).gameObject(); break;
            case Thing::Van: {
                made = &engine.CreateObject("Furgao");
                made->setTag("Furgao");
                made->transform().localPosition = Vec3{0.0f, 1.0f, 10.0f};
                made->AddComponent<BoxCollider>().size = Vec3{2.0f, 2.0f, 4.0f};
                made->AddComponent<Target>().health = 1.0e6f;
                break;
            }
            case Thing::Human: made = &human({0, 0, 10}, 1.0e6f).gameObject(); break;
            case Thing::Nothing: break;
        }
        frames(1);
        if (made) aimAt(aim ? *aim : *made);
        else aimAlong(Vec3{0.0f, 1.0f, 0.0f});
        const std::uint32_t shots = c.gun->shotsFired, marks = c.gun->hitsMarked;
        const Gun::HitMark before = c.gun->lastHitMark;
        const double markedAt = c.gun->lastHitTime;
        run(0.5f);
        c.gun->Shoot();
        const double now = engine.time().unscaledTime();
        EXPECT_EQ(c.gun->shotsFired, shots + 1);
        EXPECT_EQ(c.gun->lastShotTime, now);
        if (c.mark == Gun::HitMark::None) {
            EXPECT_EQ(c.gun->hitsMarked, marks);
            EXPECT_EQ(c.gun->lastHitMark, before) << "the last mark stands";
            EXPECT_EQ(c.gun->lastHitTime, markedAt);
        } else {
            EXPECT_EQ(c.gun->hitsMarked, marks + 1) << "one mark a press, however many rays met it";
            EXPECT_EQ(c.gun->lastHitMark, c.mark);
            EXPECT_EQ(c.gun->lastHitTime, now);
        }
        if (made) engine.Destroy(*made);
    }

    // An empty press fires nothing and records nothing.
    pistol.currentAmmo = 0;
    const std::uint32_t shots = pistol.shotsFired;
    pistol.Shoot();
    EXPECT_EQ(pistol.shotsFired, shots);
}

// The reload's share of its wait, from the press to the full magazine; a press during it
// leaves its count running, and a reload cut short with its object gives way to the next.
TEST_F(GunTest, ReloadProgressRunsFromThePressToTheFullMagazine) {
    Gun& pistol = weapon("Pistol"); // 0.75 s from the press to the full magazine
    frames(1);
    EXPECT_EQ(pistol.reloadProgress(), 0.0f);
    pistol.currentAmmo = 0;
    pistol.Shoot();
    EXPECT_EQ(pistol.reloadProgress(), 0.0f);
    run(0.3f);
    EXPECT_NEAR(pistol.reloadProgress(), 0.4f, 0.03f);
    pistol.Shoot(); // a second reload: the first one still counts
    run(0.15f);
    EXPECT_NEAR(pistol.reloadProgress(), 0.6f, 0.03f);
    run(0.35f);
    EXPECT_FALSE(pistol.isReloading);
    EXPECT_EQ(pistol.reloadProgress(), 0.0f);

    run(1.0f); // the second reload refills too
    pistol.currentAmmo = 0;
    pistol.Shoot();
    run(0.3f);
    pistol.gameObject().SetActive(false); // stops the reload for good
    run(1.0f);
    pistol.gameObject().SetActive(true);
    EXPECT_TRUE(pistol.isReloading);
    pistol.Shoot();
    EXPECT_LT(pistol.reloadProgress(), 0.05f) << "the new reload starts its own count";
    run(0.375f);
    EXPECT_NEAR(pistol.reloadProgress(), 0.5f, 0.03f);

    // A weapon whose reload is all tail is full at once.
    pistol.reloadTime = 0.1f;
    EXPECT_EQ(pistol.reloadProgress(), 1.0f);
}

} // namespace
} // namespace zt::combattest
