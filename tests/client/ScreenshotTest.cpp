#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "client/ClientTestSupport.h"
#include "client/ui/MenuBackdrop.h"
#include "game/GameRuntime.h"
#include "platform/app/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "support/TempDir.h"

namespace {
using namespace zt::testing;

// Runs the game for a screenshot of `scene` at `size` ("WxH") into `png`; the message on
// stderr comes back in `message`. The status of the run.
int shoot(const std::filesystem::path& dir, int scene, const std::string& size, const std::string& png, std::string& message) {
    const std::string err = (dir / "stderr.txt").string();
    const char* driver = std::getenv("DISPLAY") ? "" : "SDL_VIDEODRIVER=offscreen ";
    const std::string command = std::string("env ") + driver +
                                "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy ZEDTOWN_STORE_KEY=screenshot-test " +
                                ZEDTOWN_EXE + " --screenshot " + png + " --scene " + std::to_string(scene) + " --size " + size +
                                " --seconds 0.5 --data-dir " + (dir / "data").string() + " 2>" + err;
    const int status = std::system(command.c_str());
    std::ifstream errFile(err);
    message.assign(std::istreambuf_iterator<char>(errFile), std::istreambuf_iterator<char>());
    return status;
}

// Every zombie's bar shows full health at the start of a level, the farthest too (their
// backing once won the depth test over the fill far away, leaving a black bar). Where the
// bars are comes from the shipped level itself, at the screenshot's moment.
TEST(ScreenshotTest, EveryZombiesBarIsFullAtTheStartOfALevel) {
    const auto dir = std::filesystem::temp_directory_path() / ("zedtown-bars-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string png = (dir / "level1.png").string();
    std::string message;
    const int status = shoot(dir, 1, "1280x720", png, message);
    if (status != 0 && noWindowHere(message)) {
        std::filesystem::remove_all(dir);
        GTEST_SKIP() << "no GL window here: " << message;
    }
    ASSERT_EQ(status, 0) << message;
    Image image;
    ASSERT_TRUE(readPng(png, image));

    zt::test::TempDir save;
    zt::RuntimeSettings settings;
    settings.assetsDir = zt::GameRuntime::defaultAssetsDir();
    settings.saveDir = save.path();
    settings.storeKey = "bars-test-key";
    settings.report = [](const std::string&) {};
    auto game = zt::GameRuntime::create(settings);
    ASSERT_TRUE(game.ok()) << game.message();
    ASSERT_TRUE(game.value()->start().ok());
    zt::Engine& engine = game.value()->engine();
    ASSERT_TRUE(engine.scenes().LoadScene(1));
    for (int i = 0; i < 30; ++i) game.value()->tick(1.0f / 60.0f); // the screenshot's half second
    zt::Camera* camera = zt::Camera::main(engine);
    ASSERT_NE(camera, nullptr);
    camera->aspect = 1280.0f / 720.0f;
    // The fill's green, far off or near: well above red and blue (a zombie's sea-green skin
    // is not).
    const auto barGreen = [](const std::uint8_t* p) { return p[1] > 90 && p[1] > 2.2f * p[0] && p[1] > 2.0f * p[2]; };
    int bars = 0;
    for (zt::GameObject* z : engine.FindGameObjectsWithTag("Zombie")) {
        const zt::Canvas* canvas = z->GetComponentInChildren<zt::Canvas>();
        ASSERT_NE(canvas, nullptr) << z->name();
        const zt::Vec3 v = camera->WorldToViewportPoint(canvas->transform().position());
        if (!(v.z > 0.0f && v.x > 0.05f && v.x < 0.95f && v.y > 0.05f && v.y < 0.95f)) continue;
        ++bars;
        const int cx = static_cast<int>(v.x * 1280.0f), cy = static_cast<int>((1.0f - v.y) * 720.0f);
        int green = 0;
        for (int y = cy - 4; y <= cy + 4; ++y)
            for (int x = cx - 8; x <= cx + 8; ++x) green += barGreen(image.at(x, y)) ? 1 : 0;
        EXPECT_GE(green, 4) << z->name() << " at " << cx << "," << cy << ", " << v.z << " m away";
    }
    EXPECT_EQ(bars, 5) << "the five zombies of level 1 in view";
    std::filesystem::remove_all(dir);
}

// Levels 1 to 3 each look their own: a clear morning, a sunrise, a rainy day. The sky over
// the far end of the street and the street near the player differ from level to level.
TEST(ScreenshotTest, LevelsOneToThreeEachHaveALookOfTheirOwn) {
    const auto dir = std::filesystem::temp_directory_path() / ("zedtown-looks-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    struct Look {
        int sky[3], street[3];
    };
    std::vector<Look> looks;
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        const std::string png = (dir / ("level" + std::to_string(level) + ".png")).string();
        std::string message;
        const int status = shoot(dir, level, "1280x720", png, message);
        if (status != 0 && noWindowHere(message)) {
            std::filesystem::remove_all(dir);
            GTEST_SKIP() << "no GL window here: " << message;
        }
        ASSERT_EQ(status, 0) << message;
        Image image;
        ASSERT_TRUE(readPng(png, image));
        const auto mean = [&](int x0, int y0, int x1, int y1, int (&out)[3]) {
            long sum[3] = {0, 0, 0}, n = 0;
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x, ++n) {
                    for (int c = 0; c < 3; ++c) sum[c] += image.at(x, y)[c];
                }
            }
            for (int c = 0; c < 3; ++c) out[c] = static_cast<int>(sum[c] / n);
        };
        Look look{};
        mean(420, 110, 860, 190, look.sky);
        mean(420, 420, 760, 560, look.street);
        looks.push_back(look);
    }
    const auto apart = [](const int (&a)[3], const int (&b)[3]) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    };
    for (std::size_t i = 0; i < looks.size(); ++i) {
        for (std::size_t j = i + 1; j < looks.size(); ++j) {
            SCOPED_TRACE("levels " + std::to_string(i + 1) + " and " + std::to_string(j + 1));
            EXPECT_GE(apart(looks[i].sky, looks[j].sky), 40);
            EXPECT_GE(apart(looks[i].street, looks[j].street), 40);
        }
    }
    std::filesystem::remove_all(dir);
}

// The menus' moon is lit from above: along a row of its face the colour holds, whatever
// the screen's shape (the darkened band along the right edge once cut across it, leaving a
// hard vertical edge on its face).
TEST(ScreenshotTest, MenuMoonIsShadedFromTopToBottomOnly) {
    const auto dir = std::filesystem::temp_directory_path() / ("zedtown-moon-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const struct {
        int width, height;
    } sizes[] = {{1280, 720}, {1024, 768}, {1280, 1024}, {800, 600}, {2400, 1080}};
    for (const auto& size : sizes) {
        const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(name);
        const std::string png = (dir / ("menu" + name + ".png")).string();
        std::string message;
        const int status = shoot(dir, 0, name, png, message);
        if (status != 0 && noWindowHere(message)) {
            std::filesystem::remove_all(dir);
            GTEST_SKIP() << "no GL window here: " << message;
        }
        ASSERT_EQ(status, 0) << message;
        Image image;
        ASSERT_TRUE(readPng(png, image));
        ASSERT_EQ(image.width, size.width);
        const zt::MenuBackdrop::Disc moon = zt::MenuBackdrop::moonOf(
            zt::Rect{0.0f, 0.0f, static_cast<float>(size.width), static_cast<float>(size.height)});
        // A row just below the middle, between the two craters, across most of the face.
        const int y = static_cast<int>(moon.centre.y + moon.radius * 0.05f);
        const int from = static_cast<int>(moon.centre.x - moon.radius * 0.8f), to = static_cast<int>(moon.centre.x + moon.radius * 0.8f);
        int least[3] = {255, 255, 255}, most[3] = {0, 0, 0};
        for (int x = from; x <= to; ++x) {
            const std::uint8_t* px = image.at(x, y);
            for (int c = 0; c < 3; ++c) {
                least[c] = std::min<int>(least[c], px[c]);
                most[c] = std::max<int>(most[c], px[c]);
            }
        }
        EXPECT_GT(least[0], 190) << "the moon's warm face is there";
        for (int c = 0; c < 3; ++c) EXPECT_LE(most[c] - least[c], 4) << "channel " << c << " along the row";
    }
    std::filesystem::remove_all(dir);
}

TEST(ScreenshotTest, LevelOneShowsSkyAndZombies) {
    const auto dir = std::filesystem::temp_directory_path() / ("zedtown-shot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string png = (dir / "level1.png").string(), err = (dir / "stderr.txt").string();
    const char* driver = std::getenv("DISPLAY") ? "" : "SDL_VIDEODRIVER=offscreen ";
    const std::string command = std::string("env ") + driver +
                                // Mesa's driver leaks a little at exit; that is not ours to report.
                                "ASAN_OPTIONS=detect_leaks=0 ZEDTOWN_STORE_KEY=screenshot-test " + ZEDTOWN_EXE +
                                " --screenshot " + png + " --scene 1 --seconds 1 --data-dir " + (dir / "data").string() +
                                " 2>" + err;
    const int status = std::system(command.c_str());
    std::ifstream errFile(err);
    const std::string message{std::istreambuf_iterator<char>(errFile), std::istreambuf_iterator<char>()};
    if (status != 0 && noWindowHere(message)) {
        std::filesystem::remove_all(dir);
        GTEST_SKIP() << "no GL window here: " << message;
    }
    ASSERT_EQ(status, 0) << message;

    Image image;
    ASSERT_TRUE(readPng(png, image));
    EXPECT_EQ(image.width, 1280);
    EXPECT_EQ(image.height, 720);
    // A clear morning: the sky at the top is blue.
    const std::uint8_t* sky = image.at(image.width / 2, 2);
    EXPECT_GT(sky[2], sky[0] + 40);
    EXPECT_GT(sky[2], sky[1]);
    std::set<int> townColours;
    int zombiePixels = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* px = image.at(x, y);
            // Below the horizon: streets, pavements, grass, walls, windows, people.
            if (y > image.height / 3) townColours.insert((px[0] / 16) << 8 | (px[1] / 16) << 4 | px[2] / 16);
            // The zombies' sea-green skin, in sun or shade: green well above red, blue above
            // red and a little under green. Nothing else in the town has that hue (grass and
            // leaves are yellow-green, blue above red there never holds).
            const int r = px[0], g = px[1], b = px[2];
            if (g > 50 && g * 4 > r * 5 && g * 100 > b * 108 && b > r) ++zombiePixels;
        }
    }
    EXPECT_GT(townColours.size(), 40u);
    // Five zombies, far down the street: a few dozen skin pixels each.
    EXPECT_GT(zombiePixels, 60);
    std::filesystem::remove_all(dir);
}

} // namespace
