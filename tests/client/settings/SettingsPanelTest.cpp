/*
 * Checks the settings panel as plain geometry and its rows as plain operations on a
 * PlayerSettings, with nothing drawn. The layout tests compute rectangles for many screen sizes,
 * with and without the vibration row, and compare them with each other; y grows downwards. The row
 * tests move sliders and flip switches, then read the changed field, the shown text and the bar's
 * position back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "client/settings/SettingsPanel.h"
#include "client/settings/SettingsRows.h"

namespace zt {
namespace {

// Edges may touch or stick out by up to 0.01, which absorbs float rounding in the layout sums.
bool inside(const Rect& inner, const Rect& outer) {
    const float e = 0.01f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.width <= outer.x + outer.width + e &&
           inner.y + inner.height <= outer.y + outer.height + e;
}

// The tolerance works the other way here: rectangles that share an edge do not overlap. If a ends
// at x = 10 and b starts there, 10 + 0.01 < 10 is false.
bool overlap(const Rect& a, const Rect& b) {
    const float e = 0.01f;
    return a.x + e < b.x + b.width && b.x + e < a.x + a.width && a.y + e < b.y + b.height && b.y + e < a.y + a.height;
}

TEST(SettingsPanelLayoutTest, EveryRowAndButtonFitsThePanelOnEveryScreen) {
    // Wide, 4:3, very small and upright screens, since a layout that fits one shape can run out of
    // height or width on another.
    const Vec2 screens[] = {{1280, 720}, {1920, 1080}, {2400, 1080}, {1024, 768},
                            {800, 600},  {640, 360},   {320, 240},   {720, 1280}};
    for (const Vec2 screen : screens) {
        for (const bool vibration : {false, true}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)) +
                         (vibration ? " with vibration" : ""));
            const SettingsPanel::Layout l = SettingsPanel::layout(screen, vibration);
            EXPECT_TRUE(inside(l.panel, Rect{0.0f, 0.0f, screen.x, screen.y})) << "the panel is on the screen";
            EXPECT_GT(l.panel.width, screen.x * 0.5f) << "and not a postage stamp";
            // An ASSERT, because the checks below mean little if rows are missing. Both calls must
            // get the same vibration flag, as it decides whether that row exists.
            ASSERT_EQ(l.rows.size(), SettingsRow::rows(vibration).size());
            for (const Rect& b : {l.title, l.reset, l.back})
                EXPECT_TRUE(inside(b, l.panel));
            EXPECT_FALSE(overlap(l.reset, l.back));
            // The largest bottom edge so far; the lowest row on the screen has the greatest y.
            float lowestRow = 0.0f;
            for (std::size_t i = 0; i < l.rows.size(); ++i) {
                const SettingsPanel::Layout::Row& row = l.rows[i];
                SCOPED_TRACE(row.row.label);
                EXPECT_TRUE(inside(row.rect, l.panel));
                EXPECT_GE(row.rect.y, l.title.y + l.title.height - 0.01f) << "below the title";
                lowestRow = std::max(lowestRow, row.rect.y + row.rect.height);
                // Starting at i + 1 compares each pair once and never a row with itself.
                for (std::size_t j = i + 1; j < l.rows.size(); ++j)
                    EXPECT_FALSE(overlap(row.rect, l.rows[j].rect)) << l.rows[j].row.label;
                // Headings are checked for their place and for overlap, but not for a control or a
                // label beside it.
                if (row.row.kind == SettingsRow::Kind::Heading) continue;
                EXPECT_TRUE(inside(row.control, row.rect)) << "its control is in its own row";
                EXPECT_TRUE(inside(row.label, row.rect));
                EXPECT_FALSE(overlap(row.label, row.control)) << "words and control side by side";
                EXPECT_GE(row.control.height, row.rect.height * 0.6f) << "a finger's worth to press";
                if (row.row.kind == SettingsRow::Kind::Slider) {
                    EXPECT_TRUE(inside(row.track, row.control));
                    EXPECT_GT(row.track.width, row.control.width * 0.4f);
                }
            }
            // The smaller y belongs to the higher of the two buttons, so both lie under the last
            // row.
            EXPECT_LE(lowestRow, std::min(l.reset.y, l.back.y) + 0.01f) << "the buttons under every row";
        }
    }
}

TEST(SettingsPanelLayoutTest, ABrokenScreenSizeGivesAnEmptyPanel) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Vec2 screen : {Vec2(0, 0), Vec2(nan, 720), Vec2(-5, -5)}) {
        const SettingsPanel::Layout l = SettingsPanel::layout(screen, true);
        // The width check below would let minus infinity through, so finiteness is tested on its
        // own.
        EXPECT_TRUE(std::isfinite(l.panel.x) && std::isfinite(l.panel.width));
        EXPECT_LE(l.panel.width, 0.0f);
    }
}

TEST(SettingsRowTest, SlidersKeepTheirSettingsStepsAndEnds) {
    using Setting = SettingsRow::Setting;
    // Only the kind and the setting matter to these checks, so the label is left empty.
    const auto slider = [](Setting s) { return SettingsRow{SettingsRow::Kind::Slider, s, "", 0}; };
    // The member pointer lets one loop read a different field for each case. Positions beyond the
    // bar count as its ends: 2.0 gives the full 100 degrees and -1.0 the lowest scale, 50%. A
    // position between steps is rounded, as 0.333 becomes 0.33, and for the logarithmic bar
    // sqrt(0.1 * 5) = 0.707 becomes 0.71. NaN gives the low end.
    const struct {
        Setting setting;
        float position;
        float PlayerSettings::*field;
        float value;
        const char* text;
    } cases[] = {
        {Setting::LookSensitivityX, 0.0f, &PlayerSettings::lookSensitivityX, 0.1f, "0.10"},
        {Setting::LookSensitivityX, 1.0f, &PlayerSettings::lookSensitivityX, 5.0f, "5.00"},
        // Logarithmic: the middle of the bar is the geometric middle of 0.1 and 5.
        {Setting::LookSensitivityY, 0.5f, &PlayerSettings::lookSensitivityY, 0.71f, "0.71"},
        {Setting::FieldOfView, 0.5f, &PlayerSettings::fieldOfView, 75.0f, "75\xC2\xB0"},
        {Setting::FieldOfView, 2.0f, &PlayerSettings::fieldOfView, 100.0f, "100\xC2\xB0"},
        {Setting::RenderScale, 0.53f, &PlayerSettings::renderScale, 0.75f, "75%"},
        {Setting::RenderScale, -1.0f, &PlayerSettings::renderScale, 0.5f, "50%"},
        {Setting::MusicVolume, 0.333f, &PlayerSettings::musicVolume, 0.33f, "33%"},
        {Setting::EffectsVolume, std::numeric_limits<float>::quiet_NaN(), &PlayerSettings::effectsVolume, 0.0f, "0%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        PlayerSettings s;
        const SettingsRow row = slider(c.setting);
        s.*c.field = -123.0f; // anything the bar can not give
        // setPosition returns whether the value changed, and the impossible start value makes sure
        // that it does.
        EXPECT_TRUE(row.setPosition(s, c.position));
        EXPECT_NEAR(s.*c.field, c.value, 1e-4f);
        EXPECT_EQ(row.valueText(s), c.text);
        // False means nothing changed, so position() and the rounding in setPosition() have to
        // agree; otherwise a value would drift when its own place is set again.
        EXPECT_FALSE(row.setPosition(s, row.position(s))) << "the bar at the value's place gives that value again";
    }
}

TEST(SettingsRowTest, SwitchesFlipTheirOwnSettingAndVibrationIsOfferedOnlyWhereItCanBe) {
    PlayerSettings s;
    for (const SettingsRow& row : SettingsRow::rows(true)) {
        if (row.kind != SettingsRow::Kind::Switch) continue;
        SCOPED_TRACE(row.label);
        // A full copy, so that the comparisons cover every setting that PlayerSettings compares
        // and not just the one flipped.
        const PlayerSettings before = s;
        const bool was = row.on(s);
        row.flip(s);
        EXPECT_NE(row.on(s), was);
        EXPECT_FALSE(s == before);
        row.flip(s);
        EXPECT_TRUE(s == before) << "one setting only";
    }
    // Looks for the setting, not the label, so renaming the row does not affect the result.
    const auto has = [](bool offered) {
        for (const SettingsRow& row : SettingsRow::rows(offered)) {
            if (row.setting == SettingsRow::Setting::Vibration) return true;
        }
        return false;
    };
    EXPECT_TRUE(has(true));
    EXPECT_FALSE(has(false));
}

} // namespace
} // namespace zt
