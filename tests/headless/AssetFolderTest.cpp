/*
 * Checks which data folder the program picks. AssetFolder::choose gets a set of candidates and
 * returns the first that applies: the option, then the setting, then the share folder of an
 * installed copy, then the source tree. The table test walks that order over a temporary tree
 * built anew for each test. The other two check where candidates come from: the installed folder
 * worked out from the program's path, and the values found for the running process.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "headless/AssetFolder.h"
#include "support/TempDir.h"

namespace zt {
namespace {

using test::TempDir;

// Three copies of the program: one installed with its data, one whose share/zedtown has no
// build list (a half-removed install), one with no share folder at all.
class AssetFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = dir.path();
        dir.write("installed/usr/bin/zedtown", "");
        dir.write("installed/usr/share/zedtown/build.json", "{}");
        dir.write("emptied/bin/zedtown", "");
        dir.write("emptied/share/zedtown/scenes/MainMenu.json", "{}");
        dir.write("bare/bin/zedtown", "");
    }
    TempDir dir;
    std::string root;
};

TEST_F(AssetFolderTest, TakesTheFirstFolderThatApplies) {
    const std::string cwd = std::filesystem::current_path().string();
    struct Case {
        const char* what;
        AssetFolder::Choices choices; // paths starting "@" are below the test's folder
        std::string expected;
    };
    // The first rows blank one more candidate from the front, so the answer has to come from the
    // next in rank. In the last row "/opt/./zt//x/../" loses "/.", the doubled slash, "x/.." and
    // the trailing slash, which leaves "/opt/zt".
    const Case cases[] = {
        {"the option before everything", {"/opt/zt", "/env/zt", "@/installed/usr/bin/zedtown", "/src/data"}, "/opt/zt"},
        {"the setting before an installed copy",
         {"", "/env/zt", "@/installed/usr/bin/zedtown", "/src/data"},
         "/env/zt"},
        {"an installed copy before the source tree",
         {"", "", "@/installed/usr/bin/zedtown", "/src/data"},
         "@/installed/usr/share/zedtown"},
        {"a share folder without build.json is passed over",
         {"", "", "@/emptied/bin/zedtown", "/src/data"},
         "/src/data"},
        {"no share folder", {"", "", "@/bare/bin/zedtown", "/src/data"}, "/src/data"},
        {"the program's file unknown", {"", "", "", "/src/data"}, "/src/data"},
        {"a relative option is taken from the working folder", {"assets/../data", "", "", "/src/data"}, cwd + "/data"},
        {"a relative setting too", {"", "./data/", "", "/src/data"}, cwd + "/data"},
        {"dot segments and a trailing slash go", {"/opt/./zt//x/../", "", "", "/src/data"}, "/opt/zt"},
    };
    // "@/bare/bin/zedtown" becomes root plus "/bare/bin/zedtown"; text without a leading "@",
    // empty text included, passes unchanged. Only the executable and the expected folder are
    // expanded, so an "@" in another field would reach choose as it stands.
    const auto here = [&](std::string s) { return s.rfind('@', 0) == 0 ? root + s.substr(1) : s; };
    for (const Case& c : cases) {
        AssetFolder::Choices choices = c.choices;
        choices.executable = here(choices.executable);
        EXPECT_EQ(AssetFolder::choose(choices), here(c.expected)) << c.what;
    }
}

TEST_F(AssetFolderTest, TheInstalledFolderIsShareZedtownBesideTheProgramsFolder) {
    // The last two parts of the path, "bin/zedtown", give way to "share/zedtown". An unknown
    // program gives an empty folder, not a relative one.
    EXPECT_EQ(AssetFolder::installedFor("/usr/bin/zedtown"), "/usr/share/zedtown");
    EXPECT_EQ(AssetFolder::installedFor("/tmp/unpacked/usr/bin/zedtown"), "/tmp/unpacked/usr/share/zedtown");
    EXPECT_EQ(AssetFolder::installedFor(""), "");
}

TEST_F(AssetFolderTest, ThisRunKnowsItsOwnProgram) {
    const AssetFolder::Choices c = AssetFolder::ofThisRun("/given");
    EXPECT_EQ(c.option, "/given");
    ASSERT_FALSE(c.executable.empty()) << "/proc/self/exe names the test program";
    EXPECT_TRUE(std::filesystem::is_regular_file(c.executable)) << c.executable;
    EXPECT_TRUE(std::filesystem::is_regular_file(c.sourceTree + "/build.json")) << c.sourceTree;
}

} // namespace
} // namespace zt
