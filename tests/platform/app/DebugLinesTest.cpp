/*
 * Checks how long debug lines stay listed and what happens when no module collects them. Lines
 * reach the module through the static call that takes an engine, as the component does, or
 * directly on the module. Ticking the engine then drops the expired ones.
 */
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "platform/app/DebugLines.h"
#include "platform/core/Engine.h"

namespace zt::apptest {
namespace {

// Draws its weapon's line of fire every frame, as the ray viewer does.
class LineOfFire : public ComponentOf<LineOfFire> {
public:
    void Update() override { DebugLines::DrawRay(engine(), {0, 1, 0}, {0, 0, 150}, kGreen, 0.0f); }
};

TEST(DebugLines, AOneFrameLineIsListedUntilTheNextFrame) {
    Engine engine;
    DebugLines& lines = engine.addModule(std::make_unique<DebugLines>(engine));
    GameObject& gun = engine.CreateObject("Gun");
    gun.AddComponent<LineOfFire>();

    for (int frame = 0; frame < 3; ++frame) {
        // The size stays 1 because each Tick drops the previous frame's line and Update adds a new
        // one.
        engine.Tick(1.0f / 60);
        ASSERT_EQ(lines.lines().size(), 1u);
    }
    EXPECT_EQ(lines.lines()[0].to, Vec3(0, 1, 150));
    EXPECT_EQ(lines.lines()[0].color, kGreen);

    gun.SetActive(false);
    engine.Tick(1.0f / 60);
    EXPECT_TRUE(lines.lines().empty());
}

TEST(DebugLines, ALineLastsItsDurationOfGameTime) {
    Engine engine;
    DebugLines& lines = engine.addModule(std::make_unique<DebugLines>(engine));
    engine.Tick(0.1f);
    // Drawn at game time 0.1, this line ends at 0.6. It survives the Tick to 0.2, the pause and
    // the Tick to 0.45, and is gone at 0.7.
    lines.DrawLine({0, 0, 0}, {1, 0, 0}, kRed, 0.5f);
    lines.DrawLine({0, 0, 0}, {NAN, 0, 0}, kRed, 5.0f);                                  // ignored
    lines.DrawLine({0, 0, 0}, {0, 1, 0}, kRed, std::numeric_limits<float>::quiet_NaN()); // one frame

    engine.Tick(0.1f);
    EXPECT_EQ(lines.lines().size(), 1u);
    engine.time().setTimeScale(0.0f); // paused: game time stands still
    for (int i = 0; i < 10; ++i)
        engine.Tick(0.1f);
    EXPECT_EQ(lines.lines().size(), 1u);
    engine.time().setTimeScale(1.0f);
    engine.Tick(0.25f);
    EXPECT_EQ(lines.lines().size(), 1u);
    engine.Tick(0.25f);
    EXPECT_TRUE(lines.lines().empty());
}

TEST(DebugLines, WithoutADrawerNothingHappens) {
    Engine engine;
    engine.CreateObject("Gun").AddComponent<LineOfFire>();
    engine.Tick(1.0f / 60); // no DebugLines module: the draw is dropped
    SUCCEED();
}

} // namespace
} // namespace zt::apptest
