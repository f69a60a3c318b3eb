#include "platform/store/PrefStoreFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace zt::test {

std::vector<std::string> PrefStoreFixture::namesStartingWith(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> PrefStoreFixture::setAside(const std::string& folder, const std::string& name) {
    std::vector<std::string> names;
    for (const std::string& n : namesStartingWith(folder, name + ".damaged-")) {
        const auto dash = n.find_last_of('-');
        const std::string tail = n.substr(dash);
        if (tail != "-wal" && tail != "-shm" && tail != "-journal") names.push_back(n);
    }
    return names;
}

std::string PrefStoreFixture::readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace zt::test
