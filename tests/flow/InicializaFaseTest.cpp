/*
 * Checks that loading a level sets the score keeper's zombie and human counts by level number,
 * hides the pause panel, reloads the gold and starts the game. The fixture's tests load scenes and
 * read the shared score keeper, game state and labels straight after the load, without running a
 * further frame themselves. The last test uses a bare engine with none of those singletons.
 */
#include <gtest/gtest.h>

#include "flow/FlowFixture.h"
#include "flow/GameManager.h"
#include "flow/InicializaFase.h"
#include "flow/SaveKeys.h"
#include "flow/ScoreManager.h"
#include "platform/ui/Text.h"

namespace zt::flowtest {
namespace {

class InicializaFaseTest : public FlowFixture {};

// The score keeper's own first frame sets the same counts; loading a first level before
// the one under test leaves only the bootstrap to set them.
TEST_F(InicializaFaseTest, SetsEachLevelsCountsOverTheSceneValues) {
    struct Row {
        int level;
        std::int32_t zombies;
        std::int32_t humans;
    };
    const Row rows[] = {{1, 5, 5},  {2, 5, 8},  {3, 5, 8},  {4, 7, 8},  {5, 7, 8},  {6, 7, 8},  {7, 7, 8},
                        {8, 7, 8},  {9, 7, 8},  {10, 9, 7}, {11, 7, 7}, {12, 7, 7}, {13, 7, 7}, {14, 10, 6}};
    for (const Row& r : rows) {
        levelOptions[r.level].sceneZombies = 99;
        levelOptions[r.level].sceneHumans = 98;
    }
    boot();
    load(1);
    for (const Row& r : rows) {
        // Leaving for a scene that is no level and spoiling both counts keeps a value left by the
        // previous row from passing: levels 2 and 3 both expect 5 and 8.
        load(15);
        score()->m_zombiesLeft = -3;
        score()->m_humanLeft = -3;
        load(r.level);
        EXPECT_EQ(score()->m_zombiesLeft, r.zombies) << "level " << r.level;
        EXPECT_EQ(score()->m_humanLeft, r.humans) << "level " << r.level;
        EXPECT_EQ(label("zombieLeftUI")->text, std::to_string(r.zombies));
    }
}

// 0 and 15 lie just outside levels 1 to 14. The scene's 4 zombies and 3 humans must stand, where
// level 6 by its own number would give 7 and 8.
TEST_F(InicializaFaseTest, AFaseOutsideTheLevelsHandsTheScenesOwnCountsOn) {
    boot();
    load(1);
    for (std::int32_t fase : {0, 15, 21}) {
        SCOPED_TRACE(fase);
        levelOptions[6] = LevelOptions{true, true, fase, 4, 3};
        load(6);
        EXPECT_EQ(score()->m_zombiesLeft, 4);
        EXPECT_EQ(score()->m_humanLeft, 3);
        load(15);
    }
}

TEST_F(InicializaFaseTest, HidesThePanelReloadsGoldAndStartsTheGameBeforeTheFirstFrame) {
    boot();
    load(1);
    load(19);
    game()->jogoComecou = false;
    // Stored while the score keeper already exists, so 61 reaches m_gold only if the load reads
    // the gold again.
    store.SetInt(SaveKeys::kGold, 61);
    load(2); // the panel is hidden in the load's frame, before StartUI's 0.001 s are up
    EXPECT_FALSE(named("PausePanel").at(0)->activeSelf());
    EXPECT_TRUE(game()->jogoComecou);
    EXPECT_EQ(score()->m_gold, 61);
    EXPECT_EQ(label("goldUI")->text, "61");
}

TEST(InicializaFaseBareTest, WithoutTheSingletonsItOnlySetsItsOwnCounts) {
    Engine engine;
    auto& b = engine.CreateObject("Init").AddComponent<InicializaFase>();
    b.fase = 10;
    engine.Tick(kFrame);
    EXPECT_EQ(b.m_zombiesLeft, 9);
    EXPECT_EQ(b.m_humanLeft, 7);
    EXPECT_EQ(b.pausePanel.get(), nullptr);
}

} // namespace
} // namespace zt::flowtest
