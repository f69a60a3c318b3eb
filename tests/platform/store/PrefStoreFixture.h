#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/PrefCipher.h"
#include "platform/store/PrefStore.h"
#include "support/TempDir.h"

namespace zt::test {

// A save folder of its own; every store opened through open() reports into `reports`.
class PrefStoreFixture : public ::testing::Test {
public:
    static constexpr const char* kSecret = "test-store-secret";

    PrefStoreSettings settings(const std::string& keyOverride = kSecret) const { return settingsIn(dir, keyOverride); }
    static PrefStoreSettings settingsIn(const TempDir& folder, const std::string& keyOverride = kSecret) {
        return PrefStoreSettings{folder.path(), "progress.db", keyOverride};
    }

protected:
    std::unique_ptr<PrefStore> open(const std::string& keyOverride = kSecret) { return open(settings(keyOverride)); }
    std::unique_ptr<PrefStore> open(const PrefStoreSettings& s) {
        return std::make_unique<PrefStore>(s, [this](const std::string& line) { reports.push_back(line); });
    }

    std::string file(const std::string& name) const { return dir.path() + "/" + name; }

public:
    // Names in `folder` that start with `prefix`, sorted.
    static std::vector<std::string> namesStartingWith(const std::string& folder, const std::string& prefix);
    // The files `name` was moved aside to in `folder` (as damaged or for another secret),
    // without SQLite's companion files.
    static std::vector<std::string> setAside(const std::string& folder, const std::string& name);
    // Only those whose names carry `mark` (".damaged-" or ".secret-").
    static std::vector<std::string> setAsideAs(const std::string& folder, const std::string& name,
                                               const std::string& mark);
    static std::string readBytes(const std::string& path);
    static void writeBytes(const std::string& path, const std::string& bytes);

    // Saved progress: every key with its stored text.
    using State = std::map<std::string, std::string>;
    // Makes the saved progress of a store of `s` exactly `state`; a report fails the test.
    static void saveState(const PrefStoreSettings& s, const State& state);
    // Every key of `state` reads its text and every other key of `others` reads absent.
    static void expectHolds(const PrefStore& store, const State& state, const std::vector<State>& others);
    static State without(State state, const std::vector<std::string>& keys);
    // The cipher of a store of `s`: of the key setting, else of the key file in its folder.
    static std::unique_ptr<PrefCipher> cipherOf(const PrefStoreSettings& s);
    // The progress a file holds, read through PrefFile's checks; nullopt when it fails them.
    static std::optional<State> stateOf(const std::string& path, const PrefCipher& cipher,
                                        const std::vector<State>& candidates);

    // Faults made on a closed progress file.
    static void cutTo(const std::string& path, std::uintmax_t size);
    static void cutInHalf(const std::string& path);
    // One bit in the middle of `key`'s sealed value, in the file's own bytes.
    static void flipValueBit(const std::string& path, const PrefStoreSettings& s, const std::string& key);
    // The sealed values of `a` and `b` trade rows: each is whole, on the other's row.
    static void swapValues(const std::string& path, const PrefStoreSettings& s, const std::string& a,
                           const std::string& b);

protected:
    TempDir dir;
    std::vector<std::string> reports;
};

} // namespace zt::test
