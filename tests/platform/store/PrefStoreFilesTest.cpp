/*
 * Runs real stores in temporary folders and then looks at the disk from outside: the modes and
 * size of what was created, which file names appear, and whether known texts occur in the raw
 * bytes. Two small guard classes change process-wide state, the umask and the environment, and put
 * it back when their scope ends, so a guard has to enclose the calls it is meant to affect. The
 * last test needs no store, since it checks only how the default folder is worked out from two
 * environment variables.
 */
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/store/PrefStoreFixture.h"

namespace zt::test {
namespace {

using PrefStoreFilesTest = PrefStoreFixture;

mode_t modeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    // The mask drops the file type but keeps the setuid, setgid and sticky bits, so a stray one of
    // those fails the comparison with 0700 too.
    return st.st_mode & 07777;
}

// The umask belongs to the whole process, and umask() returns the previous one as it sets the new.
// Copying is deleted because each copy would restore the mask again at its own end.
class UmaskFor {
public:
    explicit UmaskFor(mode_t mask) : old_(::umask(mask)) {}
    UmaskFor(const UmaskFor&) = delete;
    UmaskFor& operator=(const UmaskFor&) = delete;
    ~UmaskFor() { ::umask(old_); }

private:
    mode_t old_;
};

TEST_F(PrefStoreFilesTest, KeyFileAndFoldersAreTheOwnersAloneWhateverTheUmask) {
    // The last mask takes bits from the owner: a plain create with 0600 would give 0600 & ~0277 =
    // 0400, and a folder 0500. The expected modes therefore hold only if they don't depend on the
    // umask.
    for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{0277}}) {
        SCOPED_TRACE("umask " + std::to_string(mask));
        const std::string top = file("data-" + std::to_string(mask));
        PrefStoreSettings s = settings("");
        // Neither folder level exists yet, so opening the store has to create both.
        s.directory = top + "/zedtown";
        {
            // Declared before the store, so it is destroyed after it: opening, saving and closing
            // all run under this mask.
            const UmaskFor umask(mask);
            auto store = open(s);
            store->SetInt("kills", 12);
            ASSERT_TRUE(store->Save());
        }
        EXPECT_EQ(modeOf(top), 0700u);
        EXPECT_EQ(modeOf(s.directory), 0700u);
        EXPECT_EQ(modeOf(s.directory + "/store.key"), 0600u);
        EXPECT_EQ(std::filesystem::file_size(s.directory + "/store.key"), 32u);
        EXPECT_EQ(open(s)->GetInt("kills"), 12) << "the key file is read back";
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(PrefStoreFilesTest, NoKeyFileWhenTheKeySettingIsGiven) {
    auto store = open("a key setting");
    store->SetInt("kills", 1);
    ASSERT_TRUE(store->Save());
    EXPECT_TRUE(namesStartingWith(dir.path(), "store.key").empty());
}

TEST_F(PrefStoreFilesTest, FilesHoldNoKeyValueOrSecretInPlainText) {
    const std::string secret = "the-key-setting-text";
    const std::vector<std::string> plain = {secret,      "playerNameKey", "Zombina Lopes", "highScoreKey",
                                            "987654321", "audioFlagKey",  "True"};
    for (const std::string& keySetting : {secret, std::string()}) {
        SCOPED_TRACE(keySetting.empty() ? "key file" : "key setting");
        TempDir folder;
        // Reads on each call whatever files the folder holds at that moment, companion files
        // included.
        auto allBytes = [&] {
            std::string bytes;
            for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
                bytes += readBytes(entry.path().string());
            }
            return bytes;
        };
        auto store = open(settingsIn(folder, keySetting));
        store->SetString("playerNameKey", "Zombina Lopes");
        store->SetInt("highScoreKey", 987654321);
        store->SetBool("audioFlagKey", true);
        ASSERT_TRUE(store->Save());
        const std::string whileOpen = allBytes(); // with the write-ahead log
        store.reset();
        const std::string afterClose = allBytes();
        // Without any bytes the searches below would pass while proving nothing.
        ASSERT_GT(afterClose.size(), 0u);
        for (const std::string& text : plain) {
            EXPECT_EQ(whileOpen.find(text), std::string::npos) << text;
            EXPECT_EQ(afterClose.find(text), std::string::npos) << text;
        }
    }
}

// Sets or clears an environment variable for the life of the object.
class EnvFor {
public:
    EnvFor(const char* name, const char* value) : name_(name) {
        // The old value is copied because the pointer from getenv may not survive the setenv
        // below.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    EnvFor(const EnvFor&) = delete;
    EnvFor& operator=(const EnvFor&) = delete;
    ~EnvFor() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
    const char* name_;
    // Empty means the variable was not set, which is restored by unsetting it rather than by
    // setting it to "".
    std::optional<std::string> old_;
};

TEST(PrefStoreDefaultDirectoryTest, FollowsXdgDataHomeElseHome) {
    // A null dataHome unsets the variable. An empty or relative value falls back to HOME just as
    // an unset one does, and a trailing slash must not be doubled in the result.
    const struct {
        const char* dataHome;
        const char* expected;
    } cases[] = {
        {"/srv/data", "/srv/data/zedtown"},
        {"/srv/data/", "/srv/data/zedtown"},
        {nullptr, "/home/ana/.local/share/zedtown"},
        {"", "/home/ana/.local/share/zedtown"},
        {"relative/data", "/home/ana/.local/share/zedtown"},
    };
    const EnvFor home("HOME", "/home/ana");
    for (const auto& c : cases) {
        const EnvFor dataHome("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(PrefStore::DefaultDirectory(), c.expected) << (c.dataHome ? c.dataHome : "(unset)");
    }
}

} // namespace
} // namespace zt::test
