/*
 * Builds canvases with buttons, images and texts in an engine and checks which of them UiSystem
 * draws, in what order, and which button a screen point reaches. Drawing and pressing follow the
 * same order: what is drawn last lies on top and gets the press first. Tests set up controls with
 * canvas() and button(), then probe points with pressAt(), which only looks a button up. Only
 * clickAt() runs the handlers, which add the button's name to `pressed`.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace zt::uitest {
namespace {

// The reference screen, where the scale is 1, so layout positions and press points are the same
// numbers.
const Vec2 kScreen{1280, 720};

class UiSystemTest : public ::testing::Test {
protected:
    Canvas& canvas(const char* name, int sortOrder) {
        Canvas& c = engine.CreateObject(name).AddComponent<Canvas>();
        c.sortOrder = sortOrder;
        return c;
    }
    // A button with its top-left corner at `at` (reference pixels), 200 x 100.
    Button& button(const char* name, GameObject& parent, Vec2 at) {
        GameObject& o = engine.CreateObject(name, &parent);
        RectLayout& r = o.AddComponent<RectLayout>();
        // With the anchors and the pivot all at a top-left corner, the position is simply the
        // offset between the two corners, and the size is not added to any stretched span.
        r.anchorMin = r.anchorMax = {0, 0};
        r.pivot = {0, 0};
        r.position = at;
        r.size = {200, 100};
        Button& b = o.AddComponent<Button>();
        // The handler keeps the pointer to the name, not a copy, so the name must outlive the
        // button. String literals do.
        b.onClick.Subscribe([this, name] { pressed.push_back(name); });
        return b;
    }
    // Gives "nothing" both where no button lies and where a blocking image stops the press.
    std::string pressAt(Vec2 p) {
        Button* b = UiSystem::buttonAt(engine, p, kScreen);
        return b ? b->gameObject().name() : "nothing";
    }

    Engine engine;
    std::vector<std::string> pressed;
};

// Two canvases hold buttons over the same spot; inside one, a later sibling overlaps an
// earlier one and a child lies over its parent.
TEST_F(UiSystemTest, APressGoesToTheTopmostPressableButton) {
    Canvas& top = canvas("Top", 1);
    Canvas& low = canvas("Low", 0); // made later, drawn first: the sort order decides
    button("LowButton", low.gameObject(), {0, 0});
    Button& topButton = button("TopButton", top.gameObject(), {0, 0});
    button("Earlier", low.gameObject(), {500, 0});
    Button& later = button("Later", low.gameObject(), {550, 50});
    // Inside its parent (a child is kept there): over the parent's lower right part.
    button("Child", later.gameObject(), {10, 10}).gameObject().GetComponent<RectLayout>()->size = {100, 50};

    // Both buttons at (0, 0) cover the first point. Earlier spans 500 to 700 by 0 to 100, Later
    // 550 to 750 by 50 to 150, and Child 560 to 660 by 60 to 110. So (520, 20) is in Earlier
    // alone, (555, 55) in Earlier and Later, and (565, 65) in all three.
    EXPECT_EQ(pressAt({50, 50}), "TopButton");
    EXPECT_EQ(pressAt({520, 20}), "Earlier");
    EXPECT_EQ(pressAt({555, 55}), "Later");
    EXPECT_EQ(pressAt({565, 65}), "Child");
    EXPECT_EQ(pressAt({1000, 600}), "nothing");

    topButton.interactable = false; // an unpressable button lets the press through
    EXPECT_EQ(pressAt({50, 50}), "LowButton");
    // The button is made pressable again on the next line, so the disabled canvas alone now keeps
    // it from the press.
    top.enabled = false;
    topButton.interactable = true;
    EXPECT_EQ(pressAt({50, 50}), "LowButton");

    EXPECT_TRUE(UiSystem::clickAt(engine, {50, 50}, kScreen));
    EXPECT_FALSE(UiSystem::clickAt(engine, {1000, 600}, kScreen));
    // One entry proves that the pressAt() calls above ran no handler and that the click reached
    // only one of the two overlapping buttons.
    EXPECT_EQ(pressed, (std::vector<std::string>{"LowButton"}));
}

// With equal sort orders the canvas created later is drawn later, so its button lies on top.
TEST_F(UiSystemTest, EqualSortOrdersDrawInHierarchyOrder) {
    Canvas& first = canvas("First", 0);
    Canvas& second = canvas("Second", 0);
    button("A", first.gameObject(), {0, 0});
    button("B", second.gameObject(), {0, 0});
    EXPECT_EQ(pressAt({10, 10}), "B");
}

// A shown panel marked to block clicks shields the controls under it (the pause panel
// over the fire button); a plain image does not.
TEST_F(UiSystemTest, ABlockingImageStopsThePress) {
    Canvas& hud = canvas("Hud", 0);
    button("Fire", hud.gameObject(), {0, 0});
    // The panel has no layout and so fills its parent, which puts it over the fire button.
    GameObject& panel = engine.CreateObject("PausePanel", &hud.gameObject());
    Image& shade = panel.AddComponent<Image>();
    EXPECT_EQ(pressAt({50, 50}), "Fire");

    shade.blocksClicks = true;
    EXPECT_EQ(pressAt({50, 50}), "nothing");
    // A child lies over its parent, so a blocking panel does not shield its own buttons.
    button("BtnPauseReturn", panel, {0, 0});
    EXPECT_EQ(pressAt({50, 50}), "BtnPauseReturn");
    // An inactive panel stops blocking and takes its button out of reach with it.
    panel.SetActive(false);
    EXPECT_EQ(pressAt({50, 50}), "Fire");
}

TEST_F(UiSystemTest, WorldCanvasesTakeNoPressByPosition) {
    // The higher sort order and a world size equal to the screen would put this canvas's button on
    // top at (10, 10) if world canvases were searched by position.
    Canvas& bars = canvas("Bars", 5);
    bars.renderMode = CanvasMode::World;
    bars.worldSize = {1280, 720};
    Canvas& hud = canvas("Hud", 0);
    button("OnTheWorld", bars.gameObject(), {0, 0});
    button("OnTheScreen", hud.gameObject(), {0, 0});
    EXPECT_EQ(pressAt({10, 10}), "OnTheScreen");
}

// Each missing object has its own reason: Hidden's text is disabled, Off is inactive, and InGroup
// sits under a nested canvas that is disabled. Locked stays, since `interactable` affects pressing
// and not drawing. Under comes first because its canvas has sort order -1, though it was made
// last.
TEST_F(UiSystemTest, TheDrawListLeavesOutWhatIsNotShown) {
    Canvas& hud = canvas("Hud", 0);
    GameObject& gold = engine.CreateObject("goldUI", &hud.gameObject());
    gold.AddComponent<Text>().text = "12";
    GameObject& hidden = engine.CreateObject("Hidden", &hud.gameObject());
    hidden.AddComponent<Text>().enabled = false;
    GameObject& off = engine.CreateObject("Off", &hud.gameObject());
    off.AddComponent<Image>();
    off.SetActive(false);
    GameObject& group = engine.CreateObject("Group", &hud.gameObject());
    group.AddComponent<Canvas>().enabled = false;
    engine.CreateObject("InGroup", &group).AddComponent<Image>();
    Button& locked = button("Locked", hud.gameObject(), {0, 0});
    locked.interactable = false;
    Canvas& overlay = canvas("Overlay", -1);
    engine.CreateObject("Under", &overlay.gameObject()).AddComponent<Image>();

    std::vector<std::string> names;
    for (const UiDrawItem& item : UiSystem::drawList(engine, kScreen)) {
        names.push_back(item.object->name());
        EXPECT_EQ(item.rect, RectLayout::rectOf(*item.object, kScreen)) << item.object->name();
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Under", "goldUI", "Locked"}));
}

// Of the four objects named Play, the first is inactive, the second has no button, and the third
// is the match; the fourth shows that the search stops at the first match. A path must pass over
// the same two.
TEST_F(UiSystemTest, FindButtonTakesTheFirstActiveObjectOfThatNameWithAButton) {
    Canvas& hud = canvas("Hud", 0);
    Button& asleep = button("Play", hud.gameObject(), {0, 0});
    asleep.gameObject().SetActive(false);
    engine.CreateObject("Play", &hud.gameObject()); // no button
    Button& wanted = button("Play", hud.gameObject(), {0, 0});
    button("Play", hud.gameObject(), {0, 0});

    EXPECT_EQ(UiSystem::findButton(engine, "Play"), &wanted);
    EXPECT_EQ(UiSystem::findButton(engine, "Hud/Play"), &wanted);
    EXPECT_EQ(UiSystem::findButton(engine, "Missing"), nullptr);
}

TEST_F(UiSystemTest, SpritesListsShownRenderersOnly) {
    SpriteRenderer& shown = engine.CreateObject("Flash").AddComponent<SpriteRenderer>();
    shown.sprite = "flash_1";
    // This renderer is enabled but names no sprite, which is enough to leave it out.
    engine.CreateObject("Blank").AddComponent<SpriteRenderer>();
    SpriteRenderer& off = engine.CreateObject("Off").AddComponent<SpriteRenderer>();
    off.sprite = "flash_2";
    off.enabled = false;

    const auto list = UiSystem::sprites(engine);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], &shown);
}

} // namespace
} // namespace zt::uitest
