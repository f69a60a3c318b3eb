#pragma once
// Reading the game's screenshots back in the window tests, and running the game's
// executable for one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <SDL.h>

namespace zt::testing {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    const std::uint8_t* at(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

inline std::uint32_t be32(const std::vector<std::uint8_t>& b, std::size_t i) {
    return (std::uint32_t{b[i]} << 24) | (std::uint32_t{b[i + 1]} << 16) | (std::uint32_t{b[i + 2]} << 8) | b[i + 3];
}

// Reads the game's own screenshots: 8-bit RGB, unfiltered rows, stored deflate blocks.
// Anything else is reported as a failure.
inline ::testing::AssertionResult readPng(const std::string& path, Image& out) {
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

inline bool near(const std::uint8_t* px, int r, int g, int b) {
    return std::abs(px[0] - r) <= 3 && std::abs(px[1] - g) <= 3 && std::abs(px[2] - b) <= 3;
}


// True when the game's message says this machine cannot open a GL window at all, so a
// window test skips instead of failing.
inline bool noWindowHere(const std::string& message) {
    for (const char* m : {"no video device", "no OpenGL", "cannot open the window", "has no window"}) {
        if (message.find(m) != std::string::npos) return true;
    }
    return false;
}

// For tests that open windows or sound in their own process: holds SDL's video, with the
// GL library and Mesa's driver, and SDL's D-Bus connection, until the test run ends. They
// keep a few allocations of their own until exit; once unloaded, the leak checker can no
// longer tell those from the game's, nor apply its suppressions by library name.
inline void holdSdlForTheRun() {
    static const bool held = [] {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return SDL_GL_LoadLibrary(nullptr) == 0;
        return SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    }();
    (void)held;
}

} // namespace zt::testing
