#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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
    // The renderer's sky colour, 0.53 0.72 0.90.
    EXPECT_TRUE(near(image.at(image.width / 2, 2), 135, 184, 230));
    bool twoColours = false;
    int zombiePixels = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* px = image.at(x, y);
            twoColours = twoColours || !near(px, image.at(0, 0)[0], image.at(0, 0)[1], image.at(0, 0)[2]);
            // Shaded zombie green: green well above red and blue.
            if (px[1] > 60 && px[1] > px[0] * 2 && px[1] > px[2] * 2) ++zombiePixels;
        }
    }
    EXPECT_TRUE(twoColours);
    EXPECT_GT(zombiePixels, 20);
    std::filesystem::remove_all(dir);
}

} // namespace
