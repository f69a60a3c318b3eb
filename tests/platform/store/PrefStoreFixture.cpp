/*
 * Gives the store tests their tools for preparing, inspecting and damaging saved progress. Setup
 * goes through a real PrefStore, while inspection and damage reach the progress file directly
 * through PrefFile and a cipher rebuilt from the same settings by cipherOf. Row keys and values
 * are sealed in the file, so a helper that looks for a key first turns it into its row key with
 * that cipher. The damaging helpers expect the store to be closed and its data to be in the main
 * file.
 */
#include "platform/store/PrefStoreFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/store/PrefFile.h"

namespace zt::test {

std::vector<std::string> PrefStoreFixture::namesStartingWith(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The damaged names come first and the secret ones after; each group is sorted, but the joined
// list is not.
std::vector<std::string> PrefStoreFixture::setAside(const std::string& folder, const std::string& name) {
    std::vector<std::string> names = setAsideAs(folder, name, ".damaged-");
    for (std::string& n : setAsideAs(folder, name, ".secret-"))
        names.push_back(std::move(n));
    return names;
}

std::vector<std::string> PrefStoreFixture::setAsideAs(const std::string& folder, const std::string& name,
                                                      const std::string& mark) {
    std::vector<std::string> names;
    for (const std::string& n : namesStartingWith(folder, name + mark)) {
        // The text from the last dash on tells companions apart: "x.damaged-1-wal" gives "-wal"
        // and is dropped, "x.damaged-1" gives "-1" and stays. The mark must contain a dash, or
        // substr throws when the name has none.
        const auto dash = n.find_last_of('-');
        const std::string tail = n.substr(dash);
        if (tail != "-wal" && tail != "-shm" && tail != "-journal") names.push_back(n);
    }
    return names;
}

std::string PrefStoreFixture::readBytes(const std::string& path) {
    // A file that can't be opened reads as an empty string, with no failure recorded here.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PrefStoreFixture::writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void PrefStoreFixture::saveState(const PrefStoreSettings& s, const State& state) {
    PrefStore store(s, [](const std::string& line) { ADD_FAILURE() << line; });
    // Clears what earlier saves left, so keys missing from the new state don't survive. The store
    // is local and closes on return, leaving the file ready for the damaging helpers.
    store.DeleteAll();
    for (const auto& [key, value] : state)
        store.SetString(key, value);
    ASSERT_TRUE(store.Save());
}

void PrefStoreFixture::expectHolds(const PrefStore& store, const State& state, const std::vector<State>& others) {
    for (const auto& [key, value] : state) {
        // Checked apart from the text, because an absent key also reads as "".
        EXPECT_TRUE(store.HasKey(key)) << key;
        EXPECT_EQ(store.GetString(key), value) << key;
    }
    for (const State& other : others) {
        for (const auto& entry : other) {
            // Keys shared with the expected state are skipped: with state {a, b} and another {a,
            // c}, only c must be absent.
            if (state.count(entry.first) == 0) {
                EXPECT_FALSE(store.HasKey(entry.first)) << entry.first;
            }
        }
    }
}

PrefStoreFixture::State PrefStoreFixture::without(State state, const std::vector<std::string>& keys) {
    for (const std::string& key : keys)
        state.erase(key);
    return state;
}

std::unique_ptr<PrefCipher> PrefStoreFixture::cipherOf(const PrefStoreSettings& s) {
    if (!s.keyOverride.empty()) return std::make_unique<PrefCipher>(PrefCipher::SecretFromText(s.keyOverride));
    // The key file has to exist by now, so a store must have been opened with these settings
    // before.
    const std::string key = readBytes(s.directory + "/store.key");
    PrefCipher::Secret secret{};
    EXPECT_EQ(key.size(), secret.size());
    // Bounded by the smaller size, so a key file of the wrong length fails the expectation above
    // without overrunning either buffer.
    std::copy_n(key.begin(), std::min(key.size(), secret.size()), secret.begin());
    return std::make_unique<PrefCipher>(secret);
}

std::optional<PrefStoreFixture::State> PrefStoreFixture::stateOf(const std::string& path, const PrefCipher& cipher,
                                                                 const std::vector<State>& candidates) {
    const PrefFile::Checked checked = PrefFile::Check(path, cipher);
    if (checked.fault != PrefFile::Fault::None) return std::nullopt;
    // Row keys hide their text, so the keys are looked for among those the test wrote.
    State found;
    for (const State& candidate : candidates) {
        for (const auto& entry : candidate) {
            const std::string row = cipher.Row(entry.first);
            for (const PrefFile::Row& r : checked.rows) {
                // A key found in several candidates writes the same entry again, so it still
                // counts once in the size check below.
                if (r.key == row) found[entry.first] = *cipher.Open(r.key, r.sealed);
            }
        }
    }
    // A row that matches no candidate key leaves the map short, for example 2 entries for 3 rows.
    // The result is then nullopt although the file passed its checks, so callers must list every
    // key that may be there.
    if (found.size() != checked.rows.size()) return std::nullopt;
    return found;
}

void PrefStoreFixture::cutTo(const std::string& path, std::uintmax_t size) { std::filesystem::resize_file(path, size); }

void PrefStoreFixture::cutInHalf(const std::string& path) { cutTo(path, std::filesystem::file_size(path) / 2); }

void PrefStoreFixture::flipValueBit(const std::string& path, const PrefStoreSettings& s, const std::string& key) {
    const auto cipher = cipherOf(s);
    std::string sealed;
    {
        const PrefFile::Checked checked = PrefFile::Check(path, *cipher);
        ASSERT_EQ(checked.fault, PrefFile::Fault::None) << checked.problem;
        for (const PrefFile::Row& r : checked.rows) {
            if (r.key == cipher->Row(key)) sealed = r.sealed;
        }
    }
    ASSERT_FALSE(sealed.empty()) << key << " is not in " << path;
    std::string bytes = readBytes(path);
    // The sealed bytes must lie in one piece in the main file. SQLite splits a long value over
    // overflow pages, and such a value would not be found, so the key chosen should hold a short
    // one.
    const auto at = bytes.find(sealed);
    ASSERT_NE(at, std::string::npos) << "the value is not in the file itself (still in its log?)";
    // Flipping a bit in place keeps the length, so the database structure around the value is
    // untouched: 0x41 becomes 0x51.
    bytes[at + sealed.size() / 2] = static_cast<char>(bytes[at + sealed.size() / 2] ^ 0x10);
    writeBytes(path, bytes);
}

void PrefStoreFixture::swapValues(const std::string& path, const PrefStoreSettings& s, const std::string& a,
                                  const std::string& b) {
    const auto cipher = cipherOf(s);
    PrefFile::Opening opening = PrefFile::Open(path, *cipher);
    ASSERT_EQ(opening.fault, PrefFile::Fault::None) << opening.problem;
    auto rows = opening.file->ReadAll();
    ASSERT_TRUE(rows.ok());
    std::string sealedA;
    std::string sealedB;
    for (const auto& row : rows.value()) {
        if (row.key == cipher->Row(a)) sealedA = row.sealed;
        if (row.key == cipher->Row(b)) sealedB = row.sealed;
    }
    // Stops when either key has no row, before anything is written.
    ASSERT_FALSE(sealedA.empty() || sealedB.empty());
    // Both rows go into one commit, each row key paired with the other's sealed value, taken
    // unchanged from the rows read above.
    ASSERT_TRUE(opening.file->Commit(false, {{cipher->Row(a), sealedB}, {cipher->Row(b), sealedA}}).ok());
}

} // namespace zt::test
