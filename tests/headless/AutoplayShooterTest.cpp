#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "combat/CombatFixture.h"
#include "combat/Gun.h"
#include "combat/PlayerControls.h"
#include "combat/Scope.h"
#include "combat/Target.h"
#include "combat/WeaponSwitch.h"
#include "flow/ScoreManager.h"
#include "headless/AutoplayShooter.h"
#include "platform/core/Ref.h"

namespace zt::combattest {
namespace {

// The bot's shooting on the combat fixture's small level: the view at (0, 1, 0), a pistol
// in a weapon holder, the player's controls, standing zombies and humans.
class AutoplayShooterTest : public CombatFixture {
protected:
    AutoplayShooterTest() {
        GameObject& holder = engine.CreateObject("WeaponHolder", &camera->gameObject());
        holder.AddComponent<WeaponSwitch>();
        weapon("Pistol", &holder);
        engine.CreateObject("Controls").AddComponent<PlayerControls>();
    }

    // Frames of the bot playing for `seconds` of game time.
    void play(AutoplayShooter& bot, float seconds) {
        const double until = engine.time().time() + static_cast<double>(seconds);
        while (engine.time().time() < until) {
            bot.beforeFrame();
            engine.Tick(kFrame);
            bot.afterFrame();
        }
    }
};

struct LineCase {
    const char* where;
    Vec3 human;
    bool fires;
};

class AutoplayShooterLineTest : public AutoplayShooterTest, public ::testing::WithParamInterface<LineCase> {};

// The zombie stands 20 m ahead, its head on the view's axis.
TEST_P(AutoplayShooterLineTest, FiresOnlyWhenNoHumanStandsInTheLineOfFire) {
    const LineCase& c = GetParam();
    scoreKeeper(1, 5);
    GameObject& person = human(c.human).gameObject();
    ZombieParts z = zombie({0.0f, 0.0f, 20.0f});
    AutoplayShooter bot(engine);
    play(bot, 3.0f);
    EXPECT_EQ(person.tag(), "Human") << "the human is never shot";
    EXPECT_EQ(score().m_humanLeft, 5);
    if (c.fires) {
        EXPECT_EQ(bot.shots(), 1);
        EXPECT_EQ(bot.hits(), 1);
        EXPECT_NE(z.body->tag(), "Zombie");
        return;
    }
    EXPECT_EQ(bot.shots(), 0);
    EXPECT_EQ(z.body->tag(), "Zombie");
    // The human walks off; the next look finds the line clear.
    person.transform().localPosition = Vec3{8.0f, 1.0f, c.human.z};
    play(bot, 1.0f);
    EXPECT_EQ(bot.hits(), 1);
    EXPECT_NE(z.body->tag(), "Zombie");
    EXPECT_EQ(person.tag(), "Human");
}

const auto kLineCases = ::testing::Values(LineCase{"InFront", {0.0f, 0.0f, 10.0f}, false},
                                          LineCase{"HalfAStepAside", {0.6f, 0.0f, 10.0f}, false},
                                          LineCase{"JustShortOfIt", {0.0f, 0.0f, 19.0f}, false},
                                          LineCase{"BehindIt", {0.0f, 0.0f, 30.0f}, true},
                                          LineCase{"WellAside", {4.0f, 0.0f, 10.0f}, true});
const auto kLineCaseName = [](const ::testing::TestParamInfo<LineCase>& i) { return std::string(i.param.where); };

INSTANTIATE_TEST_SUITE_P(Humans, AutoplayShooterLineTest, kLineCases, kLineCaseName);

TEST_F(AutoplayShooterTest, ReloadsWhenTheMagazineRunsDryAndFinishesTheHorde) {
    // Twelve zombies for a magazine of nine.
    constexpr int kZombies = 12;
    scoreKeeper(kZombies, 5);
    std::vector<GameObject*> horde;
    for (int i = 0; i < kZombies; ++i) horde.push_back(zombie({static_cast<float>(i - 6) * 2.0f, 0.0f, 25.0f}).body);
    AutoplayShooter bot(engine);
    play(bot, 6.0f);
    for (const GameObject* z : horde) EXPECT_NE(z->tag(), "Zombie");
    EXPECT_EQ(bot.hits(), kZombies);
    // The press that found the magazine empty started the reload.
    EXPECT_EQ(bot.shots(), kZombies + 1);
    EXPECT_EQ(score().m_zombiesLeft, 0);
}

TEST_F(AutoplayShooterTest, NoZombieInSightNoPress) {
    scoreKeeper(1, 5);
    ZombieParts z = zombie({0.0f, 0.0f, 20.0f});
    wall({0.0f, 1.5f, 10.0f}, {6.0f, 3.0f, 0.5f}); // scenery between the view and the zombie
    AutoplayShooter bot(engine);
    play(bot, 2.0f);
    EXPECT_EQ(bot.shots(), 0);
    EXPECT_EQ(z.body->tag(), "Zombie");
}

// At a person's pace. The fixture's camera looks along +z from (0, 1, 0).
class HumanShooterTest : public AutoplayShooterTest {
protected:
    AutoplayShooter humanBot(std::uint64_t seed = 1) { return AutoplayShooter(engine, AutoplayShooter::Pace::Human, seed); }

    // Frames of the bot playing, checking after each that the view turned no faster than a
    // person can. Stops early once `done` holds; the game time it stopped at.
    template <class Done>
    double playWatchingTheTurn(AutoplayShooter& bot, float seconds, Done done) {
        const double until = engine.time().time() + static_cast<double>(seconds);
        Quat before = camera->transform().rotation();
        while (engine.time().time() < until && !done()) {
            bot.beforeFrame();
            const Quat after = camera->transform().rotation();
            EXPECT_LE(HumanAim::degreesBetween(before, after), HumanAim::kTurnDegreesPerSecond * kFrame + 1e-3f);
            before = after;
            engine.Tick(kFrame);
            bot.afterFrame();
        }
        return engine.time().time();
    }
};

class HumanShooterLineTest : public HumanShooterTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(HumanShooterLineTest, FiresOnlyWhenNoHumanStandsInTheLineOfFire) {
    const LineCase& c = GetParam();
    scoreKeeper(1, 5);
    GameObject& person = human(c.human).gameObject();
    ZombieParts z = zombie({0.0f, 0.0f, 20.0f});
    AutoplayShooter bot = humanBot();
    play(bot, 3.0f);
    EXPECT_EQ(person.tag(), "Human") << "the human is never shot";
    EXPECT_EQ(score().m_humanLeft, 5);
    EXPECT_EQ(bot.shots(), c.fires ? 1 : 0);
    EXPECT_EQ(z.body->tag() == "Zombie", !c.fires);
}

INSTANTIATE_TEST_SUITE_P(Humans, HumanShooterLineTest, kLineCases, kLineCaseName);

// A zombie straight to the right: the view stays still for the reaction time, then turns
// the quarter turn at the most a person turns and fires once it points there.
TEST_F(HumanShooterTest, ReactsThenTurnsAtAPersonsRateBeforeItFires) {
    scoreKeeper(1, 5);
    ZombieParts z = zombie({20.0f, 0.0f, 0.0f});
    AutoplayShooter bot = humanBot();
    const Quat start = camera->transform().rotation();
    const double from = engine.time().time();
    play(bot, static_cast<float>(HumanAim::kReactionSeconds) - 0.02f);
    EXPECT_EQ(HumanAim::degreesBetween(start, camera->transform().rotation()), 0.0f) << "still reacting";

    const double felled = playWatchingTheTurn(bot, 3.0f, [&] { return z.body->tag() != "Zombie"; });
    EXPECT_NE(z.body->tag(), "Zombie");
    EXPECT_EQ(bot.shots(), 1);
    // The turn to the head is a little more than 90 degrees' worth of yaw and pitch.
    EXPECT_GE(felled - from, HumanAim::kReactionSeconds + 90.0 / HumanAim::kTurnDegreesPerSecond);
    EXPECT_LE(bot.fastestTurn(), HumanAim::kTurnDegreesPerSecond);
    EXPECT_GT(bot.fastestTurn(), 0.9f * HumanAim::kTurnDegreesPerSecond) << "it turned at its full rate";
}

// Twelve zombies for a magazine of nine: the press that finds it empty starts the reload,
// and no press follows until the weapon shows it is over.
TEST_F(HumanShooterTest, WaitsOutTheReloadAndFinishesTheHorde) {
    constexpr int kZombies = 12;
    scoreKeeper(kZombies, 5);
    // Held by reference: the fallen are destroyed a while after they fall.
    std::vector<Ref<GameObject>> horde;
    for (int i = 0; i < kZombies; ++i) horde.emplace_back(zombie({static_cast<float>(i - 6) * 2.0f, 0.0f, 25.0f}).body);
    AutoplayShooter bot = humanBot();
    Gun* gun = engine.FindWithTag("Pistol")->GetComponent<Gun>();
    int pressesWhileReloading = 0;
    for (int f = 0; f < 60 * 12; ++f) {
        const bool reloading = gun->isReloading;
        const std::int32_t shots = bot.shots();
        bot.beforeFrame();
        if (reloading && bot.shots() != shots) ++pressesWhileReloading;
        engine.Tick(kFrame);
        bot.afterFrame();
    }
    EXPECT_EQ(pressesWhileReloading, 0);
    for (const Ref<GameObject>& z : horde) EXPECT_TRUE(!z.get() || z->tag() != "Zombie");
    EXPECT_EQ(bot.hits(), kZombies);
    EXPECT_EQ(bot.shots(), kZombies + 1);
    EXPECT_EQ(score().m_zombiesLeft, 0);
}

struct ScopeCase {
    const char* where;
    float distance;
    bool scoped;
};

class HumanShooterScopeTest : public HumanShooterTest, public ::testing::WithParamInterface<ScopeCase> {};

TEST_P(HumanShooterScopeTest, LooksThroughTheScopeOnlyBeyondSixtyMetres) {
    const ScopeCase& c = GetParam();
    GameObject& o = engine.CreateObject("ScopeControl");
    Scope& scope = o.AddComponent<Scope>();
    scope.scopeOverlay = &engine.CreateObject("ScopeOverlay");
    scope.crossHairGO = &engine.CreateObject("CrossHair");
    scope.mainCamera = camera;
    scoreKeeper(1, 5);
    const ZombieParts z = zombie({0.0f, 0.0f, c.distance});
    AutoplayShooter bot = humanBot();
    bool scopedAtThePress = false;
    playWatchingTheTurn(bot, 3.0f, [&] {
        scopedAtThePress = scope.isScoped;
        return bot.shots() > 0;
    });
    EXPECT_EQ(bot.shots(), 1);
    EXPECT_NE(z.body->tag(), "Zombie");
    EXPECT_EQ(scopedAtThePress, c.scoped);
}

INSTANTIATE_TEST_SUITE_P(Distances, HumanShooterScopeTest,
                         ::testing::Values(ScopeCase{"Near", 30.0f, false}, ScopeCase{"JustWithin", 58.0f, false},
                                           ScopeCase{"Beyond", 62.0f, true}, ScopeCase{"Far", 90.0f, true}),
                         [](const ::testing::TestParamInfo<ScopeCase>& i) { return std::string(i.param.where); });

// The spread is the seed's: the same seed lands the same presses, another seed others,
// and none lands farther off than the spread allows.
TEST_F(HumanShooterTest, TheSpreadIsTheSeedsAndSmall) {
    const Vec3 exact = glm::normalize(Vec3{0.3f, -0.2f, 1.0f});
    HumanAim a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        const Vec3 da = a.spread(exact), db = b.spread(exact), dc = c.spread(exact);
        EXPECT_EQ(da, db);
        differs = differs || da != dc;
        const float off = std::acos(std::min(1.0f, glm::dot(da, exact))) * 180.0f / 3.14159265f;
        EXPECT_LE(off, HumanAim::kSpreadDegrees + 0.01f);
        a.drawSpread();
        b.drawSpread();
        c.drawSpread();
    }
    EXPECT_TRUE(differs);
}

} // namespace
} // namespace zt::combattest
