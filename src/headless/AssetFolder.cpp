#include "headless/AssetFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace zt {
namespace {

namespace fs = std::filesystem;

std::string absoluteForm(const std::string& dir) {
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(dir), ec);
    if (ec) return dir;
    p = p.lexically_normal();
    // "/x/data/" and "/x/data" are one folder: messages append "/build.json" to it.
    std::string s = p.string();
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

bool holdsBuildList(const std::string& dir) {
    std::error_code ec;
    return fs::is_regular_file(fs::path(dir) / "build.json", ec);
}

} // namespace

std::string AssetFolder::installedFor(const std::string& executable) {
    if (executable.empty()) return {};
    return (fs::path(executable).parent_path() / ".." / "share" / "zedtown").lexically_normal().string();
}

std::string AssetFolder::choose(const Choices& c) {
    if (!c.option.empty()) return absoluteForm(c.option);
    if (!c.environment.empty()) return absoluteForm(c.environment);
    const std::string installed = installedFor(c.executable);
    if (!installed.empty() && holdsBuildList(installed)) return absoluteForm(installed);
    return absoluteForm(c.sourceTree);
}

AssetFolder::Choices AssetFolder::ofThisRun(const std::string& option) {
    Choices c;
    c.option = option;
    if (const char* dir = std::getenv("ZEDTOWN_ASSETS")) c.environment = dir;
    std::error_code ec;
    // Linux names the running file here; elsewhere (a browser) there is no such link and
    // the lookup goes on to the source tree.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) c.executable = self.string();
    c.sourceTree = ZEDTOWN_SOURCE_DATA_DIR;
    return c;
}

} // namespace zt
