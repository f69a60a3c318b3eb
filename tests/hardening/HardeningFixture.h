#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameRuntime.h"
#include "support/TempDir.h"

namespace zt::hardening {

constexpr float kFrame = 1.0f / 60.0f;

// The whole game (GameRuntime with every service and the real scene files) over a data
// folder of the test's own: build.json lists "Start" (0, empty) and "Probe" (1), and the
// shipped animators and templates are copied in, so a probe scene may use them. Every line
// the runtime reports lands in `reports`.
class ProbeGame {
public:
    ProbeGame();
    ~ProbeGame();

    bool ok() const { return game_ != nullptr; }
    Engine& engine() { return game_->engine(); }
    GameRuntime& game() { return *game_; }

    // Writes data/scenes/Probe.json and asks for scene 1; runs the frame that loads it.
    // True when the probe scene is what then runs.
    bool loadProbe(const std::string& json);
    // Back to the empty scene 0 (after a probe that loaded).
    void backToStart();
    void writeTemplate(const std::string& name, const std::string& json) const;
    int activeScene();

    std::vector<std::string> reports;

private:
    test::TempDir data_;
    test::TempDir saves_;
    std::unique_ptr<GameRuntime> game_;
};

// The shipped game (its own data folder) over a save folder that a test fills first: the
// store is written and saved by a PrefStore of its own, closed, and then the game starts on
// it as a fresh process would.
class SavedGame {
public:
    using Entries = std::vector<std::pair<std::string, std::string>>;

    explicit SavedGame(const Entries& stored);
    ~SavedGame();

    bool ok() const { return game_ != nullptr; }
    Engine& engine() { return game_->engine(); }
    GameRuntime& game() { return *game_; }
    int activeScene();
    void frames(int n);
    void seconds(double s);
    // Loads a scene as the game's own loads do and runs a few frames.
    void load(int buildIndex);
    // Clicks the first active button of that name and runs a few frames; false when there is none.
    bool click(const std::string& name);
    // An active text label's text; "(none)" when there is no such label.
    std::string text(const std::string& name);
    // A key as a fresh process would read it from the file.
    std::string saved(const std::string& key) const;

    std::vector<std::string> reports;

private:
    test::TempDir saves_;
    std::unique_ptr<GameRuntime> game_;
};

// The secret every store of these tests is enciphered with.
inline constexpr const char* kStoreKey = "hardening-test-key";

} // namespace zt::hardening
