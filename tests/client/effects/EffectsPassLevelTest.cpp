/*
 * Runs the shipped game from menu to first level and back, and checks what the effects pass makes
 * of real scenes. SetUp() starts a runtime with a temporary save folder, and frames() ticks it and
 * rebuilds the list after each tick, so the list shows the latest frame. The single test depends
 * on its order: menu, level, one shot, menu again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "client/DrawItem.h"
#include "client/effects/EffectsPass.h"
#include "combat/PlayerControls.h"
#include "game/GameRuntime.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "support/TempDir.h"

namespace zt {
namespace {

// The first level as it ships, through the whole runtime, drawn as the window draws it.
class EffectsPassLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        RuntimeSettings settings;
        settings.assetsDir = GameRuntime::defaultAssetsDir();
        settings.saveDir = saveDir.path();
        settings.storeKey = "effects-test-key";
        settings.report = [this](const std::string& line) { reports.push_back(line); };
        auto made = GameRuntime::create(settings);
        ASSERT_TRUE(made.ok()) << made.message();
        runtime = std::move(made.value());
        ASSERT_TRUE(runtime->start().ok());
    }
    const DrawList& frames(int n) {
        for (int i = 0; i < n; ++i) {
            runtime->tick(1.0f / 60.0f);
            pass.build(runtime->engine(), list);
        }
        return list;
    }

    // Members are destroyed in reverse order, so the runtime goes before the reports its callback
    // writes to and before its save folder.
    test::TempDir saveDir;
    std::vector<std::string> reports;
    std::unique_ptr<GameRuntime> runtime;
    EffectsPass pass;
    DrawList list;
};

TEST_F(EffectsPassLevelTest, TheMenuHasNoHandsAndALevelHasThePistolAndTheZombiesBars) {
    frames(3);
    EXPECT_TRUE(list.view.empty()) << "no level, no weapon";

    ASSERT_TRUE(runtime->engine().scenes().LoadScene(1));
    frames(60);
    EXPECT_TRUE(pass.weapon().shown());
    EXPECT_EQ(pass.weapon().kind(), WeaponKind::Pistol);
    EXPECT_GE(list.view.size(), 5u);
    std::size_t bars = 0;
    // Unlit, unblended quads are counted as bar pieces; particles and other blended quads are left
    // out.
    for (const DrawItem& i : list.world)
        if (!i.blend && !i.lit && i.shape == Primitive::Quad) ++bars;
    EXPECT_GE(bars, 2u) << "a backing and a fill over each zombie in sight of the list";

    // A press of fire in the level: the weapon kicks.
    auto* controls = runtime->engine().FindObjectOfType<PlayerControls>();
    ASSERT_NE(controls, nullptr);
    controls->Shoot();
    frames(1);
    EXPECT_EQ(pass.weapon().shots(), 1u);
    // One frame after the press the kick must still be nearly whole, so a recoil that starts late
    // or dies at once fails here.
    EXPECT_GT(pass.weapon().pose().recoil, 0.9f);
    for (const auto* items : {&list.world, &list.view})
        for (const DrawItem& i : *items)
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 4; ++r) ASSERT_TRUE(std::isfinite(i.model[c][r]));

    ASSERT_TRUE(runtime->engine().scenes().LoadScene(0));
    frames(3);
    EXPECT_TRUE(list.view.empty()) << "back in the menu, the hands are gone";
}

} // namespace
} // namespace zt
