/*
 * Checks the router, which lives from the first scene on and reacts to each scene load: it records
 * the build index, picks the music, and in levels places the display, the game state, the scenery
 * and the zombies. The tests boot the first scene, load others by index and inspect the objects,
 * the recorded sounds and the audio listener. Order matters in two places: the stored sound flag
 * is read at boot, and the router's load handler must run before those of the display and game
 * state.
 */
#include <gtest/gtest.h>

#include "flow/FlowFixture.h"
#include "flow/GameManager.h"
#include "game/LevelRows.h"
#include "flow/OndeEstou.h"
#include "flow/SaveKeys.h"
#include "flow/ScoreManager.h"
#include "flow/UIManager.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Text.h"

namespace zt::flowtest {
namespace {

class OndeEstouTest : public FlowFixture {
protected:
    // Starts of the router source's music, by clip name, since the recorder was cleared.
    std::vector<std::string> routerMusic() const {
        std::vector<std::string> out;
        // One-shot sounds are left out, so a click or another effect played through the same
        // source is not taken for a music start.
        for (const PlayRecord& p : recorder->plays()) {
            if (p.source == "Router" && !p.oneShot) out.push_back(p.clip);
        }
        return out;
    }
    AudioSource* routerSource() const { return router()->gameObject().GetComponent<AudioSource>(); }
};

TEST_F(OndeEstouTest, FaseIsMinusOneUntilTheFirstLoadThenTheBuildIndexOfEveryLoad) {
    // A router that has seen no load holds -1, which is no build index; 0 would be mistaken for
    // the first scene.
    EXPECT_EQ(OndeEstou{}.fase, -1);
    boot();
    ASSERT_NE(router(), nullptr);
    EXPECT_EQ(router()->fase, 0);
    for (int index : {15, 3, 19, 14, 0, 20, 11}) {
        load(index);
        EXPECT_EQ(router()->fase, index);
    }
}

// Coming back from the win screen, the game state and the display must already see the new
// level: their handlers run after the router's, which has set `fase`.
TEST_F(OndeEstouTest, LaterLevelLoadSetsFaseBeforeTheGameStateAndDisplayHandlersRun) {
    levelOptions[3].bootstrap = false; // only the game state's handler can start this level
    boot();
    load(1);
    // The game state was created with level 1 and is kept, so its first frame is already past and
    // cannot start level 3. Clearing the flag below leaves its load handler as the one thing that
    // can set it again.
    load(19);
    game()->jogoComecou = false;
    load(3);
    EXPECT_TRUE(game()->jogoComecou);
    // The display found this scene's objects: it only looks in levels.
    ASSERT_NE(display()->goldUI.get(), nullptr);
    // Comparing with the label found in the current scene shows that the display does not hold on
    // to the one from level 1.
    EXPECT_EQ(display()->goldUI.get(), label("goldUI"));
    ASSERT_NE(display()->pausePanel.get(), nullptr);
}

TEST_F(OndeEstouTest, LevelLoadsCopyTheSingletonTemplatesAndLaterCopiesRemoveThemselves) {
    boot();
    // Neither singleton exists until a level is loaded; the first scene only brings the router.
    EXPECT_EQ(countComponents<UIManager>(), 0u);
    EXPECT_EQ(countComponents<GameManager>(), 0u);
    load(1);
    UIManager* firstDisplay = display();
    GameManager* firstGame = game();
    ASSERT_NE(firstDisplay, nullptr);
    ASSERT_NE(firstGame, nullptr);
    // The list mixes levels with other scenes and repeats level 1. The same pointers must survive
    // all of them, and a surplus copy must be gone by the time the load returns.
    for (int index : {1, 19, 2, 14, 0, 7}) {
        load(index);
        EXPECT_EQ(countComponents<UIManager>(), 1u) << index;
        EXPECT_EQ(countComponents<GameManager>(), 1u) << index;
        EXPECT_EQ(countComponents<ScoreManager>(), 1u) << index;
        EXPECT_EQ(display(), firstDisplay);
        EXPECT_EQ(game(), firstGame);
    }
}

TEST_F(OndeEstouTest, MusicRestartsAtEveryLoadWithTheClipOfTheBuildIndex) {
    // The flag has to be stored before boot, because the router takes its mute from it at launch
    // and does not follow later changes.
    store.SetBool(SaveKeys::kSound, true);
    boot();
    struct Case {
        int index;
        const char* clip;
    };
    // Level 11 gets the level music like its neighbours.
    const Case cases[] = {{1, "level_music"}, {1, "level_music"}, {19, "menu_music"}, {0, "menu_music"},
                          {0, "menu_music"},  {10, "level_music"}, {11, "level_music"}, {12, "level_music"},
                          {14, "level_music"}, {15, "menu_music"}, {17, "menu_music"}, {20, "menu_music"}};
    for (const Case& c : cases) {
        // Cleared for each load, so the comparison below sees the starts of this load alone.
        recorder->clear();
        load(c.index);
        // Exactly one start per load, even for the clip already playing.
        EXPECT_EQ(routerMusic(), std::vector<std::string>{c.clip}) << "scene " << c.index;
        EXPECT_TRUE(routerSource()->isPlaying());
    }
}

TEST_F(OndeEstouTest, FirstSceneStartsTheMenuMusicThroughTheLoadNotification) {
    store.SetBool(SaveKeys::kSound, true);
    // LoadNow is used in place of boot() to show that the very first scene load is enough to start
    // the music.
    ASSERT_TRUE(engine.scenes().LoadNow(0).ok());
    EXPECT_EQ(routerMusic(), std::vector<std::string>{"menu_music"});
}

TEST_F(OndeEstouTest, SceneryIsCopiedForLevelsOneToTenOnly) {
    boot();
    for (int level = 1; level <= 14; ++level) {
        load(level);
        const auto copies = named("Scenery");
        // Exactly one copy also means that the previous level's copy has gone: going from level 1
        // to level 2 must not leave two.
        EXPECT_EQ(copies.size(), level <= 10 ? 1u : 0u) << "level " << level;
        if (!copies.empty()) {
            EXPECT_EQ(copies[0]->transform().position(), (Vec3{1.0f, 2.0f, 3.0f}));
        }
    }
    for (int index : {0, 15, 19, 20}) {
        load(index);
        EXPECT_TRUE(named("Scenery").empty()) << index;
    }
}

TEST_F(OndeEstouTest, ZombiesArePlacedAtTheirPointsWithNoRotationAndNoneForLevelFourteen) {
    // The point belongs to the zombie's number, not to the level: zombie n stands at points[n - 1]
    // in each level that places it.
    const Vec3 points[9] = {{9, 0, -94.78f}, {13, 0, -100.78f}, {7, 0, -104.78f}, {2, 0, -80.78f}, {5, 0, -90.78f},
                            {0, 0, -85.78f}, {0, 0, -95.78f},   {0, 0, -102.78f}, {0, 0, -55.78f}};
    // Indexed by level, with entry 0 unused. A level places zombies 1 up to its number without
    // gaps: level 4 has 7, so zombies 1 to 7 are present and 8 and 9 are absent.
    const int placed[15] = {0, 5, 5, 5, 7, 7, 7, 7, 7, 7, 9, 7, 7, 7, 0};
    boot();
    for (int level = 1; level <= 14; ++level) {
        load(level);
        int total = 0;
        for (int n = 1; n <= 9; ++n) {
            const auto copies = named("Zombie" + std::to_string(n));
            const bool expected = n <= placed[level];
            ASSERT_EQ(copies.size(), expected ? 1u : 0u) << "level " << level << " zumbi" << n;
            if (!expected) continue;
            ++total;
            const Transform& t = copies[0]->transform();
            EXPECT_EQ(t.position(), points[n - 1]) << "level " << level << " zumbi" << n;
            EXPECT_EQ(t.rotation(), identityRotation()) << "level " << level << " zumbi" << n;
            EXPECT_EQ(copies[0]->tag(), "Zombie");
        }
        // The tag search would also find a zombie under another name, which the search by name
        // above would miss.
        EXPECT_EQ(engine.FindGameObjectsWithTag("Zombie").size(), static_cast<std::size_t>(total));
        // Ties the placed zombies to the level table, so a change to one without the other fails
        // here.
        EXPECT_EQ(total, LevelRows::row(level)->zombiesPlaced);
    }
    load(19);
    EXPECT_TRUE(engine.FindGameObjectsWithTag("Zombie").empty());
}

TEST_F(OndeEstouTest, AnEmptyZombieTemplatePlacesNothingAndTheRestStillCome) {
    // Runs on the first scene's roots, whose front one carries the router, and therefore has to be
    // added before boot() loads that scene.
    scenes->add(0, [](Engine&, FlowScenes::Roots& roots) {
        roots.front()->GetComponent<OndeEstou>()->zumbi3 = nullptr;
    });
    boot();
    load(1);
    // Level 1 places five zombies; the empty third template takes away one and does not stop the
    // fourth and fifth.
    EXPECT_EQ(engine.FindGameObjectsWithTag("Zombie").size(), 4u);
    EXPECT_TRUE(named("Zombie3").empty());
}

struct SoundCase {
    const char* name;
    int flag; // -1 absent, 0 "False", 1 "True"
    bool on;
};

// Runs once for each state of the stored flag. An absent flag counts as sound off, the same as a
// stored false.
class RouterSoundFlagTest : public OndeEstouTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(RouterSoundFlagTest, SetsListenerAndRouterMuteBeforeTheFirstFrame) {
    const SoundCase c = GetParam();
    // With -1 nothing is written, so the key is truly absent and not merely false.
    if (c.flag >= 0) store.SetBool(SaveKeys::kSound, c.flag == 1);
    boot();
    EXPECT_EQ(router()->m_audio, c.on);
    EXPECT_EQ(audio.listener().volume, c.on ? 1.0f : 0.0f);
    EXPECT_EQ(audio.listener().pause, !c.on);
    EXPECT_EQ(routerSource()->mute, !c.on);
}

INSTANTIATE_TEST_SUITE_P(Flags, RouterSoundFlagTest,
                         ::testing::Values(SoundCase{"absent", -1, false}, SoundCase{"false", 0, false},
                                           SoundCase{"true", 1, true}),
                         [](const ::testing::TestParamInfo<SoundCase>& p) { return std::string(p.param.name); });

TEST_F(OndeEstouTest, RouterMusicStaysMutedForTheRunWhenTheLaunchHadNoSoundFlag) {
    boot();
    ASSERT_TRUE(routerSource()->mute);
    // The options screen turns the listener on later; the router's own mute stays.
    store.SetBool(SaveKeys::kSound, true);
    audio.setListenerVolume(1.0f);
    audio.setListenerPaused(false);
    load(1);
    load(0);
    EXPECT_TRUE(routerSource()->mute);
}

// No level is loaded here, so the display and game state do not exist and have no handlers of
// their own. The single entry left in sceneLoaded, and the single music start, are the first
// router's.
TEST_F(OndeEstouTest, ASecondRouterDestroysItselfAndRunsNoSecondHandler) {
    store.SetBool(SaveKeys::kSound, true);
    boot();
    OndeEstou* first = router();
    recorder->clear();
    load(0); // the first scene again brings a second router
    EXPECT_EQ(router(), first);
    EXPECT_EQ(countComponents<OndeEstou>(), 1u);
    EXPECT_EQ(routerMusic().size(), 1u);
    EXPECT_EQ(engine.scenes().sceneLoaded.size(), 1u);
}

} // namespace
} // namespace zt::flowtest
