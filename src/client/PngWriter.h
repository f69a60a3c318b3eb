#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace zt {

// Writes 8-bit RGB images as PNG files with stored (uncompressed) deflate blocks: larger
// files than a real compressor makes, but no library and nothing to go wrong.
class PngWriter {
public:
    // `rgb` holds width * height * 3 bytes, rows from the top down.
    static Status write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb);
    // The encoded file, for tests and for write().
    static std::vector<std::uint8_t> encode(int width, int height, const std::vector<std::uint8_t>& rgb);

    static std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
    static std::uint32_t adler32(const std::uint8_t* data, std::size_t size);
};

} // namespace zt
