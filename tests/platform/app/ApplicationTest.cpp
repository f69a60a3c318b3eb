/*
 * Checks Application's link opening, quit flag, screen sleep and vibration. The link tests run a
 * real child process: a small script named xdg-open is placed on PATH and writes down the
 * arguments it receives, and the test reads that file back. PATH belongs to the whole process, so
 * the fixture saves it before each test and restores it afterwards. A hook can take the opener's
 * place, in which case no process is needed.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "support/TempDir.h"

namespace zt::apptest {
namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Puts a fake "xdg-open" first on PATH: a script that writes how many arguments it got
// and each one in brackets, using shell built-ins only.
class OpenUrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("PATH");
        // Kept apart from the value because an unset PATH and an empty one are different; TearDown
        // restores whichever it was.
        hadPath = old != nullptr;
        oldPath = old ? old : "";
        argvFile = bin.path() + "/argv.txt";
        bin.write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" > '" + argvFile +
                                      "'\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\" >> '" + argvFile + "'; done\n");
        // The script has to be executable, or the search along PATH would not accept it as the
        // opener.
        std::filesystem::permissions(bin.path() + "/bin/xdg-open", std::filesystem::perms::owner_all);
    }
    void TearDown() override {
        if (hadPath) {
            ::setenv("PATH", oldPath.c_str(), 1);
        } else {
            ::unsetenv("PATH");
        }
    }
    void usePath(const std::string& path) { ::setenv("PATH", path.c_str(), 1); }

    test::TempDir bin;
    std::string argvFile;
    bool hadPath = false;
    std::string oldPath;
};

TEST_F(OpenUrlTest, TheAddressReachesTheOpenerAsOneArgumentWithNoShell) {
    usePath(bin.path() + "/bin:/usr/bin:/bin");
    const std::string marker = bin.path() + "/ran";
    // Blanks, quotes, a semicolon and a command substitution: if a shell ever read this text,
    // touch would create the marker file.
    const std::string address = "https://example.com/a b?q=\"x\"&y='z'; touch " + marker + " $(touch " + marker + ")";
    Application app;

    ASSERT_TRUE(app.OpenURL(address));
    // The opener runs as a process of its own, so its file may be read only after it has ended.
    app.waitForOpeners();
    EXPECT_EQ(readFile(argvFile), "1\n[" + address + "]\n");
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_EQ(app.lastOpenedURL(), address);
}

TEST_F(OpenUrlTest, WithNoOpenerNothingHappensAndItIsFalse) {
    test::TempDir empty;
    empty.write("bin/xdg-open", "#!/bin/sh\nexit 0\n"); // present but not executable
    std::filesystem::permissions(empty.path() + "/bin/xdg-open", std::filesystem::perms::owner_read);
    // In turn: a directory without the opener, one where it is not executable, an empty PATH, and
    // relative entries.
    const std::string paths[] = {empty.path(), empty.path() + "/bin", "", "bin-relative:."};
    Application app;
    for (const std::string& p : paths) {
        SCOPED_TRACE(p);
        usePath(p);
        EXPECT_FALSE(app.OpenURL("market://details?id=com.example.zedtown"));
    }
    // The address is remembered even though each attempt to open it failed.
    EXPECT_EQ(app.lastOpenedURL(), "market://details?id=com.example.zedtown");
    EXPECT_FALSE(std::filesystem::exists(argvFile));
}

TEST_F(OpenUrlTest, AddressesTheOpenerWouldMisreadAreRefused) {
    // A working opener is in place, so the missing output file below means that the address was
    // refused, not that no opener was found.
    usePath(bin.path() + "/bin");
    Application app;
    // The length 3 is needed to keep the zero byte; without it the string would end at "a", an
    // ordinary address.
    for (const std::string& bad : {std::string("--help"), std::string("-x"), std::string(), std::string("a\0b", 3)}) {
        EXPECT_FALSE(app.OpenURL(bad));
    }
    app.waitForOpeners();
    EXPECT_FALSE(std::filesystem::exists(argvFile));
}

TEST(OpenUrlHook, AHookStandsInForTheOpener) {
    Application app;
    std::vector<std::string> opened;
    app.setOpenHook([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(app.OpenURL("market://details?id=com.example.zedtown"));
    // Refused before the hook is asked, which is why the list below holds one address.
    EXPECT_FALSE(app.OpenURL("-rf"));
    EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=com.example.zedtown"}));
}

TEST(ApplicationState, QuitIsAFlagAndTheScreenSleepsByTheDeviceUntilTold) {
    Application app;
    EXPECT_FALSE(app.quitRequested());
    app.Quit();
    EXPECT_TRUE(app.quitRequested());
    EXPECT_EQ(app.sleepTimeout, Application::kSystemSetting);
    EXPECT_TRUE(app.quitOffered);
}

// Pulses of one frame play as one, the longest; lengths past the device's sense are held.
TEST(ApplicationState, VibrationsOfAFrameAreTakenAsTheLongestOnce) {
    struct Case {
        std::vector<int> asked;
        int taken;
    };
    // No pulse gives 0, while a pulse of 0 is raised to 1; -20 with 5 gives 5, and 5000 is cut to
    // kLongestPulse.
    const Case cases[] = {
        {{}, 0}, {{35}, 35}, {{35, 400, 35}, 400}, {{0}, 1}, {{-20, 5}, 5}, {{5000}, Application::kLongestPulse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.asked));
        Application app;
        for (int ms : c.asked)
            app.Vibrate(ms);
        EXPECT_EQ(app.vibrationsAsked(), c.asked.size());
        EXPECT_EQ(app.takeVibration(), c.taken);
        // Taking the pulse clears it, so a second take finds nothing.
        EXPECT_EQ(app.takeVibration(), 0);
    }
}

} // namespace
} // namespace zt::apptest
