/*
 * Builds a small game for the menu tests: an engine with component types, a scene list with empty
 * scene files, ads, an application, audio and a store in temporary directories. What the game does
 * is caught in lists that tests read, such as reports, loaded scenes, opened addresses and ad
 * calls. The constructor's order matters, since the scene files must be on disk before they are
 * installed. Tests then move time forward with frames or seconds and replace scene files when they
 * need content.
 */
#include "menus/MenuFixture.h"

#include "menus/MenuComponents.h"
#include "game/GameClips.h"
#include "platform/data/SceneFiles.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ClipBank.h"
#include "platform/store/Prefs.h"

namespace zt::menustest {

// The position in this list is the build index: level n is at n, and LevelSelect, Shop, Credits,
// Options, Win and Lose follow at 15 to 20. Tests use these numbers directly, so a new name may
// only be added at the end.
std::vector<std::string> buildNames() {
    std::vector<std::string> names{"MainMenu"};
    for (int i = 1; i <= 14; ++i) names.push_back("Level" + std::to_string(i));
    for (const char* n : {"LevelSelect", "Shop", "Credits", "Options", "Win", "Lose"}) names.emplace_back(n);
    return names;
}

namespace {
EngineSettings reportingTo(std::vector<std::string>& reports) {
    EngineSettings s;
    // The lambda holds a reference to the vector, which must therefore live as long as the engine
    // reports into it.
    s.report = [&reports](const std::string& line) { reports.push_back(line); };
    return s;
}
} // namespace

MenuFixture::MenuFixture() : engine(reportingTo(reports)) {
    registerPlatformComponents(registry);
    registerMenuComponents(registry);
    // The active registry is a plain pointer to this fixture's member, which is why the destructor
    // sets it back to null.
    ComponentRegistry::setActive(&registry);

    std::string list = "{ \"scenes\": [";
    const std::vector<std::string> names = buildNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The first entry becomes { "index": 0, "name": "MainMenu", "file": "scenes/MainMenu.json"
        // }. The comma goes in front of each entry but the first, so the list ends without a
        // trailing one.
        list += (i ? ",\n" : "\n") + std::string("{ \"index\": ") + std::to_string(i) + ", \"name\": \"" + names[i] +
                "\", \"file\": \"scenes/" + names[i] + ".json\" }";
        data.write("scenes/" + names[i] + ".json", "{ \"objects\": [] }");
    }
    data.write("build.json", list + "\n] }");

    ads = &engine.addModule(std::make_unique<AdProviders>(engine.time()));
    app = &engine.addModule(std::make_unique<Application>());
    app->setOpenHook([this](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    engine.addModule(GameClips::makeBank());
    auto backend = std::make_unique<RecordingAudioBackend>();
    // The raw pointer is taken before ownership moves to the audio system; after the move, backend
    // is empty.
    recorder = backend.get();
    audio = &engine.addModule(std::make_unique<AudioSystem>(engine, std::move(backend)));
    PrefStoreSettings ps;
    ps.directory = saves.path();
    ps.keyOverride = "menus-test-key";
    store = &engine.addModule(std::make_unique<Prefs>(std::make_unique<PrefStore>(ps))).store();

    auto files = SceneFiles::install(engine, registry, data.path());
    EXPECT_TRUE(files.ok()) << files.message();
    // Records scene loads by index, including those a test makes itself through LoadNow, so tests
    // clear the list before counting.
    engine.scenes().sceneLoaded.Subscribe([this](const Scene& scene, LoadSceneMode) { loads.push_back(scene.buildIndex); });
}

MenuFixture::~MenuFixture() { ComponentRegistry::setActive(nullptr); }

void MenuFixture::frames(int count) {
    for (int i = 0; i < count; ++i) engine.Tick(kFrame);
}

void MenuFixture::seconds(float s) {
    // The small slack keeps rounding in the summed frame times from adding one frame too many.
    const double until = engine.time().time() + static_cast<double>(s);
    while (engine.time().time() < until - 1e-6) engine.Tick(kFrame);
}

AudioClipRef MenuFixture::clip(const std::string& name) const { return ClipBank::Load(engine, name); }

void MenuFixture::loadSceneFile(int buildIndex, const std::string& json) {
    // The file is replaced on disk and stays so for later loads in the same test. An index outside
    // the list throws from at().
    data.write("scenes/" + buildNames().at(static_cast<std::size_t>(buildIndex)) + ".json", json);
    const Status s = engine.scenes().LoadNow(buildIndex);
    ASSERT_TRUE(s.ok()) << s.message();
}

void MenuFixture::writeTemplate(const std::string& name, const std::string& json) {
    data.write("templates/" + name + ".json", json);
}

std::size_t MenuFixture::adCalls(AdCall::What what, AdKind kind, bool acceptedOnly) const {
    std::size_t n = 0;
    // With acceptedOnly false, refused calls are counted too.
    for (const AdCall& c : ads->calls()) {
        if (c.what == what && c.kind == kind && (!acceptedOnly || c.accepted)) ++n;
    }
    return n;
}

void MenuFixture::useAds(const char* word) { ASSERT_TRUE(ads->applySettingWord(word).ok()) << word; }

GameObject& MenuFixture::objectWithSource(const std::string& name) {
    GameObject& o = engine.CreateObject(name);
    o.AddComponent<AudioSource>();
    return o;
}

GameObject& MenuFixture::sleepingObject(const std::string& name) {
    GameObject& o = engine.CreateObject(name);
    // Switched off after creation, so Find does not return it until a test activates it.
    o.SetActive(false);
    return o;
}

} // namespace zt::menustest
