/*
 * Builds a whole engine for a flow test and stages its scenes in code. The constructor adds the
 * modules, makes the shared templates and registers stage functions by build index; a scene load
 * then reaches FlowScenes::build, which runs them and hands back the roots they made. Staging
 * happens at load time, so levelOptions and bootWithVideoAds count only when set before the load.
 * boot() comes before load(), because scene 0 holds the router. The lookup helpers search the
 * engine's current objects on each call and cache nothing.
 */
#include "flow/FlowFixture.h"

#include <cmath>

#include "ads/VideoAds.h"
#include "flow/GameManager.h"
#include "flow/InicializaFase.h"
#include "flow/OndeEstou.h"
#include "flow/ScoreManager.h"
#include "flow/UIManager.h"
#include "game/GameClips.h"
#include "game/ObjectNames.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zt::flowtest {

namespace {

// The pause panel's controller: slides in, stays, slides out, on real time.
const char* kPanelController = R"({
  "defaultState": "Hidden",
  "states": [
    { "name": "Hidden", "pose": "panel_hidden" },
    { "name": "Move_UI_Win", "pose": "panel_slide_in", "length": 0.5 },
    { "name": "Shown", "pose": "panel_shown" },
    { "name": "Move_UI_Win_out", "pose": "panel_slide_out", "length": 0.5 }
  ],
  "transitions": [
    { "from": "Move_UI_Win", "to": "Shown", "exitTime": 1.0 },
    { "from": "Move_UI_Win_out", "to": "Hidden", "exitTime": 1.0 }
  ]
})";

// Index and level number coincide for 1 to 14, so level 3 becomes {3, "Level3",
// "scenes/Level3.json"}. The stage functions rely on that match.
std::vector<SceneEntry> buildList() {
    std::vector<SceneEntry> list;
    auto add = [&list](int index, std::string name) { list.push_back(SceneEntry{index, name, "scenes/" + name + ".json"}); };
    add(0, "MainMenu");
    for (int level = 1; level <= 14; ++level) add(level, "Level" + std::to_string(level));
    add(15, "LevelSelection");
    add(16, "Shop");
    add(17, "Extra");
    add(18, "Options");
    add(19, "WinScreen");
    add(20, "LoseScreen");
    return list;
}

// T is deduced from the unique_ptr, so the caller gets the concrete module type back. Ownership
// moves into the engine; the fixture's members are only references.
template <class T>
T& module(Engine& engine, std::unique_ptr<T> m) {
    return engine.addModule(std::move(m));
}

} // namespace

// Uses find() because operator[] would insert and is not allowed on a const map. An index that was
// never built reads 0.
int FlowScenes::builds(int buildIndex) const {
    auto it = builds_.find(buildIndex);
    return it == builds_.end() ? 0 : it->second;
}

Result<FlowScenes::Roots> FlowScenes::build(Engine& engine, const SceneEntry& entry) {
    // Counted before any stage runs, so an index with nothing staged still counts as built.
    ++builds_[entry.buildIndex];
    Roots roots;
    auto it = stages_.find(entry.buildIndex);
    if (it != stages_.end()) {
        // Stages run in the order they were added and share one roots vector, so a later stage
        // sees the roots of the earlier ones.
        for (const Stage& stage : it->second) stage(engine, roots);
    }
    return roots;
}

// Initialisers run in the order the header declares the members. reports and dir come before
// engine, so the report callback and the paths passed below already have something to refer to.
FlowFixture::FlowFixture()
    : engine(EngineSettings{8, [this](const std::string& m) { reports.push_back(m); }}),
      ads(module(engine, std::make_unique<AdProviders>(engine.time()))),
      app(module(engine, std::make_unique<Application>())),
      clips(module(engine, GameClips::makeBank())),
      audio(module(engine, [this] {
          auto backend = std::make_unique<RecordingAudioBackend>();
          // The raw pointer is taken before the backend is moved into the AudioSystem, which owns
          // it from then on. recorder is declared ahead of audio; declared after it, its nullptr
          // default would overwrite this value.
          recorder = backend.get();
          return std::make_unique<AudioSystem>(engine, std::move(backend));
      }())),
      animators(module(engine, std::make_unique<AnimatorControllers>(engine, dir.path()))),
      store(module(engine, std::make_unique<Prefs>(std::make_unique<PrefStore>(
                                   PrefStoreSettings{dir.path(), "progress.db", "flow-test-key"},
                                   [this](const std::string& m) { reports.push_back(m); })))
                .store()) {
    // EXPECT, not ASSERT: googletest's fatal assertions return from the function and cannot be
    // used in a constructor.
    EXPECT_TRUE(animators.define("panel", kPanelController).ok());

    uiTemplate = &engine.CreateTemplate("UIManagerGO");
    uiTemplate->AddComponent<UIManager>();
    gameTemplate = &engine.CreateTemplate("GameManagerGO");
    gameTemplate->AddComponent<GameManager>();
    gameTemplate->AddComponent<ScoreManager>();
    sceneryTemplate = &engine.CreateTemplate("Scenery");
    sceneryTemplate->transform().localPosition = Vec3{1.0f, 2.0f, 3.0f};
    // Names count from 1 and slots from 0: "Zombie1" sits in zombieTemplates[0] and "Zombie9" in
    // zombieTemplates[8].
    for (int i = 0; i < 9; ++i) {
        GameObject& z = engine.CreateTemplate("Zombie" + std::to_string(i + 1));
        z.setTag("Zombie");
        // Templates stand somewhere else and turned: copies must not keep either.
        z.transform().localPosition = Vec3{100.0f, 5.0f, 100.0f};
        z.transform().localRotation = eulerDegrees(Vec3{0.0f, 90.0f, 0.0f});
        zombieTemplates[static_cast<std::size_t>(i)] = &z;
    }

    // Shared with the engine, so a test can still replace or add stages and read build counts
    // after the builder is installed.
    scenes = std::make_shared<FlowScenes>();
    engine.scenes().setBuildList(buildList());
    engine.scenes().setBuilder(scenes);
    scenes->set(0, [this](Engine& e, FlowScenes::Roots& roots) { stageBoot(e, roots); });
    for (int level = 1; level <= 14; ++level) {
        // level is captured by value because the lambda runs long after the loop has ended.
        // Indices 15 to 20 get no stage and load as empty scenes.
        scenes->set(level, [this, level](Engine& e, FlowScenes::Roots& roots) { stageLevel(level, e, roots); });
    }
}

// Members are destroyed in reverse order, so the engine goes before dir and reports, which its
// modules and callback use.
FlowFixture::~FlowFixture() = default;

void FlowFixture::stageBoot(Engine& e, FlowScenes::Roots& roots) {
    GameObject& routerObject = e.CreateTemplate("Router");
    routerObject.AddComponent<AudioSource>();
    auto& r = routerObject.AddComponent<OndeEstou>();
    r.UIManagerGO = uiTemplate;
    r.GameManagerGO = gameTemplate;
    r.cenario1 = sceneryTemplate;
    // zombieTemplate(n) is numbered from 1 and yields the address of the router's slot, hence the
    // dereference and the n - 1 on the array side.
    for (int n = 1; n <= 9; ++n) *r.zombieTemplate(n) = zombieTemplates[static_cast<std::size_t>(n - 1)];
    r.musicamenu = ClipBank::Load(e, "menu_music");
    r.musicasuspense = ClipBank::Load(e, "level_music");
    roots.push_back(&routerObject);

    if (bootWithVideoAds) {
        GameObject& adsObject = e.CreateTemplate("Ads");
        auto& source = adsObject.AddComponent<AudioSource>();
        auto& v = adsObject.AddComponent<VideoAds>();
        v.audioSource = &source;
        v.audioClick = ClipBank::Load(e, "click");
        roots.push_back(&adsObject);
    }
}

void FlowFixture::stageLevel(int level, Engine& e, FlowScenes::Roots& roots) {
    // A level without an entry gets the defaults, bootstrap and HUD both on. Checking count()
    // first keeps the lookup from inserting an entry.
    const LevelOptions opt = levelOptions.count(level) ? levelOptions.at(level) : LevelOptions{};
    if (opt.hud) {
        GameObject& hud = e.CreateTemplate("HUD");
        for (const char* name : {"goldUI", "humanLeftUI", "zombieLeftUI", "txt_Level"}) {
            e.CreateObject(name, &hud).AddComponent<Text>();
        }
        e.CreateObject("PauseButton", &hud).AddComponent<Button>();
        e.CreateObject("LoadingBarSlider", &hud).AddComponent<Slider>();
        GameObject& panel = e.CreateObject("PausePanel", &hud);
        auto& animator = panel.AddComponent<Animator>();
        // Must match the name the constructor passes to animators.define().
        animator.controller = "panel";
        animator.updateMode = AnimatorUpdateMode::UnscaledTime;
        for (const char* name : {"BtnPauseReturn", ObjectNames::kPauseRestartButton, ObjectNames::kPauseMenuButton}) {
            e.CreateObject(name, &panel).AddComponent<Button>();
        }
        // Only the HUD is a root; the labels, buttons, slider and panel hang below it as children.
        roots.push_back(&hud);
    }
    if (opt.bootstrap) {
        GameObject& init = e.CreateTemplate("Init");
        auto& b = init.AddComponent<InicializaFase>();
        // On level 5 an unset bootstrapFase gives 5, while a value of 3 gives 3, which lets a test
        // make the bootstrap disagree with the scene index.
        b.fase = opt.bootstrapFase.value_or(level);
        b.m_zombiesLeft = opt.sceneZombies;
        b.m_humanLeft = opt.sceneHumans;
        roots.push_back(&init);
    }
}

void FlowFixture::boot() {
    // A failed ASSERT leaves only this helper, and the calling test carries on with its next
    // statement.
    ASSERT_TRUE(engine.scenes().LoadNow(0).ok());
    frames(1);
}

void FlowFixture::load(int buildIndex) {
    ASSERT_TRUE(engine.scenes().LoadScene(buildIndex)) << buildIndex;
    frames(1);
    // LoadScene() only accepts the request, so the active index is checked after the frame that
    // carries it out.
    ASSERT_EQ(activeScene(), buildIndex);
}

void FlowFixture::frames(int count) {
    for (int i = 0; i < count; ++i) engine.Tick(kFrame);
}

// Rounds to the nearest frame. 0.5 / kFrame lands just under 30 in float, so a plain cast would
// run 29 frames instead of 30. Less than half a frame runs none.
void FlowFixture::run(float seconds) { frames(static_cast<int>(std::lround(seconds / kFrame))); }

OndeEstou* FlowFixture::router() const { return OndeEstou::instance.get(); }
ScoreManager* FlowFixture::score() const { return ScoreManager::instance.get(); }
GameManager* FlowFixture::game() const { return GameManager::instance.get(); }
UIManager* FlowFixture::display() const { return UIManager::instance.get(); }
VideoAds* FlowFixture::videoAds() const { return VideoAds::instance.get(); }

// Returns the Text of the first live object with this name that has one, passing over namesakes
// without it, or null when there is none.
Text* FlowFixture::label(const std::string& name) const {
    for (GameObject* o : named(name)) {
        if (Text* t = o->GetComponent<Text>()) return t;
    }
    return nullptr;
}

Button* FlowFixture::button(const std::string& name) const {
    for (GameObject* o : named(name)) {
        if (Button* b = o->GetComponent<Button>()) return b;
    }
    return nullptr;
}

std::vector<GameObject*> FlowFixture::named(const std::string& name) const {
    std::vector<GameObject*> out;
    for (GameObject* o : engine.objects()) {
        // Objects flagged as destroyed are skipped, so the size of the result is a count of live
        // ones.
        if (!o->isDestroyed() && o->name() == name) out.push_back(o);
    }
    return out;
}

// Copies the matching calls in the order they were recorded; both what and kind must match.
std::vector<AdCall> FlowFixture::adCalls(AdCall::What what, AdKind kind) const {
    std::vector<AdCall> out;
    for (const AdCall& c : ads.calls()) {
        if (c.what == what && c.kind == kind) out.push_back(c);
    }
    return out;
}

} // namespace zt::flowtest
