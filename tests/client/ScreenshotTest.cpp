#include <gtest/gtest.h>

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

namespace {
using namespace zt::testing;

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
