/*
 * Checks that sliders and images keep their values within limits, whatever they are set to, NaN
 * and infinities included. It also checks that a player's drag changes a slider only while the
 * slider can be used.
 */
#include <limits>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace zt::uitest {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct SliderCase {
    const char* label;
    float minValue;
    float maxValue;
    float set;
    float expected;
    float normalized;
};

// Reversed limits act as if swapped: 25 between 20 and 10 reads 20, the full end. Equal limits
// have no span to divide by, so the normalized value is 0. One slider serves all cases, so each
// sets both limits and the value.
TEST(SliderValue, ReadsClampedToTheLimits) {
    const SliderCase cases[] = {
        {"inside", 0, 1, 0.25f, 0.25f, 0.25f},
        {"above", 0, 1, 2, 1, 1},
        {"below", 0, 1, -1, 0, 0},
        {"NaN", 0, 1, kNaN, 0, 0},
        {"infinite", 0, 1, kInf, 1, 1},
        {"other limits", 10, 20, 15, 15, 0.5f},
        {"limits reversed", 20, 10, 25, 20, 1},
        {"equal limits", 5, 5, 9, 5, 0},
        {"NaN limit", kNaN, 1, 3, 1, 1},
    };
    Engine engine;
    Slider& s = engine.CreateObject("LoadingBarSlider").AddComponent<Slider>();
    for (const SliderCase& c : cases) {
        SCOPED_TRACE(c.label);
        s.minValue = c.minValue;
        s.maxValue = c.maxValue;
        s.setValue(c.set);
        EXPECT_FLOAT_EQ(s.value(), c.expected);
        EXPECT_FLOAT_EQ(s.normalizedValue(), c.normalized);
    }
}

// The scene may set the value before it widens the limits.
TEST(SliderValue, LimitsSetAfterTheValueStillHoldIt) {
    Engine engine;
    Slider& s = engine.CreateObject("Volume").AddComponent<Slider>();
    // The slider keeps the 50 as given and clamps it on reading, so it reads 1 now and 50 once the
    // limit is raised.
    s.setValue(50);
    EXPECT_FLOAT_EQ(s.value(), 1.0f);
    s.maxValue = 100;
    EXPECT_FLOAT_EQ(s.value(), 50.0f);
}

TEST(SliderValue, APlayersDragNeedsAnInteractableSliderOnAnEnabledCanvas) {
    Engine engine;
    GameObject& hud = engine.CreateObject("Hud");
    Canvas& canvas = hud.AddComponent<Canvas>();
    Slider& s = engine.CreateObject("Volume", &hud).AddComponent<Slider>();

    EXPECT_TRUE(s.Slide(0.5f));
    s.interactable = false;
    EXPECT_FALSE(s.Slide(0.9f));
    s.interactable = true;
    canvas.enabled = false;
    EXPECT_FALSE(s.Slide(0.9f));
    // The refused drags to 0.9 must leave the earlier value untouched.
    EXPECT_FLOAT_EQ(s.value(), 0.5f);
}

TEST(ImageFill, FillAmountIsHeldWithinZeroAndOne) {
    const struct {
        float set;
        float expected;
    } cases[] = {{0.7f, 0.7f}, {0, 0}, {1, 1}, {1.5f, 1}, {-0.3f, 0}, {kNaN, 0}, {kInf, 1}, {-kInf, 0}};
    Engine engine;
    Image& bar = engine.CreateObject("Fill").AddComponent<Image>();
    // An image nobody has set is completely filled, whereas setting NaN empties it.
    EXPECT_FLOAT_EQ(bar.fillAmount(), 1.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        bar.setFillAmount(c.set);
        EXPECT_FLOAT_EQ(bar.fillAmount(), c.expected);
    }
}

} // namespace
} // namespace zt::uitest
