#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/store/PrefStore.h"
#include "support/TempDir.h"

namespace zt::test {

// A save folder of its own; every store opened through open() reports into `reports`.
class PrefStoreFixture : public ::testing::Test {
protected:
    static constexpr const char* kSecret = "test-store-secret";

    PrefStoreSettings settings(const std::string& keyOverride = kSecret) const { return settingsIn(dir, keyOverride); }
    static PrefStoreSettings settingsIn(const TempDir& folder, const std::string& keyOverride = kSecret) {
        return PrefStoreSettings{folder.path(), "progress.db", keyOverride};
    }
    std::unique_ptr<PrefStore> open(const std::string& keyOverride = kSecret) { return open(settings(keyOverride)); }
    std::unique_ptr<PrefStore> open(const PrefStoreSettings& s) {
        return std::make_unique<PrefStore>(s, [this](const std::string& line) { reports.push_back(line); });
    }

    std::string file(const std::string& name) const { return dir.path() + "/" + name; }
    // Names in `folder` that start with `prefix`, sorted.
    static std::vector<std::string> namesStartingWith(const std::string& folder, const std::string& prefix);
    // The files `name` was moved aside to in `folder`, without SQLite's companion files.
    static std::vector<std::string> setAside(const std::string& folder, const std::string& name);
    static std::string readBytes(const std::string& path);

    TempDir dir;
    std::vector<std::string> reports;
};

} // namespace zt::test
