// Fuzzes the save store on a whole file: the input is written as progress.db and the store is
// opened on it with a fixed secret, as the game opens it at start-up; then the same bytes are
// the copy the store keeps from its last save, beside a progress file that is gone. Whatever
// the file holds, the store must open (moving a damaged file aside) without crashing, every
// read must agree with the others and with the file, and what a Save() that returned true
// wrote must be what a store opened next reads.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FuzzScratch.h"
#include "StoreValue.h"
#include "flow/SaveKeys.h"
#include "platform/store/PrefStore.h"

namespace {

constexpr const char* kSecret = "fuzz-store-secret";

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "store_file_fuzz: %s\n", what.c_str());
    std::abort();
}

std::unique_ptr<zt::fuzz::FuzzScratch> scratch; // made once; goes at exit
std::string copyName;

// Every key the game reads, and one it never writes.
std::vector<std::string> gameKeys() {
    namespace k = zt::SaveKeys;
    std::vector<std::string> keys = {k::kGold,      k::kSound,   k::kBlood,       k::kLastLevel,   k::kShotgun870Owned,
                                     k::kAk47Owned, k::kM4Owned, k::kL96Owned, "not-a-game-key"};
    for (int level = 1; level <= 15; ++level)
        keys.push_back(k::levelKey(level));
    return keys;
}

// Every form of every key agrees with the text the store holds; a store that has saved
// everything holds what its file holds.
void checkReads(const zt::PrefStore& store, const std::vector<std::string>& keys) {
    const bool saved = store.IsPersistent() && !store.IsDirty();
    for (const std::string& key : keys) {
        const bool has = store.HasKey(key);
        const std::string text = store.GetString(key);
        if (!has && !text.empty()) fail("absent key \"" + key + "\" reads a text");
        if (store.GetInt(key) != zt::fuzz::StoreValue::intOf(text)) fail("\"" + key + "\" reads the wrong int");
        if (store.GetBool(key) != zt::fuzz::StoreValue::boolOf(text)) fail("\"" + key + "\" reads the wrong flag");
        const std::optional<std::string> peeked = store.PeekSaved(key);
        if (saved && peeked != (has ? std::optional<std::string>(text) : std::nullopt)) {
            fail("\"" + key + "\" reads otherwise in memory than in the file");
        }
    }
}

// Opens the store on what is in the scratch folder, writes, saves, clears and saves again;
// then, when every save held, opens it once more.
void exercise(const std::vector<std::string>& keys) {
    const zt::PrefStoreSettings settings{scratch->path(), "progress.db", kSecret};
    std::vector<std::string> reports;
    const auto report = [&reports](const std::string& line) { reports.push_back(line); };

    bool allSaved = false;
    {
        zt::PrefStore store(settings, report);
        checkReads(store, keys);

        store.SetString("fuzz", "written");
        store.SetInt(zt::SaveKeys::kGold, -17);
        store.SetBool(zt::SaveKeys::kSound, true);
        const bool firstSave = store.Save();
        if (firstSave != store.IsPersistent()) fail("Save() and IsPersistent() disagree");
        if (store.GetString("fuzz") != "written" || store.GetInt(zt::SaveKeys::kGold) != -17 ||
            !store.GetBool(zt::SaveKeys::kSound)) {
            fail("a write does not read back");
        }
        checkReads(store, keys);
        if (firstSave && store.PeekSaved("fuzz") != std::optional<std::string>("written"))
            fail("a saved write peeks otherwise");

        store.DeleteAll();
        for (const std::string& key : keys) {
            if (store.HasKey(key)) fail("\"" + key + "\" reads after DeleteAll()");
        }
        store.SetString("after", "delete");
        allSaved = store.Save() && firstSave;
        checkReads(store, keys);
    }
    if (!allSaved) return;
    // A store that saved everything left a file that opens sound and holds exactly that.
    reports.clear();
    zt::PrefStore again(settings, report);
    if (!again.IsPersistent() || !reports.empty()) {
        fail("the file a store saved into does not open again: " + (reports.empty() ? "" : reports.front()));
    }
    if (again.GetString("after") != "delete" || again.HasKey("fuzz") || again.HasKey(zt::SaveKeys::kGold)) {
        fail("the file a store saved into reads otherwise");
    }
    checkReads(again, keys);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    scratch = std::make_unique<zt::fuzz::FuzzScratch>("store-file");
    // Where the store keeps the copy of the file from the last save.
    copyName = std::filesystem::path(
                   zt::PrefStore(zt::PrefStoreSettings{scratch->path(), "progress.db", kSecret}).GoodCopyPath())
                   .filename()
                   .string();
    scratch->clear();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::string> keys = gameKeys();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The bytes as the progress file, with no copy beside it.
    scratch->clear();
    scratch->write("progress.db", bytes);
    exercise(keys);
    // The bytes as the copy from the last save, beside a progress file that is gone: the store
    // restores the copy when it passes its check, and starts afresh when it does not.
    scratch->clear();
    scratch->write(copyName, bytes);
    exercise(keys);
    return 0;
}
