// zedtown-icons: the game's icons (AppIcon), drawn by its own painter and kept as
// data/icons/zedtown-192.png and data/icons/zedtown-512.png for the web page's manifest and
// the desktop package.
//
//   zedtown-icons DIR            writes DIR/zedtown-192.png and DIR/zedtown-512.png
//   zedtown-icons --check DIR    draws them again and compares with the files in DIR:
//                                status 1, naming the file, when one is missing or differs
//
// Needs a video driver with OpenGL: an X display (xvfb-run) or SDL_VIDEODRIVER=offscreen.
#include <cstdlib>
#include <iostream>
#include <string>

#include "IconCanvas.h"
#include "IconPng.h"

namespace {

constexpr int kSizes[] = {192, 512};
constexpr int kBadInput = 2;

std::string fileFor(const std::string& dir, int size) { return dir + "/zedtown-" + std::to_string(size) + ".png"; }

// Drivers round antialiased edges a little differently: a pixel counts as changed when a
// channel moved by more than this, and a picture as changed when more than kChangedShare
// of its pixels did.
constexpr int kChannelSlack = 24;
constexpr double kChangedShare = 0.005;

struct Difference {
    double changedShare = 0.0;
    int largest = 0;
};

Difference compare(const zt::RgbImage& a, const zt::RgbImage& b) {
    Difference d;
    const std::size_t pixels = a.rgb.size() / 3;
    std::size_t changed = 0;
    for (std::size_t i = 0; i < pixels; ++i) {
        int worst = 0;
        for (std::size_t k = 0; k < 3; ++k)
            worst = std::max(worst, std::abs(int{a.rgb[i * 3 + k]} - int{b.rgb[i * 3 + k]}));
        d.largest = std::max(d.largest, worst);
        if (worst > kChannelSlack) ++changed;
    }
    d.changedShare = pixels ? static_cast<double>(changed) / static_cast<double>(pixels) : 0.0;
    return d;
}

} // namespace

int main(int argc, char** argv) {
    bool check = false;
    std::string dir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") {
            check = true;
        } else if (arg == "-h" || arg == "--help") {
            std::cout << "usage: zedtown-icons [--check] DIR\n";
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            std::cerr << "zedtown-icons: unknown option " << arg << " (usage: zedtown-icons [--check] DIR)\n";
            return kBadInput;
        } else if (dir.empty()) {
            dir = arg;
        } else {
            std::cerr << "zedtown-icons: one folder only (got " << dir << " and " << arg << ")\n";
            return kBadInput;
        }
    }
    if (dir.empty()) {
        std::cerr << "zedtown-icons: no folder given (usage: zedtown-icons [--check] DIR)\n";
        return kBadInput;
    }

    auto canvas = zt::IconCanvas::open();
    if (!canvas) {
        std::cerr << "zedtown-icons: " << canvas.message() << "\n";
        return kBadInput;
    }
    int status = 0;
    for (int size : kSizes) {
        const std::string file = fileFor(dir, size);
        zt::Result<zt::RgbImage> drawn = canvas.value()->draw(size);
        if (!drawn) {
            std::cerr << "zedtown-icons: " << drawn.message() << "\n";
            return kBadInput;
        }
        if (!check) {
            if (zt::Status s = zt::IconPng::write(file, drawn.value()); !s.ok()) {
                std::cerr << "zedtown-icons: " << s.message() << "\n";
                return kBadInput;
            }
            std::cout << "zedtown-icons: wrote " << file << "\n";
            continue;
        }
        zt::Result<zt::RgbImage> kept = zt::IconPng::read(file);
        if (!kept) {
            std::cerr << "zedtown-icons: " << kept.message() << " (zedtown-icons " << dir << " writes it)\n";
            status = 1;
            continue;
        }
        if (kept.value().width != size || kept.value().height != size) {
            std::cerr << "zedtown-icons: " << file << " is " << kept.value().width << "x" << kept.value().height
                      << ", not " << size << "x" << size << "\n";
            status = 1;
            continue;
        }
        const Difference d = compare(drawn.value(), kept.value());
        if (d.changedShare > kChangedShare) {
            std::cerr << "zedtown-icons: " << file << " differs from the icon drawn now (" << d.changedShare * 100.0
                      << "% of its pixels; run zedtown-icons " << dir << " and commit the files)\n";
            status = 1;
        } else {
            std::cout << "zedtown-icons: " << file << " matches (" << d.changedShare * 100.0
                      << "% of pixels off, by at most " << d.largest << ")\n";
        }
    }
    return status;
}
