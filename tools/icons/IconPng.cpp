/*
 * Turns an RGB picture into a PNG file and back, doing the chunks and row filters here and leaving
 * the compression to zlib. Writing filters the rows, packs them into a single IDAT chunk and
 * frames it with a header and an end chunk. Reading walks the chunks, joins the IDAT bodies and
 * inflates them into a buffer sized from the header. It then undoes the filters from the top row
 * down, because a row may be predicted from the one above.
 */
#include "IconPng.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include <zlib.h>

#include "client/PngWriter.h"

namespace zt {
namespace {

// Most significant byte first, as PNG wants its numbers: 512 becomes 0, 0, 2, 0.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The caller makes sure that i + 3 lies inside b.
std::uint32_t get32(const std::vector<std::uint8_t>& b, std::size_t i) {
    return (std::uint32_t{b[i]} << 24) | (std::uint32_t{b[i + 1]} << 16) | (std::uint32_t{b[i + 2]} << 8) | b[i + 3];
}

// The length counts the body alone, but the checksum covers type and body, so start is taken after
// the length has been written. An empty body still makes a chunk of 12 bytes.
void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& body) {
    put32(out, static_cast<std::uint32_t>(body.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    put32(out, PngWriter::crc32(out.data() + start, out.size() - start));
}

// Picks whichever of a, b and c lies nearest to a + b - c, ties going in that order. For 10, 20
// and 15 the target is 15, the distances are 5, 5 and 0, and the result is 15.
std::uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

} // namespace

// Expects image.rgb to hold width * height * 3 bytes.
Status IconPng::write(const std::string& path, const RgbImage& image) {
    const std::size_t stride = static_cast<std::size_t>(image.width) * 3;
    std::vector<std::uint8_t> raw;
    raw.reserve((stride + 1) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.rgb.data() + stride * static_cast<std::size_t>(y);
        raw.push_back(1); // Sub: each byte less the one a pixel to its left
        // Differences wrap modulo 256: a 10 that follows 250 is stored as 16, and read() adds 250
        // to get 266, which is 10 again in a byte.
        for (std::size_t i = 0; i < stride; ++i)
            raw.push_back(static_cast<std::uint8_t>(row[i] - (i >= 3 ? row[i - 3] : 0)));
    }
    // Goes in as the room available and comes back as the bytes used, hence the resize below.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
        return Status::Error(path + ": the picture could not be compressed");
    packed.resize(packedSize);

    std::vector<std::uint8_t> out(kSignature, kSignature + 8);
    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(image.width));
    put32(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB, deflate, row filters, no interlace
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!f) return Status::Error(path + ": cannot be written");
    return Status::Ok();
}

Result<RgbImage> IconPng::read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return Status::Error(path + ": cannot be read");
    const std::vector<std::uint8_t> b{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    if (b.size() < 8 || !std::equal(kSignature, kSignature + 8, b.begin()))
        return Status::Error(path + ": not a PNG file");
    RgbImage image;
    int channels = 0;
    std::vector<std::uint8_t> packed;
    // Length, type and checksum take 12 bytes even around an empty body. This condition also keeps
    // the subtraction in the length test from wrapping below zero. Types other than IHDR and IDAT
    // are stepped over.
    for (std::size_t i = 8; i + 12 <= b.size();) {
        const std::size_t len = get32(b, i);
        if (len > b.size() - i - 12) return Status::Error(path + ": a chunk runs past the end of the file");
        const std::string type(b.begin() + static_cast<std::ptrdiff_t>(i + 4),
                               b.begin() + static_cast<std::ptrdiff_t>(i + 8));
        if (type == "IHDR" && len >= 13) {
            image.width = static_cast<int>(get32(b, i + 8));
            image.height = static_cast<int>(get32(b, i + 12));
            const std::uint8_t depth = b[i + 16], colour = b[i + 17], interlace = b[i + 20];
            // Colour type 2 is RGB and 6 is RGBA. A 0 left after the loop means that no header was
            // met.
            channels = colour == 2 ? 3 : colour == 6 ? 4 : 0;
            if (depth != 8 || channels == 0 || interlace != 0)
                return Status::Error(path + ": only 8-bit RGB or RGBA pictures without interlacing are read");
            // A width of 2^31 or more turns negative in the cast and is caught here too. The upper
            // bound holds raw to about 268 MB, reached at 8192 by 8192 with alpha.
            if (image.width <= 0 || image.height <= 0 || image.width > 8192 || image.height > 8192)
                return Status::Error(path + ": the picture's size is out of range");
        } else if (type == "IDAT") {
            // The IDAT chunks carry one zlib stream that may be cut at any byte, so they are
            // joined before inflating.
            packed.insert(packed.end(), b.begin() + static_cast<std::ptrdiff_t>(i + 8),
                          b.begin() + static_cast<std::ptrdiff_t>(i + 8 + len));
        }
        i += 12 + len;
    }
    if (channels == 0) return Status::Error(path + ": no picture header");
    const std::size_t stride = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(channels);
    // Each row has a filter byte in front: 192 by 192 in RGB takes 577 * 192 = 110784 bytes. A
    // shorter stream fails the size comparison, a longer one makes uncompress report an error.
    std::vector<std::uint8_t> raw((stride + 1) * static_cast<std::size_t>(image.height));
    uLongf rawSize = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
        rawSize != raw.size())
        return Status::Error(path + ": the picture's data is damaged or of the wrong size");

    // The row above the first counts as zeros.
    std::vector<std::uint8_t> previous(stride, 0), row(stride);
    image.rgb.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* line = raw.data() + (stride + 1) * static_cast<std::size_t>(y);
        const std::uint8_t filter = line[0];
        if (filter > 4)
            return Status::Error(path + ": unknown row filter " + std::to_string(filter) + " in row " +
                                 std::to_string(y));
        for (std::size_t i = 0; i < stride; ++i) {
            // Neighbours are bytes already restored, one whole pixel back, so the row must be
            // filled from left to right. The first pixel has none and uses 0.
            const int left = i >= static_cast<std::size_t>(channels) ? row[i - channels] : 0;
            const int up = previous[i];
            const int corner = i >= static_cast<std::size_t>(channels) ? previous[i - channels] : 0;
            // The sum is taken in int and does not wrap: 200 and 100 average to 150.
            const int predicted = filter == 1   ? left
                                  : filter == 2 ? up
                                  : filter == 3 ? (left + up) / 2
                                  : filter == 4 ? paeth(left, up, corner)
                                                : 0;
            row[i] = static_cast<std::uint8_t>(line[1 + i] + predicted);
        }
        for (int x = 0; x < image.width; ++x) {
            // Stops at 3 while the source advances by channels, which is how alpha is dropped.
            for (int k = 0; k < 3; ++k) {
                image.rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                           static_cast<std::size_t>(x)) *
                              3 +
                          k] =
                    row[static_cast<std::size_t>(x) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(k)];
            }
        }
        // The finished row becomes the one above; the old buffer is overwritten byte by byte
        // before it is read.
        previous.swap(row);
    }
    return image;
}

} // namespace zt
