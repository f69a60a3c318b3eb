/*
 * Builds the two harnesses with which the tests drive a complete game. ProbeGame writes a small
 * data folder, starts a runtime on it and then swaps one scene file between loads, while SavedGame
 * fills a save folder first and runs the shipped data over it. Both go through startGame, which
 * gives a null game and a recorded test failure when start-up fails, so a test has to check ok()
 * before it uses the game. The loading helpers ask for a scene and then tick frames, so that the
 * change has taken place when they return.
 */
#include "hardening/HardeningFixture.h"

#include <filesystem>
#include <fstream>

#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace zt::hardening {

namespace {
// Rewrites a file in place and then cuts it to length: emptying it first would free its
// block on every write, which a disk mounted with online discard makes cost milliseconds,
// and the field tests write thousands of scenes.
void rewrite(const std::string& path, const std::string& text) {
    {
        // Opening for both reading and writing neither creates nor truncates the file, so old
        // bytes stay until overwritten and a missing file lands in the branch below.
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        if (!f) {
            std::ofstream fresh(path, std::ios::binary);
            fresh << text;
            return;
        }
        f.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    // Runs once the block above has flushed and closed the stream; 40 bytes written over a
    // 100-byte file leave 60 stale ones, which this drops.
    std::filesystem::resize_file(path, text.size());
}

// The whole game on `assets`, saving in `saves`, its reports kept; null (with a test
// failure) when it does not start.
std::unique_ptr<GameRuntime> startGame(const std::string& assets, const std::string& saves,
                                       std::vector<std::string>& reports) {
    RuntimeSettings settings;
    settings.assetsDir = assets;
    settings.saveDir = saves;
    settings.storeKey = kStoreKey;
    settings.report = [&reports](const std::string& line) { reports.push_back(line); };
    auto made = GameRuntime::create(settings);
    if (!made.ok()) {
        ADD_FAILURE() << made.message();
        return nullptr;
    }
    if (Status s = made.value()->start(); !s.ok()) {
        ADD_FAILURE() << s.message();
        return nullptr;
    }
    return std::move(made.value());
}

void copyFolder(const std::string& from, const std::string& to) {
    std::filesystem::create_directories(to);
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}
} // namespace

ProbeGame::ProbeGame() {
    const std::string shipped = GameRuntime::defaultAssetsDir();
    copyFolder(shipped + "/animators", data_.path() + "/animators");
    copyFolder(shipped + "/templates", data_.path() + "/templates");
    data_.write("build.json", R"({ "scenes": [
        { "index": 0, "name": "Start", "file": "scenes/Start.json" },
        { "index": 1, "name": "Probe", "file": "scenes/Probe.json" } ] })");
    data_.write("scenes/Start.json", R"({ "objects": [ { "name": "Marker" } ] })");
    data_.write("scenes/Probe.json", R"({ "objects": [] })");

    game_ = startGame(data_.path(), saves_.path(), reports);
}

// Ends the game while the report list its callback writes to and both folders still exist.
ProbeGame::~ProbeGame() { game_.reset(); }

int ProbeGame::activeScene() { return engine().scenes().GetActiveScene().buildIndex; }

// A refused probe leaves the scene index unchanged, so the result means something only when scene
// 0 was running: call backToStart after each probe that loaded.
bool ProbeGame::loadProbe(const std::string& json) {
    rewrite(data_.path() + "/scenes/Probe.json", json);
    engine().scenes().LoadScene(1);
    game_->tick(kFrame);
    return activeScene() == 1;
}

void ProbeGame::backToStart() {
    engine().scenes().LoadScene(0);
    game_->tick(kFrame);
}

void ProbeGame::writeTemplate(const std::string& name, const std::string& json) const {
    data_.write("templates/" + name + ".json", json);
}

SavedGame::SavedGame(const Entries& stored) {
    {
        PrefStoreSettings s;
        s.directory = saves_.path();
        s.keyOverride = kStoreKey;
        PrefStore store(s, [this](const std::string& line) { reports.push_back(line); });
        for (const auto& [key, value] : stored) store.SetString(key, value);
        if (!store.Save()) ADD_FAILURE() << "the test's store did not save";
    }
    game_ = startGame(GameRuntime::defaultAssetsDir(), saves_.path(), reports);
}

SavedGame::~SavedGame() { game_.reset(); }

int SavedGame::activeScene() { return engine().scenes().GetActiveScene().buildIndex; }

void SavedGame::frames(int n) {
    for (int i = 0; i < n; ++i) game_->tick(kFrame);
}

// Rounds to the nearest frame: 0.01 s is 0.6 frames, and 0.6 + 0.5 truncates to 1.
void SavedGame::seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

void SavedGame::load(int buildIndex) {
    engine().scenes().LoadScene(buildIndex);
    frames(3);
}

bool SavedGame::click(const std::string& name) {
    Button* b = UiSystem::findButton(engine(), name);
    if (!b || !b->Click()) return false;
    frames(3);
    return true;
}

std::string SavedGame::text(const std::string& name) {
    const Text* t = UiSystem::findText(engine(), name);
    return t ? t->text : std::string("(none)");
}

// The placeholder keeps a missing key apart from one stored as an empty string.
std::string SavedGame::saved(const std::string& key) const {
    const auto v = game_->store().PeekSaved(key);
    return v ? *v : std::string("(absent)");
}

} // namespace zt::hardening
