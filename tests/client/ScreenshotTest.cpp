#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    const std::uint8_t* at(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

std::uint32_t be32(const std::vector<std::uint8_t>& b, std::size_t i) {
    return (std::uint32_t{b[i]} << 24) | (std::uint32_t{b[i + 1]} << 16) | (std::uint32_t{b[i + 2]} << 8) | b[i + 3];
}

// Reads the game's own screenshots: 8-bit RGB, unfiltered rows, stored deflate blocks.
// Anything else is reported as a failure.
::testing::AssertionResult readPng(const std::string& path, Image& out) {
    std::ifstream f(path, std::ios::binary);
    const std::vector<std::uint8_t> b{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() < 8 || !std::equal(signature, signature + 8, b.begin())) return ::testing::AssertionFailure() << "not a PNG";
    std::vector<std::uint8_t> z;
    for (std::size_t i = 8; i + 12 <= b.size();) {
        const std::uint32_t len = be32(b, i);
        const std::string type(b.begin() + static_cast<std::ptrdiff_t>(i + 4), b.begin() + static_cast<std::ptrdiff_t>(i + 8));
        if (i + 12 + len > b.size()) return ::testing::AssertionFailure() << "chunk runs past the end";
        if (type == "IHDR") {
            out.width = static_cast<int>(be32(b, i + 8));
            out.height = static_cast<int>(be32(b, i + 12));
            if (b[i + 16] != 8 || b[i + 17] != 2) return ::testing::AssertionFailure() << "not 8-bit RGB";
        } else if (type == "IDAT") {
            z.insert(z.end(), b.begin() + static_cast<std::ptrdiff_t>(i + 8), b.begin() + static_cast<std::ptrdiff_t>(i + 8 + len));
        }
        i += 12 + len;
    }
    std::vector<std::uint8_t> raw;
    for (std::size_t p = 2; p + 5 <= z.size();) {
        const bool last = z[p] & 1;
        if ((z[p] >> 1) != 0) return ::testing::AssertionFailure() << "compressed block";
        const std::size_t n = z[p + 1] | (z[p + 2] << 8);
        raw.insert(raw.end(), z.begin() + static_cast<std::ptrdiff_t>(p + 5), z.begin() + static_cast<std::ptrdiff_t>(p + 5 + n));
        p += 5 + n;
        if (last) break;
    }
    const std::size_t stride = static_cast<std::size_t>(out.width) * 3 + 1;
    if (raw.size() != stride * out.height) return ::testing::AssertionFailure() << "wrong pixel data size " << raw.size();
    for (int y = 0; y < out.height; ++y) {
        if (raw[y * stride] != 0) return ::testing::AssertionFailure() << "filtered row";
        out.rgb.insert(out.rgb.end(), raw.begin() + static_cast<std::ptrdiff_t>(y * stride + 1),
                       raw.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride));
    }
    return ::testing::AssertionSuccess();
}

bool near(const std::uint8_t* px, int r, int g, int b) {
    return std::abs(px[0] - r) <= 3 && std::abs(px[1] - g) <= 3 && std::abs(px[2] - b) <= 3;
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
    if (status != 0 && (message.find("no video device") != std::string::npos ||
                        message.find("no OpenGL") != std::string::npos || message.find("cannot open the window") != std::string::npos ||
                        message.find("has no window") != std::string::npos)) {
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
