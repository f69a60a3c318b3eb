#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace zt {

// An 8-bit RGB picture, rows from the top.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

// The icons' PNG files: written compressed (zlib, each row filtered by its left
// neighbour), read back whether 8-bit RGB or RGBA (alpha dropped), with any of PNG's five
// row filters. Interlaced or paletted files are refused with a message naming the file.
class IconPng {
public:
    static Status write(const std::string& path, const RgbImage& image);
    static Result<RgbImage> read(const std::string& path);
};

} // namespace zt
