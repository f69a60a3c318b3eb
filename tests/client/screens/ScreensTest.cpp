// Every screen drawn in the real window and checked by its pixels. One run of the game
// plays tests/client/screens/tour.session and writes all its screenshots; the tests then
// read them. The widgets' rectangles come from the shipped scenes, laid out for the
// screenshot's size, so the checks follow the scenes if they move.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/ClientTestSupport.h"
#include "client/ui/AdOverlay.h"
#include "client/ui/EdgeMarkers.h"
#include "game/GameRuntime.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectLayout.h"
#include "support/TempDir.h"

namespace zt {
namespace {

using zt::testing::Image;

const std::string kHere = std::filesystem::path(__FILE__).parent_path().string();

struct GameRun {
    int status = -1;
    std::string err;
    bool noWindow = false;
};

// Runs the game on a session in `dir` (its screenshots land there).
GameRun runSession(const std::string& dir, const std::string& session, const std::string& extraArgs = "",
               const std::string& extraEnv = "") {
    const std::string err = dir + "/stderr.txt";
    const char* driver = std::getenv("DISPLAY") ? "" : "SDL_VIDEODRIVER=offscreen ";
    const std::string command = "cd " + dir + " && env " + driver + extraEnv +
                                // Mesa's driver leaks a little at exit; that is not ours to report.
                                " ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy ZEDTOWN_STORE_KEY=screens-test " +
                                ZEDTOWN_EXE + " " + extraArgs + " --data-dir " + dir + "/save --script " + session + " 2>" + err;
    GameRun r;
    r.status = std::system(command.c_str());
    std::ifstream in(err);
    r.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    r.noWindow = r.status != 0 && zt::testing::noWindowHere(r.err);
    return r;
}

float lum(const std::uint8_t* p) { return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]; }
bool accent(const std::uint8_t* p) { return p[0] > 200 && p[1] > 100 && p[1] < 200 && p[2] < 100; }
bool green(const std::uint8_t* p) { return p[1] > 140 && p[1] > p[0] + 40 && p[1] > p[2] + 40; }
bool textWhite(const std::uint8_t* p) { return p[0] > 215 && p[1] > 210 && p[2] > 195; }

int count(const Image& img, const Rect& r, bool (*pred)(const std::uint8_t*)) {
    int n = 0;
    for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(img.height, static_cast<int>(r.y + r.height)); ++y) {
        for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(img.width, static_cast<int>(r.x + r.width)); ++x) {
            n += pred(img.at(x, y)) ? 1 : 0;
        }
    }
    return n;
}

// The rectangles of the named widgets of a scene, laid out on a screen of `screen` size,
// from the shipped data (inactive objects too: the pause panel starts hidden).
std::map<std::string, Rect> rectsOf(int scene, Vec2 screen) {
    test::TempDir save;
    RuntimeSettings settings;
    settings.assetsDir = GameRuntime::defaultAssetsDir();
    settings.saveDir = save.path();
    settings.storeKey = "screens-rects-key";
    settings.report = [](const std::string&) {};
    std::map<std::string, Rect> out;
    auto game = GameRuntime::create(settings);
    if (!game.ok() || !game.value()->start().ok()) return out;
    Engine& engine = game.value()->engine();
    if (scene != 0) {
        if (!engine.scenes().LoadScene(scene)) return out;
        game.value()->tick(1.0f / 60.0f);
    }
    for (GameObject* o : engine.objects()) {
        if (o->isTemplate() || o->isDestroyed()) continue;
        // The first of a name, as a look-up by name finds it; a path for the shop's slots.
        std::string key = o->name();
        if (o->name() == "Owned") {
            // Slot1/Weapon/Owned: the marker sits on its slot's weapon.
            for (const Transform* up = o->transform().parent(); up && key.find("Slot") != 0; up = up->parent()) {
                key = up->gameObject().name() + "/" + key;
            }
        }
        out.emplace(key, RectLayout::rectOf(*o, screen));
    }
    return out;
}

// The tour, played once for all the tests below.
class ScreensTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = std::make_unique<test::TempDir>();
        run_ = runSession(dir_->path(), kHere + "/tour.session");
    }
    static void TearDownTestSuite() { dir_.reset(); }

    void SetUp() override {
        if (run_.noWindow) GTEST_SKIP() << "no GL window here: " << run_.err;
        ASSERT_EQ(run_.status, 0) << run_.err;
    }
    static Image shot(const std::string& name) {
        Image img;
        EXPECT_TRUE(zt::testing::readPng(dir_->path() + "/" + name, img)) << name;
        EXPECT_EQ(img.width, 1280) << name;
        EXPECT_EQ(img.height, 720) << name;
        return img;
    }
    static const std::map<std::string, Rect>& rects(int scene) {
        static std::map<int, std::map<std::string, Rect>> cache;
        auto it = cache.find(scene);
        if (it == cache.end()) it = cache.emplace(scene, rectsOf(scene, Vec2(1280, 720))).first;
        return it->second;
    }
    static Rect rect(int scene, const std::string& name) {
        const auto& all = rects(scene);
        auto it = all.find(name);
        EXPECT_NE(it, all.end()) << name << " in scene " << scene;
        return it == all.end() ? Rect{} : it->second;
    }

    static inline std::unique_ptr<test::TempDir> dir_;
    static inline GameRun run_;
};

TEST_F(ScreensTest, MainMenuDrawsItsPlayButtonAtItsRectangle) {
    const Image img = shot("main_menu.png");
    const Rect play = rect(0, "PlayButton");
    ASSERT_GT(play.width, 0.0f);
    const int midY = static_cast<int>(play.y + play.height * 0.5f);
    // The warm face fills the button left and right of its label, and stops at its edges.
    for (float fx : {0.08f, 0.2f, 0.8f, 0.92f}) {
        const int x = static_cast<int>(play.x + play.width * fx);
        EXPECT_TRUE(accent(img.at(x, midY))) << "inside at " << x;
    }
    EXPECT_FALSE(accent(img.at(static_cast<int>(play.x) - 8, midY)));
    EXPECT_FALSE(accent(img.at(static_cast<int>(play.x + play.width) + 8, midY)));
    EXPECT_FALSE(accent(img.at(static_cast<int>(play.x + play.width * 0.5f), static_cast<int>(play.y) - 10)));
    // Its label is drawn in the middle.
    const Rect label{play.x + play.width * 0.3f, play.y, play.width * 0.4f, play.height};
    EXPECT_GT(count(img, label, textWhite), 40);
    // The other buttons are not the warm primary colour.
    const Rect shop = rect(0, "ShopButton");
    EXPECT_FALSE(accent(img.at(static_cast<int>(shop.x + shop.width * 0.1f), static_cast<int>(shop.y + shop.height * 0.5f))));
}

TEST_F(ScreensTest, LevelOneHudLabelsReadOverTheWorld) {
    const Image img = shot("level1.png");
    // The banner the main menu put up stays on screen; a label under it cannot be seen.
    const Rect banner = AdOverlay::bannerRect(kStandardBanner, AdPosition::Top, Vec2(1280, 720));
    int checked = 0;
    for (const char* name : {"goldUI", "humanLeftUI", "zombieLeftUI", "txt_Level", "txtAmmo"}) {
        Rect r = rect(1, name);
        ASSERT_GT(r.width, 0.0f) << name;
        if (r.x < banner.x + banner.width && banner.x < r.x + r.width) {
            const float below = banner.y + banner.height;
            r.height -= std::max(0.0f, below - r.y);
            r.y = std::max(r.y, below);
        }
        if (r.height < 24.0f) continue;
        ++checked;
        // Bright figures on a dark plate.
        EXPECT_GT(count(img, r, textWhite) + count(img, r, [](const std::uint8_t* p) { return p[0] > 220 && p[1] > 170 && p[2] < 120; }),
                  25)
            << name;
        EXPECT_GT(count(img, r, [](const std::uint8_t* p) { return lum(p) < 60.0f; }), 150) << name;
    }
    EXPECT_GE(checked, 3);
    // The crosshair marks the middle of the view.
    EXPECT_GT(count(img, Rect{630, 330, 20, 60}, textWhite), 10);
}

TEST_F(ScreensTest, PausePanelCoversItsAreaAndSlidesIn) {
    const Image paused = shot("pause.png"), playing = shot("level1.png"), sliding = shot("pause_sliding.png");
    const Rect panel = rect(1, "PausePanel");
    ASSERT_GT(panel.width, 0.0f);
    // Inside, along its left and right margins: the panel's dark face, whatever the world was.
    for (float fy : {0.3f, 0.5f, 0.7f, 0.9f}) {
        for (float fx : {0.05f, 0.95f}) {
            const int x = static_cast<int>(panel.x + panel.width * fx), y = static_cast<int>(panel.y + panel.height * fy);
            EXPECT_LT(lum(paused.at(x, y)), 60.0f) << x << "," << y;
        }
    }
    // Around it the game is dimmed.
    for (const Vec2 p : {Vec2(100, 400), Vec2(640, 600), Vec2(1100, 300)}) {
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        EXPECT_LT(lum(paused.at(x, y)), lum(playing.at(x, y)) * 0.75f + 1.0f) << x << "," << y;
    }
    // Its amber top band: at its place once settled, well above it a fifth of a second in.
    const auto bandTop = [&](const Image& img) {
        const int x = static_cast<int>(panel.x + panel.width * 0.3f);
        for (int y = 0; y < img.height; ++y) {
            if (accent(img.at(x, y))) return y;
        }
        return img.height;
    };
    EXPECT_NEAR(bandTop(paused), panel.y, 4.0f);
    EXPECT_LT(bandTop(sliding), panel.y - 40.0f);
    EXPECT_GT(bandTop(sliding), panel.y - panel.height - 60.0f);
}

TEST_F(ScreensTest, ScopeMasksTheBorderAroundItsLens) {
    const Image scoped = shot("scope.png"), plain = shot("level1.png");
    for (const Vec2 p : {Vec2(10, 360), Vec2(1270, 360), Vec2(200, 700), Vec2(1100, 700), Vec2(640, 715)}) {
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        EXPECT_LT(lum(scoped.at(x, y)), 12.0f) << x << "," << y;
        EXPECT_GT(lum(plain.at(x, y)), 30.0f) << x << "," << y;
    }
    // Through the lens the town is still seen.
    int seen = 0;
    for (const Vec2 p : {Vec2(500, 300), Vec2(780, 300), Vec2(500, 420), Vec2(780, 420)}) {
        seen += lum(scoped.at(static_cast<int>(p.x), static_cast<int>(p.y))) > 30.0f ? 1 : 0;
    }
    EXPECT_GE(seen, 3);
}

// The flash is the accent's orange; the body's mark is white like the labels.
bool markRed(const std::uint8_t* p) { return p[0] > 180 && p[1] < 90 && p[2] < 90; }
bool ringAmber(const std::uint8_t* p) { return p[0] > 200 && p[1] > 150 && p[2] < 120; }
// Boxes round the middle of the 1280 x 720 view (the crosshair) on its four diagonals, `d`
// pixels out along each axis: the total of `pred` in them, and in `least` the fewest of one.
int onDiagonals(const Image& img, float d, float half, bool (*pred)(const std::uint8_t*), int* least) {
    int total = 0;
    *least = 1 << 30;
    for (const Vec2 s : {Vec2(1, 1), Vec2(-1, 1), Vec2(1, -1), Vec2(-1, -1)}) {
        const int n = count(img, Rect{640 + s.x * d - half, 360 + s.y * d - half, 2 * half, 2 * half}, pred);
        total += n;
        *least = std::min(*least, n);
    }
    return total;
}

TEST_F(ScreensTest, AShotFlashesMarksWhatItHitAndTheReloadShowsItsRing) {
    const Image still = shot("shot_still.png"), sign = shot("shot_sign.png"), body = shot("shot_body.png"),
                head = shot("shot_head.png"), reload = shot("shot_reload.png");
    // The flash at the barrel's tip, 17, 33 and 50 ms after the shot.
    const Rect tip{700, 380, 220, 160};
    const int before = count(still, tip, accent);
    for (const Image* img : {&sign, &body, &head}) EXPECT_GT(count(*img, tip, accent), before + 600);
    EXPECT_LE(count(reload, tip, accent), before + 50) << "no flash while reloading";

    // White strokes on a zombie's body, red ones further out on a head, none on the sign.
    int least = 0;
    EXPECT_EQ(onDiagonals(sign, 14, 5, textWhite, &least) + onDiagonals(sign, 18, 6, markRed, &least), 0);
    onDiagonals(body, 14, 5, textWhite, &least);
    EXPECT_GT(least, 20) << "a stroke on every diagonal";
    EXPECT_EQ(onDiagonals(body, 18, 6, markRed, &least), 0);
    onDiagonals(head, 18, 6, markRed, &least);
    EXPECT_GT(least, 30);
    EXPECT_LT(onDiagonals(head, 14, 5, textWhite, &least), 8);

    // Half way through the reload the ring is bright on its right half, from the top.
    const Rect right{670, 330, 20, 60}, left{590, 330, 20, 60}, top{625, 312, 30, 10};
    EXPECT_GT(count(reload, right, ringAmber), 100);
    EXPECT_EQ(count(reload, left, ringAmber), 0);
    EXPECT_GT(count(reload, top, ringAmber), 10);
    // Without a reload, no ring: nothing amber where its top bars go, and on its right half
    // only what the street shows through (its yellow lines lie behind the crosshair).
    for (const Image* img : {&still, &sign, &body, &head}) {
        EXPECT_EQ(count(*img, top, ringAmber), 0);
        EXPECT_LT(count(*img, right, ringAmber) * 3, count(reload, right, ringAmber));
    }

    // The cartridges left and the weapon's name read at their labels: "0" and "PISTOL".
    for (const char* name : {"txtAmmo", "txtWeapon"}) {
        const Rect r = rect(1, name);
        ASSERT_GT(r.width, 0.0f) << name;
        EXPECT_GT(count(reload, r, textWhite), 30) << name;
    }
}

TEST_F(ScreensTest, ShopShowsTheBoughtWeaponAsOwnedWithItsMessage) {
    const Image img = shot("shop.png");
    const Rect owned = rect(16, "Slot1/Weapon/Owned");
    ASSERT_GT(owned.width, 0.0f);
    EXPECT_GT(count(img, owned, green), static_cast<int>(owned.width * owned.height * 0.3f));
    EXPECT_GT(count(img, rect(16, "txtMessage"), textWhite), 150);
    const Rect buy = rect(16, "BuyButton");
    EXPECT_TRUE(accent(img.at(static_cast<int>(buy.x + buy.width * 0.1f), static_cast<int>(buy.y + buy.height * 0.5f))));
    // The shotgun on display: grey metal and brown wood in the middle of its slot.
    const Rect slot = rect(16, "Slot1");
    const Rect middle{slot.x + slot.width * 0.2f, slot.y + slot.height * 0.35f, slot.width * 0.6f, slot.height * 0.4f};
    EXPECT_GT(count(img, middle, [](const std::uint8_t* p) { return p[0] > 80 && std::abs(p[0] - p[2]) < 25 && std::abs(p[0] - p[1]) < 25; }),
              200);
    EXPECT_GT(count(img, middle, [](const std::uint8_t* p) { return p[0] > 110 && p[0] > p[1] + 30 && p[1] > p[2] + 15; }), 200);
}

TEST_F(ScreensTest, ShopDimsThePreviousArrowOnItsFirstWeaponAndShowsThePrice) {
    const Image img = shot("shop.png");
    // On the first weapon, previous leads nowhere: its face and caption are the darker.
    const auto meanLum = [&](const Rect& r) {
        float sum = 0.0f;
        int n = 0;
        for (int y = static_cast<int>(r.y + r.height * 0.25f); y < static_cast<int>(r.y + r.height * 0.75f); ++y) {
            for (int x = static_cast<int>(r.x + r.width * 0.25f); x < static_cast<int>(r.x + r.width * 0.75f); ++x) {
                sum += lum(img.at(x, y));
                ++n;
            }
        }
        return n ? sum / static_cast<float>(n) : 0.0f;
    };
    const float previous = meanLum(rect(16, "btnPrevious")), next = meanLum(rect(16, "btnNext"));
    EXPECT_LT(previous, next - 4.0f);
    // The shotgun's price in gold digits on its tag.
    const Rect price = rect(16, "txtPrice");
    EXPECT_GT(count(img, price, [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 150 && p[2] < 120; }), 100);
}

TEST_F(ScreensTest, WinScreenLeadsWithTheNextLevel) {
    const Image img = shot("win.png");
    const Rect next = rect(19, "NextButton"), replay = rect(19, "ReplayButton");
    const auto face = [&](const Rect& r) { return img.at(static_cast<int>(r.x + r.width * 0.1f), static_cast<int>(r.y + r.height * 0.5f)); };
    EXPECT_TRUE(accent(face(next)));
    EXPECT_FALSE(accent(face(replay)));
    EXPECT_GT(face(replay)[2], face(replay)[0]) << "steel blue-grey";
    // Behind the menus is the town at dusk, not the bare sky.
    EXPECT_FALSE(zt::testing::near(img.at(20, 300), 135, 184, 230));
    EXPECT_LT(lum(img.at(20, 700)), 40.0f);
}

TEST_F(ScreensTest, LevelListMarksLockedRows) {
    const Image img = shot("levels.png");
    // The copies are laid out in the grid: level 1 open (warm), level 2 locked (dark).
    const auto& all = rects(15);
    ASSERT_TRUE(all.count("LevelButton1") && all.count("LevelButton2") && all.count("LevelButton14"));
    const Rect one = all.at("LevelButton1"), two = all.at("LevelButton2"), last = all.at("LevelButton14");
    EXPECT_NE(one, two);
    EXPECT_GT(last.y, one.y);
    EXPECT_TRUE(accent(img.at(static_cast<int>(one.x + 10), static_cast<int>(one.y + one.height * 0.5f))));
    EXPECT_LT(lum(img.at(static_cast<int>(two.x + 10), static_cast<int>(two.y + two.height * 0.5f))), 70.0f);
}

TEST_F(ScreensTest, HeldAdCoversTheScreenUntilClosed) {
    const Image img = shot("ad.png");
    for (const Vec2 p : {Vec2(5, 5), Vec2(1275, 715), Vec2(5, 715)}) {
        EXPECT_LT(lum(img.at(static_cast<int>(p.x), static_cast<int>(p.y))), 25.0f);
    }
    // The card's poster is bright and warm in the middle of the screen.
    EXPECT_GT(img.at(640, 500)[0], 120);
    // Once closed, the menu is back.
    const Image menu = shot("main_menu.png");
    const Rect play = rect(0, "PlayButton");
    EXPECT_GT(lum(menu.at(static_cast<int>(play.x + play.width * 0.1f), static_cast<int>(play.y + play.height * 0.5f))), 25.0f);
}

// A window of another size: the layout and the letters grow with it, and keep their place.
// The end screens' summary: five lines in a column beside the buttons, each inside the
// screen and clear of the title, the buttons and each other, on wide, 16:9 and 4:3 screens.
TEST(EndScreenLayoutTest, TheSummarySitsBesideTheButtonsOnEveryScreen) {
    const char* const kLines[] = {"SummaryKills", "SummaryHeadShots", "SummaryHumansSaved", "SummaryGoldEarned",
                                  "SummaryTime"};
    const auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    for (const int scene : {19, 20}) {
        for (const Vec2 screen : {Vec2(1280, 720), Vec2(2560, 1080), Vec2(1024, 768), Vec2(800, 600)}) {
            SCOPED_TRACE("scene " + std::to_string(scene) + " at " + std::to_string(screen.x));
            const auto rects = rectsOf(scene, screen);
            std::vector<Rect> others;
            for (const char* name : {"Title", "ReplayButton", "NextButton", "LevelsButton", "MenuButton"}) {
                if (auto it = rects.find(name); it != rects.end()) others.push_back(it->second);
            }
            ASSERT_GE(others.size(), 4u);
            std::vector<Rect> lines;
            for (const char* name : kLines) {
                auto it = rects.find(name);
                ASSERT_NE(it, rects.end()) << name;
                const Rect& r = it->second;
                EXPECT_TRUE(r.x >= 0.0f && r.y >= 0.0f && r.x + r.width <= screen.x && r.y + r.height <= screen.y) << name;
                for (const Rect& o : others) EXPECT_FALSE(overlap(r, o)) << name;
                for (const Rect& l : lines) EXPECT_FALSE(overlap(r, l)) << name;
                lines.push_back(r);
            }
        }
    }
}

// The first loss of level 1 happens out of view: a marker shows at the screen's edge, clear
// of the HUD's controls and counters, and the humans counter flashes red.
TEST(EdgeMarkerShotTest, ALossOutOfViewGetsAMarkerAtTheEdgeAndTheCounterFlashes) {
    test::TempDir dir;
    const GameRun run = runSession(dir.path(), kHere + "/edge_marker.session");
    if (run.noWindow) GTEST_SKIP() << "no GL window here: " << run.err;
    ASSERT_EQ(run.status, 0) << run.err;
    Image img;
    ASSERT_TRUE(zt::testing::readPng(dir.path() + "/edge_marker.png", img));
    const Vec2 screen(static_cast<float>(img.width), static_cast<float>(img.height));
    const auto rects = rectsOf(1, screen);
    std::vector<Rect> hud;
    for (const char* name : {"goldUI", "humanLeftUI", "zombieLeftUI", "txt_Level", "FireButton", "WeaponButton",
                             "ScopeButton", "PauseButton"}) {
        auto it = rects.find(name);
        ASSERT_NE(it, rects.end()) << name;
        hud.push_back(it->second);
    }
    const auto within = [](const Rect& r, int x, int y) {
        return static_cast<float>(x) >= r.x && static_cast<float>(x) < r.x + r.width && static_cast<float>(y) >= r.y &&
               static_cast<float>(y) < r.y + r.height;
    };
    // The markers' warm fill, however its throb fades it over the town.
    const auto markerTone = [](const std::uint8_t* p) { return p[0] > 120 && p[0] > p[1] + 35 && p[0] > p[2] + 80; };
    const float band = (EdgeMarkers::kInset + 1.6f * EdgeMarkers::kRadius) * RectLayout::scaleFactor(screen);
    int marker = 0;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            if (fx > band && fx < screen.x - band && fy > band && fy < screen.y - band) continue;
            bool underHud = false;
            for (const Rect& r : hud) underHud = underHud || within(r, x, y);
            if (!underHud && markerTone(img.at(x, y))) ++marker;
        }
    }
    EXPECT_GT(marker, 400) << "a disc of 30 px radius and its arrow";
    const auto red = [](const std::uint8_t* p) { return p[0] > 200 && p[1] < 90 && p[2] < 90; };
    EXPECT_GT(count(img, rects.at("humanLeftUI"), red), 20) << "the counter's digits flash red";
}

TEST(ScreensSizeTest, LabelsScaleWithTheWindowAndStayCentred) {
    test::TempDir dir;
    dir.write("menu.session", "wait 0.2\nscreenshot menu.png\n");
    const GameRun small = runSession(dir.path(), dir.path() + "/menu.session");
    if (small.noWindow) GTEST_SKIP() << "no GL window here: " << small.err;
    ASSERT_EQ(small.status, 0) << small.err;
    std::filesystem::rename(dir.path() + "/menu.png", dir.path() + "/small.png");
    const GameRun big = runSession(dir.path(), dir.path() + "/menu.session", "--size 1920x1080");
    ASSERT_EQ(big.status, 0) << big.err;

    struct Extent {
        int top = 1 << 20, bottom = -1, left = 1 << 20, right = -1;
    };
    const auto labelOf = [](const Image& img, const Rect& button) {
        Extent e;
        for (int y = static_cast<int>(button.y); y < static_cast<int>(button.y + button.height); ++y) {
            for (int x = static_cast<int>(button.x); x < static_cast<int>(button.x + button.width); ++x) {
                if (!textWhite(img.at(x, y))) continue;
                e.top = std::min(e.top, y);
                e.bottom = std::max(e.bottom, y);
                e.left = std::min(e.left, x);
                e.right = std::max(e.right, x);
            }
        }
        return e;
    };
    Image a, b;
    ASSERT_TRUE(zt::testing::readPng(dir.path() + "/small.png", a));
    ASSERT_TRUE(zt::testing::readPng(dir.path() + "/menu.png", b));
    ASSERT_EQ(b.width, 1920);
    ASSERT_EQ(b.height, 1080);
    const Rect playA = rectsOf(0, Vec2(1280, 720)).at("PlayButton"), playB = rectsOf(0, Vec2(1920, 1080)).at("PlayButton");
    EXPECT_TRUE(accent(b.at(static_cast<int>(playB.x + playB.width * 0.1f), static_cast<int>(playB.y + playB.height * 0.5f))));
    const Extent ea = labelOf(a, playA), eb = labelOf(b, playB);
    ASSERT_GE(ea.bottom, 0);
    ASSERT_GE(eb.bottom, 0);
    const float ha = static_cast<float>(ea.bottom - ea.top), hb = static_cast<float>(eb.bottom - eb.top);
    EXPECT_NEAR(hb / ha, 1.5f, 0.25f);
    for (const auto& [e, r] : {std::pair{ea, playA}, std::pair{eb, playB}}) {
        EXPECT_NEAR(static_cast<float>(e.left + e.right) * 0.5f, r.x + r.width * 0.5f, 4.0f);
        EXPECT_NEAR(static_cast<float>(e.top + e.bottom) * 0.5f, r.y + r.height * 0.5f, 5.0f);
    }
}

TEST(ScreensFontTest, MissingFaceFallsBackSilently) {
    test::TempDir dir;
    dir.write("menu.session", "wait 0.2\nscreenshot menu.png\n");
    const GameRun r = runSession(dir.path(), dir.path() + "/menu.session", "", "ZEDTOWN_UI_FONT=/nonexistent/face.ttf");
    if (r.noWindow) GTEST_SKIP() << "no GL window here: " << r.err;
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    Image img;
    ASSERT_TRUE(zt::testing::readPng(dir.path() + "/menu.png", img));
    const Rect play = rectsOf(0, Vec2(1280, 720)).at("PlayButton");
    EXPECT_GT(count(img, play, textWhite), 10) << "the label, in ImGui's own font";
}

} // namespace
} // namespace zt
