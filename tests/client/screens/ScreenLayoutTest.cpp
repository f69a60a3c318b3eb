// Where the screens put things, without a window: the pause panel's slide, the ad card and
// banners, the level grid, and which look each widget gets.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "client/ui/AdOverlay.h"
#include "client/ui/PanelSlide.h"
#include "client/ui/WidgetLook.h"
#include "menus/BotaoLevel.h"
#include "menus/Level_Manager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"

namespace zt {
namespace {

// Edges may touch, and each side has 0.01 of slack, so float rounding in a layout does not fail a
// check. A NaN in either rectangle makes a comparison false, so the result is false.
bool inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - 0.01f && inner.y >= outer.y - 0.01f && inner.x + inner.width <= outer.x + outer.width + 0.01f &&
           inner.y + inner.height <= outer.y + outer.height + 0.01f;
}

// The comparisons are strict: rectangles that only share an edge do not overlap. Cells at x 0 and
// x 110, each 110 wide, count as apart.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(PanelSlideTest, SlidesInFromAboveAndBackOut) {
    const Rect panel{400.0f, 200.0f, 480.0f, 320.0f};
    // The hidden offset is the unit for the table below. It is negative, since y grows downwards:
    // this panel's bottom edge is at 200 + 320 = 520, so the offset must be below -520.
    const float away = PanelSlide::offset("panel_hidden", 0.0f, panel).y;
    // Its bottom edge clears the top of the screen.
    EXPECT_LT(panel.y + panel.height + away, 0.0f);
    struct Case {
        const char* pose;
        // Progress through the pose, nominally 0 to 1; the table also passes values outside that.
        float phase;
        float offset; // in units of `away`
        // How far the panel counts as shown: 0 when away, 1 when in place.
        float presence;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Phase 7 has to act like 1, and a NaN phase like the start of the slide, so a bad clock
    // leaves the panel hidden and not at a NaN position. A pose that is not the panel's own, such
    // as "zombie_walk", leaves it in place and fully present.
    const Case cases[] = {
        {"panel_slide_in", 0.0f, 1.0f, 0.0f},  {"panel_slide_in", 1.0f, 0.0f, 1.0f}, {"panel_slide_in", 7.0f, 0.0f, 1.0f},
        {"panel_slide_in", nan, 1.0f, 0.0f},   {"panel_slide_out", 0.0f, 0.0f, 1.0f}, {"panel_slide_out", 1.0f, 1.0f, 0.0f},
        {"panel_hidden", 0.5f, 1.0f, 0.0f},    {"zombie_walk", 0.5f, 0.0f, 1.0f},     {"", 0.0f, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        const Vec2 o = PanelSlide::offset(c.pose, c.phase, panel);
        EXPECT_EQ(o.x, 0.0f) << c.pose;
        EXPECT_NEAR(o.y, c.offset * away, 0.01f) << c.pose << " at " << c.phase;
        EXPECT_NEAR(PanelSlide::presence(c.pose, c.phase), c.presence, 1e-4f) << c.pose << " at " << c.phase;
    }
    // On the way in it only ever comes down, and most of the way early (it drops, then settles).
    float last = away;
    // Twenty steps cover phases 0.05 to 1. Offsets are negative on the way in, so "not less than
    // the last" means the panel never moves back up.
    for (int i = 1; i <= 20; ++i) {
        const float y = PanelSlide::offset("panel_slide_in", static_cast<float>(i) / 20.0f, panel).y;
        EXPECT_GE(y, last);
        last = y;
    }
    // Both sides are negative, so greater means closer to rest: at phase 0.4 less than 30% of the
    // distance may remain. If `away` were -600, the offset would have to be above -180.
    EXPECT_GT(PanelSlide::offset("panel_slide_in", 0.4f, panel).y, away * 0.3f);
}

TEST(AdOverlayTest, CardFitsEveryScreenWithItsButtonsInside) {
    // The sizes mix 16:9, 4:3 and an extra-wide screen, and go down to 320 x 240, where the card
    // has least room for its buttons.
    for (const Vec2 screen : {Vec2(1280, 720), Vec2(1920, 1080), Vec2(800, 600), Vec2(2560, 1080), Vec2(320, 240)}) {
        ShowingAd ad;
        ad.kind = AdKind::Video;
        ad.name = "video";
        ad.length = 5.0;
        ad.secondsLeft = 2.5;
        // The layout is worked out from the ad's state as well as the screen, so it must be asked
        // for again once the countdown changes, as happens below.
        const AdOverlay::Layout l = AdOverlay::layout(ad, screen);
        EXPECT_TRUE(inside(l.card, l.screen)) << screen.x;
        EXPECT_TRUE(inside(l.media, l.card)) << screen.x;
        EXPECT_TRUE(inside(l.skip, l.card)) << screen.x;
        EXPECT_TRUE(inside(l.close, l.card)) << screen.x;
        // A tap must never fall on both buttons, so they may touch but not share any area.
        EXPECT_FALSE(overlap(l.skip, l.close)) << screen.x;
        EXPECT_FALSE(overlap(l.media, l.close)) << screen.x;
        EXPECT_FALSE(l.closable);
        // No time left is the boundary itself: the ad can be closed at exactly zero, while 2.5
        // seconds left still keeps it open.
        ad.secondsLeft = 0.0;
        EXPECT_TRUE(AdOverlay::layout(ad, screen).closable);
    }
}

TEST(AdOverlayTest, OnlyPlainVideosMayBeSkipped) {
    struct Case {
        AdKind kind;
        const char* name;
        bool skippable;
    };
    // Kind and name both count. "rewardedVideo" is refused although its kind is plain Video, and
    // "interstitial" is allowed as a name under Video while the Interstitial kind is refused.
    const Case cases[] = {
        {AdKind::Video, "video", true},
        {AdKind::Video, "interstitial", true},
        {AdKind::Video, "rewardedVideo", false},
        {AdKind::RewardedVideo, "ca-app-pub-rewarded", false},
        {AdKind::Interstitial, "ca-app-pub-interstitial", false},
    };
    for (const Case& c : cases) {
        ShowingAd ad;
        ad.kind = c.kind;
        ad.name = c.name;
        EXPECT_EQ(AdOverlay::skippable(ad), c.skippable) << c.name;
    }
}

TEST(AdOverlayTest, BannerStripsSitAtTheirPlaceScaledLikeTheLayout) {
    // At 1280 x 720 the scale is 1: the 320 x 50 strip is centred at (1280 - 320) / 2 = 480.
    const Rect top = AdOverlay::bannerRect(kStandardBanner, AdPosition::Top, Vec2(1280, 720));
    EXPECT_EQ(top, (Rect{480.0f, 0.0f, 320.0f, 50.0f}));
    // 1920 x 1080 is 1.5 times as large, so the strip becomes 480 x 75 and starts at (1920 - 480)
    // / 2 = 720.
    const Rect big = AdOverlay::bannerRect(kStandardBanner, AdPosition::Top, Vec2(1920, 1080));
    EXPECT_EQ(big, (Rect{720.0f, 0.0f, 480.0f, 75.0f}));
    // The strip ends at the screen's right and bottom edges: 1280 - 320 = 960 and 720 - 50 = 670.
    const Rect corner = AdOverlay::bannerRect(kStandardBanner, AdPosition::BottomRight, Vec2(1280, 720));
    EXPECT_EQ(corner, (Rect{960.0f, 670.0f, 320.0f, 50.0f}));
    // Never wider than the screen.
    const Rect narrow = AdOverlay::bannerRect(AdSize{2000, 50}, AdPosition::Bottom, Vec2(1280, 720));
    EXPECT_TRUE(inside(narrow, Rect{0, 0, 1280, 720}));
}

TEST(LevelGridTest, FourteenLevelsMakeTwoEvenRowsInsideTheGrid) {
    // Nine cells of 110 would fit across 1000 if packed without gaps, so filling each row first
    // could give 9 and 5. The checks below require 7 and 7.
    const Vec2 area(1000.0f, 420.0f), cell(110.0f, 110.0f);
    std::vector<Rect> cells;
    float sumX = 0.0f;
    for (std::size_t i = 0; i < 14; ++i) {
        const Vec2 at = Level_Manager::gridPosition(i, 14, area, cell);
        // gridPosition gives a cell's centre, measured from the middle of the area. Half a cell is
        // taken off to get the top left corner that Rect needs.
        cells.push_back(Rect{at.x - cell.x * 0.5f, at.y - cell.y * 0.5f, cell.x, cell.y});
        sumX += at.x;
    }
    EXPECT_NEAR(sumX, 0.0f, 0.01f) << "centred";
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_TRUE(inside(cells[i], Rect{-area.x * 0.5f, -area.y * 0.5f, area.x, area.y})) << i;
        // Starting at i + 1 compares each pair once and never a cell with itself.
        for (std::size_t j = i + 1; j < cells.size(); ++j) EXPECT_FALSE(overlap(cells[i], cells[j])) << i << " " << j;
    }
    // Reading order: 1 to 7 along the first row, 8 to 14 along the second.
    EXPECT_EQ(cells[0].y, cells[6].y);
    EXPECT_LT(cells[0].x, cells[6].x);
    EXPECT_GT(cells[7].y, cells[6].y);
    // Compared exactly: cells of one column must get the same x, whichever row they are in.
    EXPECT_EQ(cells[7].x, cells[0].x);
}

TEST(LevelGridTest, OddCasesStayFinite) {
    EXPECT_EQ(Level_Manager::gridPosition(0, 1, Vec2(1000, 420), Vec2(110, 110)), Vec2(0.0f, 0.0f));
    // An empty grid gives the middle of the area, so a count of zero must not reach a division.
    EXPECT_EQ(Level_Manager::gridPosition(0, 0, Vec2(1000, 420), Vec2(110, 110)), Vec2(0.0f, 0.0f));
    // A cell without width gives no usable column count. The answer is the origin even for index 3
    // of 5.
    EXPECT_EQ(Level_Manager::gridPosition(3, 5, Vec2(1000, 420), Vec2(0, 110)), Vec2(0.0f, 0.0f));
    // Narrower than one button: one column.
    const Vec2 a = Level_Manager::gridPosition(0, 3, Vec2(50, 50), Vec2(110, 110));
    const Vec2 b = Level_Manager::gridPosition(1, 3, Vec2(50, 50), Vec2(110, 110));
    EXPECT_EQ(a.x, b.x);
    EXPECT_LT(a.y, b.y);
    // A NaN width must not spread into the position.
    const Vec2 nan = Level_Manager::gridPosition(2, 5, Vec2(std::numeric_limits<float>::quiet_NaN(), 10), Vec2(110, 110));
    EXPECT_TRUE(std::isfinite(nan.x) && std::isfinite(nan.y));
}

// A canvas with widgets made by hand, for the look each one gets.
class WidgetLookTest : public ::testing::Test {
protected:
    // Both anchors and the pivot get the same value, so the widget's pivot sits on the matching
    // point of its parent: 0 holds it to the left or top edge, 0.5 centres it, 1 holds it to the
    // right or bottom. Without a parent it goes straight on the canvas.
    GameObject& widget(const std::string& name, Vec2 pivot, Vec2 size, GameObject* parent = nullptr) {
        GameObject& o = engine.CreateObject(name);
        o.transform().SetParent(parent ? &parent->transform() : &canvas.transform(), false);
        auto& layout = o.AddComponent<RectLayout>();
        layout.anchorMin = layout.anchorMax = layout.pivot = pivot;
        layout.size = size;
        return o;
    }
    // Builds the draw item by hand, for a 1280 x 720 screen at scale 1. The rectangle is taken at
    // the moment of the call, so ask for a new item after changing a layout or adding a component.
    UiDrawItem itemOf(GameObject& o) {
        UiDrawItem item;
        item.canvas = canvas.GetComponent<Canvas>();
        item.object = &o;
        item.rect = RectLayout::rectOf(o, Vec2(1280, 720));
        item.scale = 1.0f;
        item.image = o.GetComponent<Image>();
        item.text = o.GetComponent<Text>();
        item.button = o.GetComponent<Button>();
        return item;
    }
    // Must stay declared above `canvas`: members are initialised in order of declaration, and the
    // canvas is created through this engine.
    Engine engine;
    GameObject& canvas = [this]() -> GameObject& {
        GameObject& c = engine.CreateObject("Canvas");
        c.AddComponent<Canvas>();
        return c;
    }();
};

TEST_F(WidgetLookTest, ButtonsTakeTheirPartsLook) {
    struct Case {
        const char* name;
        Vec2 size;
        WidgetLook::Tone tone;
        WidgetLook::Shape shape;
    };
    // The tone differs from name to name even at equal sizes, while the shape goes with the
    // proportions here: the wide buttons are rounded and the square ones round.
    const Case cases[] = {
        {"PlayButton", {360, 60}, WidgetLook::Tone::Primary, WidgetLook::Shape::Rounded},
        {"ShopButton", {360, 60}, WidgetLook::Tone::Secondary, WidgetLook::Shape::Rounded},
        {"ResetButton", {360, 60}, WidgetLook::Tone::Danger, WidgetLook::Shape::Rounded},
        {"AdsButton", {220, 60}, WidgetLook::Tone::Reward, WidgetLook::Shape::Rounded},
        {"FireButton", {160, 160}, WidgetLook::Tone::Fire, WidgetLook::Shape::Round},
        {"PauseButton", {72, 72}, WidgetLook::Tone::Hud, WidgetLook::Shape::Round},
        {"btnNext", {96, 96}, WidgetLook::Tone::Secondary, WidgetLook::Shape::Round},
    };
    for (const Case& c : cases) {
        GameObject& o = widget(c.name, Vec2(0.5f), c.size);
        o.AddComponent<Image>();
        o.AddComponent<Button>();
        const UiDrawItem item = itemOf(o);
        // toneOf takes the engine as well as the item, because a tone can depend on which other
        // objects exist, as the replay test shows.
        EXPECT_EQ(WidgetLook::toneOf(engine, item), c.tone) << c.name;
        EXPECT_EQ(WidgetLook::shapeOf(item), c.shape) << c.name;
    }
}

TEST_F(WidgetLookTest, LevelTilesShowTheirLockUntilOpen) {
    GameObject& open = widget("LevelButton1", Vec2(0.5f), Vec2(110, 110));
    open.AddComponent<Image>();
    open.AddComponent<Button>();
    open.AddComponent<BotaoLevel>();
    GameObject& locked = widget("LevelButton2", Vec2(0.5f), Vec2(110, 110));
    locked.AddComponent<Image>();
    // Apart from the name, this is the one difference between the two tiles, so the locked look
    // has to come from it.
    locked.AddComponent<Button>().interactable = false;
    locked.AddComponent<BotaoLevel>();
    // A square of 110 x 110 would be round as an ordinary button; a level button is a tile
    // instead.
    EXPECT_EQ(WidgetLook::shapeOf(itemOf(open)), WidgetLook::Shape::Tile);
    EXPECT_EQ(WidgetLook::toneOf(engine, itemOf(open)), WidgetLook::Tone::Primary);
    EXPECT_FALSE(WidgetLook::lockedLevel(itemOf(open)));
    EXPECT_EQ(WidgetLook::toneOf(engine, itemOf(locked)), WidgetLook::Tone::Locked);
    EXPECT_TRUE(WidgetLook::lockedLevel(itemOf(locked)));
}

TEST_F(WidgetLookTest, ReplayLeadsOnlyWhereThereIsNoNextLevel) {
    GameObject& replay = widget("ReplayButton", Vec2(0.5f), Vec2(360, 60));
    replay.AddComponent<Image>();
    replay.AddComponent<Button>();
    // No next button exists yet, so replay is the leading choice.
    EXPECT_EQ(WidgetLook::toneOf(engine, itemOf(replay)), WidgetLook::Tone::Primary);
    GameObject& next = widget("NextButton", Vec2(0.5f), Vec2(360, 60));
    next.AddComponent<Image>();
    next.AddComponent<Button>();
    // Nothing about the replay button has changed; adding the other one is enough. The tone
    // therefore has to be worked out afresh, not remembered.
    EXPECT_EQ(WidgetLook::toneOf(engine, itemOf(replay)), WidgetLook::Tone::Secondary);
}

TEST_F(WidgetLookTest, DefaultLabelsFollowTheirLayoutAndSetOnesAreKept) {
    GameObject& button = widget("PlayButton", Vec2(0.5f), Vec2(360, 60));
    button.AddComponent<Image>();
    button.AddComponent<Button>();
    GameObject& caption = engine.CreateObject("Label");
    caption.transform().SetParent(&button.transform(), false);
    Text& label = caption.AddComponent<Text>();
    label.text = "PLAY";
    UiDrawItem item = itemOf(caption);
    item.rect = itemOf(button).rect; // a label without a layout fills its button
    // The caption has no Button of its own, so this has to be found through its parent.
    EXPECT_EQ(WidgetLook::buttonOf(item), button.GetComponent<Button>());
    EXPECT_EQ(WidgetLook::alignmentOf(label, item), TextAlignment::Center);
    // Left at the default size it is fitted to the button, and grows with it.
    const float fitted = WidgetLook::textPixels(label, item);
    EXPECT_GT(fitted, 20.0f);
    EXPECT_LT(fitted, 60.0f);
    // Only the rectangle grows, to 540 x 90, while the scale stays 1, so the larger letters can
    // only come from the fitting.
    UiDrawItem bigger = item;
    bigger.rect.height *= 1.5f;
    bigger.rect.width *= 1.5f;
    EXPECT_NEAR(WidgetLook::textPixels(label, bigger), fitted * 1.5f, 0.01f);
    label.fontSize = 40.0f;
    item.scale = 1.5f;
    // A size that was set is multiplied by the scale and no longer fitted: 40 x 1.5 = 60 pixels,
    // in a button just 60 high.
    EXPECT_FLOAT_EQ(WidgetLook::textPixels(label, item), 60.0f);
    label.alignment = TextAlignment::BottomRight;
    // An alignment that was set wins over the centring a button's label gets by default.
    EXPECT_EQ(WidgetLook::alignmentOf(label, item), TextAlignment::BottomRight);

    struct Case {
        Vec2 pivot;
        TextAlignment expected;
    };
    // Outside a button the default follows the pivot's x alone: 0 is left, 0.5 centre and 1 right.
    // The y values vary without making the text top or bottom aligned.
    for (const Case& c : {Case{Vec2(0.0f, 0.0f), TextAlignment::Left}, Case{Vec2(0.5f, 0.0f), TextAlignment::Center},
                          Case{Vec2(1.0f, 1.0f), TextAlignment::Right}}) {
        GameObject& free = widget("Free", c.pivot, Vec2(240, 40));
        Text& t = free.AddComponent<Text>();
        t.text = "12";
        EXPECT_EQ(WidgetLook::alignmentOf(t, itemOf(free)), c.expected) << c.pivot.x;
        EXPECT_EQ(WidgetLook::buttonOf(itemOf(free)), nullptr);
    }
}

TEST(WidgetLookBadgeTest, HudCountersAreKnownByName) {
    EXPECT_EQ(WidgetLook::badgeOf("goldUI"), WidgetLook::Badge::Gold);
    EXPECT_EQ(WidgetLook::badgeOf("humanLeftUI"), WidgetLook::Badge::Humans);
    EXPECT_EQ(WidgetLook::badgeOf("zombieLeftUI"), WidgetLook::Badge::Zombies);
    EXPECT_EQ(WidgetLook::badgeOf("txt_Level"), WidgetLook::Badge::Level);
    EXPECT_EQ(WidgetLook::badgeOf("txtAmmo"), WidgetLook::Badge::Ammo);
    // Sharing the "txt" prefix with the ammo counter is not enough to get a badge.
    EXPECT_EQ(WidgetLook::badgeOf("txtWeapon"), WidgetLook::Badge::None);
    EXPECT_EQ(WidgetLook::badgeOf("txtMessage"), WidgetLook::Badge::None);
}

} // namespace
} // namespace zt
