/*
 * Checks the two kinds of input the module keeps between frames. Presses are collected in a list
 * that the next Tick shows to components and then empties, while axes keep their value until set
 * again. The static axis read also works on an engine without the module.
 */
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/app/Input.h"
#include "platform/core/Engine.h"

namespace zt::apptest {
namespace {

// Counts the fire presses it sees in each of its frames.
class FireWatcher : public ComponentOf<FireWatcher> {
public:
    std::vector<int> seen;
    // The module is used without a null check, so it must be added before the first Tick.
    void Update() override { seen.push_back(engine().module<Input>()->pressCount(Input::Action::Fire)); }
};

TEST(InputPresses, APressLastsTheFrameAfterItWasMade) {
    Engine engine;
    Input& input = engine.addModule(std::make_unique<Input>());
    FireWatcher& watcher = engine.CreateObject("Player").AddComponent<FireWatcher>();
    const float dt = 1.0f / 60;

    engine.Tick(dt);
    input.press(Input::Action::Fire);
    input.press(Input::Action::Scope);
    input.press(Input::Action::Fire);
    EXPECT_TRUE(input.wasPressed(Input::Action::Scope));
    EXPECT_FALSE(input.wasPressed(Input::Action::Pause));
    engine.Tick(dt);
    EXPECT_FALSE(input.wasPressed(Input::Action::Fire));
    EXPECT_TRUE(input.presses().empty());
    engine.Tick(dt);

    // The watcher sees both Fire presses in the second frame; the Scope press between them is not
    // counted.
    EXPECT_EQ(watcher.seen, (std::vector<int>{0, 2, 0}));
}

TEST(InputAxes, AxesHoldTheirLastValueAndReadZeroUnset) {
    Engine engine;
    Input& input = engine.addModule(std::make_unique<Input>());
    EXPECT_EQ(Input::GetAxis(engine, Input::kMouseScrollWheel), 0.0f);

    input.setAxis(Input::kMouseScrollWheel, 0.1f);
    // Values that are not finite must not reach a reader: both axes still read 0 below.
    input.setAxis(Input::kHorizontal, std::numeric_limits<float>::quiet_NaN());
    input.setAxis(Input::kMouseX, std::numeric_limits<float>::infinity());
    engine.Tick(1.0f / 60);
    EXPECT_FLOAT_EQ(input.GetAxis(Input::kMouseScrollWheel), 0.1f);
    EXPECT_EQ(input.GetAxis(Input::kHorizontal), 0.0f);
    EXPECT_EQ(input.GetAxis(Input::kMouseX), 0.0f);
    EXPECT_EQ(input.GetAxis("Fire3"), 0.0f);

    Engine bare;
    EXPECT_EQ(Input::GetAxis(bare, Input::kMouseScrollWheel), 0.0f);
}

} // namespace
} // namespace zt::apptest
