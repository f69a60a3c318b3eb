/*
 * Moves whole files between disk and memory, in binary mode so the bytes pass unchanged. A read
 * pairs its bytes with an outcome.
 */
#include "platform/core/FileBytes.h"

#include <cstdio>
#include <memory>

namespace zt {

namespace {
struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, Closer>;
} // namespace

FileBytes FileBytes::read(const std::string& path) {
    FileBytes out;
    File f(std::fopen(path.c_str(), "rb"));
    if (!f) return out;
    char chunk[16384];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f.get())) > 0) out.bytes.append(chunk, n);
    // fread gives 0 at the end and on an error alike; ferror tells them apart, so an empty file
    // still counts as Read.
    out.outcome = std::ferror(f.get()) ? Outcome::Failed : Outcome::Read;
    if (!out.ok()) out.bytes.clear();
    return out;
}

bool FileBytes::write(const std::string& path, const void* data, std::size_t size) {
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) return false;
    // With size 0, data is not touched.
    const bool whole = size == 0 || std::fwrite(data, 1, size, f.get()) == size;
    // fclose flushes: a full disk shows here. A file cut short is no file: it goes.
    if (std::fclose(f.release()) == 0 && whole) return true;
    std::remove(path.c_str());
    return false;
}

} // namespace zt
