#pragma once
// The game as it ships, on the whole runtime, for the client's input and window tests: the
// real data folder, a fresh store in a temp folder, started on the main menu.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/GameRuntime.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/UiSystem.h"
#include "support/TempDir.h"

namespace zt::testing {

class ShippedGame : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static inline const Vec2 kScreen{1280.0f, 720.0f};

    void SetUp() override {
        // The sound tests and windows need no sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        RuntimeSettings settings;
        settings.assetsDir = GameRuntime::defaultAssetsDir();
        settings.saveDir = saveDir.path();
        settings.storeKey = "client-input-test-key";
        settings.report = [this](const std::string& line) { reports.push_back(line); };
        auto made = GameRuntime::create(settings);
        ASSERT_TRUE(made.ok()) << made.message();
        game = std::move(made.value());
        ASSERT_TRUE(game->start().ok());
    }

    Engine& engine() { return game->engine(); }
    int scene() { return engine().scenes().GetActiveScene().buildIndex; }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) game->tick(kFrame);
    }
    // Loads a level and runs it until its display has hidden the pause panel.
    void enterLevel(int level) {
        ASSERT_TRUE(engine().scenes().LoadScene(level));
        ticks(10);
        ASSERT_EQ(scene(), level);
    }
    // The screen rectangle of the first shown widget of that object name.
    std::optional<Rect> rectOf(const std::string& name, Vec2 screen = kScreen) {
        for (const UiDrawItem& item : UiSystem::drawList(engine(), screen)) {
            if (item.object && item.object->name() == name) return item.rect;
        }
        return std::nullopt;
    }

    test::TempDir saveDir;
    std::vector<std::string> reports;
    std::unique_ptr<GameRuntime> game;
};

} // namespace zt::testing
