/*
 * Checks four small scene components: a loading screen that follows an asynchronous load, an
 * object kept across scenes, an audio player registered per scene, and a music picker that goes by
 * build index. Each test stages objects into scenes by index before boot, then loads those scenes
 * and looks at the live objects, the static registrations and the recorded sounds. Staging has to
 * come first because the objects are made when their scene is built.
 */
#include <gtest/gtest.h>

#include "flow/DontDestroy.h"
#include "flow/FlowFixture.h"
#include "flow/Gerenciador_Audio.h"
#include "flow/LoadScreenControl.h"
#include "flow/ObjetoSom.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Slider.h"

namespace zt::flowtest {
namespace {

class SceneUtilitiesTest : public FlowFixture {
protected:
    // Stages one root with one component of T into the scene at `index`.
    template <class T>
    void stage(int index, std::string name, std::function<void(GameObject&, T&)> setUp = {}) {
        // The name and the set-up function are captured by value, because this callback runs when
        // the scene is built, after stage() has returned.
        scenes->add(index, [name, setUp](Engine& e, FlowScenes::Roots& roots) {
            GameObject& o = e.CreateTemplate(name);
            T& c = o.AddComponent<T>();
            // The set-up is optional, and calling an empty std::function would throw.
            if (setUp) setUp(o, c);
            roots.push_back(&o);
        });
    }
    std::vector<PlayRecord> playsFrom(const std::string& source) const {
        std::vector<PlayRecord> out;
        for (const PlayRecord& p : recorder->plays()) {
            if (p.source == source && !p.oneShot) out.push_back(p);
        }
        return out;
    }
};

// ---- LoadScreenControl

class LoadScreenControlTest : public SceneUtilitiesTest {
protected:
    void SetUp() override {
        scenes->add(15, [](Engine& e, FlowScenes::Roots& roots) {
            GameObject& screen = e.CreateTemplate("LoadingScreen");
            // Starts hidden, so that a visible screen in the tests can only come from the loader.
            screen.SetActive(false);
            // The bar is a child of the screen and belongs to its tree, which is why only the
            // screen and the loader are added as roots.
            GameObject& bar = e.CreateObject("Bar", &screen);
            bar.AddComponent<Slider>();
            GameObject& loader = e.CreateTemplate("Loader");
            auto& c = loader.AddComponent<LoadScreenControl>();
            c.loadingScreenObj = &screen;
            c.slider = bar.GetComponent<Slider>();
            roots.push_back(&screen);
            roots.push_back(&loader);
        });
        boot();
        load(15);
    }
    LoadScreenControl& loader() { return *named("Loader").at(0)->GetComponent<LoadScreenControl>(); }
};

TEST_F(LoadScreenControlTest, ShowsTheScreenAtOnceAndMovesTheBarWithTheProgressUntilTheSceneLoads) {
    LoadScreenControl& c = loader();
    Slider* bar = c.slider.get();
    c.LoadScreenExample(16);
    EXPECT_TRUE(c.loadingScreenObj->activeSelf());
    ASSERT_NE(c.async, nullptr);
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);
    std::vector<float> shown;
    // The limit of ten readings ends the loop if the load never completes; the check of the active
    // scene after it then fails.
    while (activeScene() == 15 && shown.size() < 10) {
        frames(1);
        // Asked again after the frame, because the frame may have changed the scene, and the bar
        // belongs to scene 15.
        if (activeScene() == 15) shown.push_back(bar->value());
    }
    EXPECT_EQ(activeScene(), 16);
    // The load rises to 0.9 and holds there; the bar reads full in the frame it does.
    ASSERT_FALSE(shown.empty());
    EXPECT_FLOAT_EQ(shown.back(), 1.0f);
    // Covers every reading but the last, which is the full bar checked above. The earlier ones
    // must stay below 0.9 and rise from frame to frame.
    for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
        EXPECT_LT(shown[i], 0.9f);
        if (i > 0) {
            EXPECT_GT(shown[i], shown[i - 1]);
        }
    }
}

TEST_F(LoadScreenControlTest, ABuildIndexWithNoSceneStaysHereHidesTheScreenAndIsReportedOnce) {
    // Drops what boot and the first load may have reported, so the count below belongs to the
    // failed load.
    reports.clear();
    loader().LoadScreenExample(42);
    // Several frames are run so that a report repeated each frame would show up as more than one.
    frames(5);
    EXPECT_EQ(activeScene(), 15);
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_FALSE(loader().loadingScreenObj->activeSelf());
    EXPECT_EQ(loader().async, nullptr);
}

// ---- DontDestroy

TEST_F(SceneUtilitiesTest, TheFirstDontDestroyOutlivesEverySceneChangeAndEveryOtherIsDestroyed) {
    // KeepA and KeepB share the first scene, and the one staged first registers. KeepC arrives
    // later with scene 16 and finds the place taken.
    stage<DontDestroy>(0, "KeepA");
    stage<DontDestroy>(0, "KeepB");
    stage<DontDestroy>(16, "KeepC");
    boot();
    ASSERT_NE(DontDestroy::instance.get(), nullptr);
    GameObject* kept = &DontDestroy::instance->gameObject();
    EXPECT_EQ(kept->name(), "KeepA");
    EXPECT_TRUE(named("KeepB").empty());
    // Scene 0 comes twice and brings a new KeepA each time; the count of one and the unchanged
    // address show that the newcomer goes, not the kept object.
    for (int index : {15, 16, 0, 1, 0}) {
        load(index);
        EXPECT_EQ(&DontDestroy::instance->gameObject(), kept) << index;
        EXPECT_EQ(named("KeepA").size(), 1u) << index;
        EXPECT_TRUE(named("KeepB").empty());
        EXPECT_TRUE(named("KeepC").empty());
    }
}

// Registration must not be blocked by a destroyed object. No frame runs between the destruction of
// A and the arrival of B, so the place has to be free at once.
TEST(DontDestroyBareTest, AfterTheRegisteredObjectIsDestroyedTheNextOneRegisters) {
    Engine engine;
    GameObject& a = engine.CreateObject("A");
    a.AddComponent<DontDestroy>();
    engine.Destroy(a);
    GameObject& b = engine.CreateObject("B");
    auto& second = b.AddComponent<DontDestroy>();
    EXPECT_FALSE(b.isDestroyed());
    EXPECT_EQ(DontDestroy::instance.get(), &second);
}

// ---- Gerenciador_Audio

TEST_F(SceneUtilitiesTest, ASecondAudioPlayerInTheSceneDestroysItselfAndANewSceneRegistersAfresh) {
    // The player plays through the source that sons points to, so each staged player gets one on
    // its own object.
    auto withSource = [](GameObject& o, Gerenciador_Audio& g) { g.sons = &o.AddComponent<AudioSource>(); };
    stage<Gerenciador_Audio>(15, "Player1", withSource);
    stage<Gerenciador_Audio>(15, "Player2", withSource);
    stage<Gerenciador_Audio>(16, "Player3", withSource);
    boot();
    load(15);
    ASSERT_NE(Gerenciador_Audio::inst.get(), nullptr);
    EXPECT_EQ(Gerenciador_Audio::inst->gameObject().name(), "Player1");
    EXPECT_TRUE(named("Player2").empty());
    load(16); // not kept across scenes: the registered one went with scene 15
    ASSERT_NE(Gerenciador_Audio::inst.get(), nullptr);
    EXPECT_EQ(Gerenciador_Audio::inst->gameObject().name(), "Player3");
}

TEST_F(SceneUtilitiesTest, PlayAudioTwiceRestartsThePlayerWithTheSecondClip) {
    stage<Gerenciador_Audio>(15, "Player", [](GameObject& o, Gerenciador_Audio& g) {
        g.sons = &o.AddComponent<AudioSource>();
    });
    boot();
    load(15);
    // Removes any starts from the loads, leaving only the two calls below.
    recorder->clear();
    Gerenciador_Audio& g = *Gerenciador_Audio::inst;
    g.PlayAudio(ClipBank::Load(engine, "win_jingle"));
    g.PlayAudio(ClipBank::Load(engine, "lose_jingle"));
    const auto plays = playsFrom("Player");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].clip, "win_jingle");
    // The second call cuts the first clip off, so the two never sound together on this player.
    EXPECT_TRUE(plays[0].stopped);
    EXPECT_EQ(plays[1].clip, "lose_jingle");
    EXPECT_TRUE(g.sons->isPlaying());
    EXPECT_EQ(g.sons->clip.name(), "lose_jingle");
}

// ---- ObjetoSom

TEST_F(SceneUtilitiesTest, ObjetoSomPicksTheMusicByTheActiveScenesBuildIndex) {
    struct Case {
        int index;
        std::vector<std::string> starts; // the scene's own clip is "click"
    };
    // The indices sit at the edges of the level range: 1 and 14 inside it, 0 and 15 just outside.
    // Outside scene 0, the source's own clip starts first and the chosen music then replaces it,
    // giving two starts; scene 0 has the menu music alone.
    const std::vector<Case> cases = {
        {0, {"menu_music"}},
        {1, {"click", "level_music"}},
        {10, {"click", "level_music"}},
        {11, {"click", "level_music"}}, // level 11 like its neighbours
        {14, {"click", "level_music"}},
        {15, {"click", "menu_music"}},
        {20, {"click", "menu_music"}},
    };
    // All scenes are staged before boot, scene 0 included, since boot already loads that one.
    for (const Case& c : cases) {
        stage<ObjetoSom>(c.index, "Music", [this](GameObject& o, ObjetoSom& s) {
            auto& source = o.AddComponent<AudioSource>();
            source.clip = ClipBank::Load(engine, "click");
            s.audioSource = &source;
            s.musicamenu = ClipBank::Load(engine, "menu_music");
            s.musicasuspense = ClipBank::Load(engine, "level_music");
        });
    }
    boot();
    for (const Case& c : cases) {
        recorder->clear();
        load(c.index);
        std::vector<std::string> starts;
        // Keeps the clips in the order they started, so the comparison also catches the music
        // starting before the scene's own clip.
        for (const PlayRecord& p : playsFrom("Music")) starts.push_back(p.clip);
        EXPECT_EQ(starts, c.starts) << "scene " << c.index;
        ObjetoSom* s = named("Music").at(0)->GetComponent<ObjetoSom>();
        EXPECT_EQ(s->fase, c.index);
    }
}

} // namespace
} // namespace zt::flowtest
