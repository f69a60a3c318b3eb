#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiSystem.h"

namespace zt::uitest {
namespace {

bool overlap(const Rect& a, const Rect& b) {
    return a.x + 0.01f < b.x + b.width && b.x + 0.01f < a.x + a.width && a.y + 0.01f < b.y + b.height &&
           b.y + 0.01f < a.y + a.height;
}

bool inside(const Rect& in, const Rect& out) {
    return in.x >= out.x - 0.01f && in.y >= out.y - 0.01f && in.x + in.width <= out.x + out.width + 0.01f &&
           in.y + in.height <= out.y + out.height + 0.01f;
}

// Canvas > List (a flow over the whole screen) > Item0 .. ItemN-1, each with a layout of
// its own the flow overrides.
class FlowLayoutTest : public ::testing::Test {
protected:
    FlowLayout& make(std::size_t count) {
        RectLayout& r = list.AddComponent<RectLayout>();
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
        r.size = {0, 0};
        FlowLayout& f = list.AddComponent<FlowLayout>();
        for (std::size_t i = 0; i < count; ++i) {
            GameObject& o = engine.CreateObject("Item" + std::to_string(i), &list);
            o.AddComponent<RectLayout>().position = {3000, 3000};
            o.AddComponent<Image>();
            items.push_back(&o);
        }
        return f;
    }
    // The cells of the items over an area of that size at one screen pixel per reference
    // pixel.
    std::vector<Rect> rects(Vec2 area) {
        const FlowLayout& f = *list.GetComponent<FlowLayout>();
        std::vector<Rect> out;
        for (std::size_t i = 0; i < items.size(); ++i) out.push_back(f.cellRect(i, items.size(), Rect{0, 0, area.x, area.y}, 1.0f));
        return out;
    }

    Engine engine;
    GameObject& canvas = engine.CreateObject("Canvas");
    GameObject& list = engine.CreateObject("List", &canvas);
    std::vector<GameObject*> items;

    void SetUp() override { canvas.AddComponent<Canvas>(); }
};

// A menu's column: one column where it fits, side-by-side columns where it does not, the
// shorter last column starting at the top.
TEST_F(FlowLayoutTest, AColumnWrapsIntoColumnsWhereItDoesNotFit) {
    FlowLayout& f = make(7);
    f.order = FlowLayout::Order::Columns;
    f.cell = {360, 56};
    f.gap = 8;
    struct Case {
        const char* what;
        Vec2 area;
        std::size_t columns;
    };
    const Case cases[] = {
        {"tall enough for all seven", {1280, 720}, 1},
        {"room for three rows", {1280, 240}, 3},
        {"room for four rows", {1280, 300}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Rect> r = rects(c.area);
        std::vector<float> lefts;
        for (const Rect& a : r) {
            EXPECT_FLOAT_EQ(a.width, 360.0f);
            EXPECT_FLOAT_EQ(a.height, 56.0f);
            if (std::find(lefts.begin(), lefts.end(), a.x) == lefts.end()) lefts.push_back(a.x);
        }
        EXPECT_EQ(lefts.size(), c.columns);
        // Reading order: down the first column, then the next; the first cell top left.
        for (std::size_t i = 1; i < r.size(); ++i) EXPECT_TRUE(r[i].y > r[i - 1].y || r[i].x > r[i - 1].x) << i;
        const std::size_t perColumn = (r.size() + c.columns - 1) / c.columns;
        EXPECT_FLOAT_EQ(r[perColumn * (c.columns - 1)].y, r[0].y) << "the last column starts at the top";
        for (std::size_t i = 0; i < r.size(); ++i) {
            for (std::size_t j = i + 1; j < r.size(); ++j) EXPECT_FALSE(overlap(r[i], r[j])) << i << " " << j;
        }
    }
    // One column on the reference screen: the cells 64 apart, centred on the screen, as
    // the item's rectangles.
    const std::vector<Rect> one = rects({1280, 720});
    for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(RectLayout::rectOf(*items[i], {1280, 720}), one[i]) << i;
    EXPECT_FLOAT_EQ(one[3].center().y, 360.0f);
    EXPECT_FLOAT_EQ(one[4].y - one[3].y, 64.0f);
    EXPECT_FLOAT_EQ(one[0].center().x, 640.0f);
}

// Level tiles: rows spread over the width up to the largest gap; smaller where no number of
// rows fits them, never below their smallest; more rows as the screen narrows.
TEST_F(FlowLayoutTest, TilesTakeMoreRowsAndShrinkOnlyToTheirSmallest) {
    FlowLayout& f = make(14);
    f.cell = {110, 110};
    f.minCell = {60, 60};
    f.gap = 16;
    f.maxGap = 48;
    struct Case {
        const char* what;
        Vec2 area;
        float side;           // the cells' side
        std::size_t firstRow; // cells in the first row
        bool fits;
    };
    const Case cases[] = {
        {"two rows of seven", {1000, 420}, 110, 7, true},
        {"narrow: five rows of three", {400, 700}, 110, 3, true},
        {"low and narrow: smaller cells", {500, 300}, 0, 0, true},
        {"too small even for the smallest", {200, 200}, 60, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Rect> r = rects(c.area);
        const Rect area{0, 0, c.area.x, c.area.y};
        if (c.side > 0.0f) {
            EXPECT_FLOAT_EQ(r[0].width, c.side);
        }
        EXPECT_GE(r[0].width, 60.0f);
        EXPECT_LE(r[0].width, 110.0f);
        std::size_t firstRow = 0;
        for (const Rect& a : r) firstRow += a.y == r[0].y ? 1 : 0;
        if (c.firstRow > 0) {
            EXPECT_EQ(firstRow, c.firstRow);
        }
        bool allInside = true;
        for (std::size_t i = 0; i < r.size(); ++i) {
            allInside = allInside && inside(r[i], area);
            EXPECT_FLOAT_EQ(r[i].width, r[0].width);
            for (std::size_t j = i + 1; j < r.size(); ++j) EXPECT_FALSE(overlap(r[i], r[j])) << i << " " << j;
        }
        EXPECT_EQ(allInside, c.fits);
    }
    // The spread gap: seven 110-pixel cells over 1000 pixels leave 230 for six gaps.
    const std::vector<Rect> wide = rects({1000, 420});
    EXPECT_NEAR(wide[1].x - (wide[0].x + wide[0].width), 230.0f / 6.0f, 1e-3f);
    EXPECT_NEAR(wide[7].y - (wide[0].y + wide[0].height), 230.0f / 6.0f, 1e-3f);
    EXPECT_NEAR(wide[0].x, 0.0f, 1e-3f);
}

// Hidden children leave no hole; `most` caps a line; the shorter last row is centred.
TEST_F(FlowLayoutTest, HiddenChildrenLeaveNoHoleAndMostCapsALine) {
    FlowLayout& f = make(5);
    f.cell = {100, 100};
    f.gap = 10;
    f.most = 2;
    items[1]->SetActive(false);
    const UiScreen screen(Vec2(1280, 720), 1.0f);
    // Four shown: rows of two; the hidden one keeps its own layout.
    const Rect a = RectLayout::rectOf(*items[0], screen), b = RectLayout::rectOf(*items[2], screen);
    const Rect c = RectLayout::rectOf(*items[3], screen), d = RectLayout::rectOf(*items[4], screen);
    EXPECT_FLOAT_EQ(a.y, b.y);
    EXPECT_FLOAT_EQ(b.x - a.x, 110.0f);
    EXPECT_FLOAT_EQ(c.y - a.y, 110.0f);
    EXPECT_FLOAT_EQ(c.x, a.x);
    EXPECT_FLOAT_EQ(d.x, b.x);
    // Its own layout, far to the right, kept inside the list.
    EXPECT_FLOAT_EQ(RectLayout::rectOf(*items[1], screen).x, 1280.0f - 100.0f);
    // The draw list places them the same way, the hidden one left out.
    std::size_t drawn = 0;
    for (const UiDrawItem& item : UiSystem::drawList(engine, screen)) {
        EXPECT_EQ(item.rect, RectLayout::rectOf(*item.object, screen)) << item.object->name();
        EXPECT_NE(item.object, items[1]);
        ++drawn;
    }
    EXPECT_EQ(drawn, 4u);
    items[4]->SetActive(false);
    const Rect lone = RectLayout::rectOf(*items[3], screen);
    EXPECT_FLOAT_EQ(lone.center().x, 640.0f) << "a shorter last row is centred";

    EXPECT_EQ(f.cellRect(0, 3, Rect{0, 0, 100, 100}, 0.0f), Rect{});
    EXPECT_EQ(f.cellRect(3, 3, Rect{0, 0, 100, 100}, 1.0f), Rect{});
}

} // namespace
} // namespace zt::uitest
