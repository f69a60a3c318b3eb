#include <gtest/gtest.h>

#include <vector>

#include "combat/CombatFixture.h"
#include "combat/PlayerControls.h"
#include "combat/Target.h"
#include "combat/WeaponSwitch.h"
#include "flow/ScoreManager.h"
#include "headless/AutoplayShooter.h"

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

INSTANTIATE_TEST_SUITE_P(Humans, AutoplayShooterLineTest,
                         ::testing::Values(LineCase{"InFront", {0.0f, 0.0f, 10.0f}, false},
                                           LineCase{"HalfAStepAside", {0.6f, 0.0f, 10.0f}, false},
                                           LineCase{"JustShortOfIt", {0.0f, 0.0f, 19.0f}, false},
                                           LineCase{"BehindIt", {0.0f, 0.0f, 30.0f}, true},
                                           LineCase{"WellAside", {4.0f, 0.0f, 10.0f}, true}),
                         [](const ::testing::TestParamInfo<LineCase>& i) { return std::string(i.param.where); });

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

} // namespace
} // namespace zt::combattest
