// The session commands for the window (screenshot) and for ads held on screen, and the
// window's size on the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "headless/CommandLine.h"
#include "headless/Script.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace zt {
namespace {

using test::GameRun;
using test::runGame;

// Each string is parsed as a whole script without running it, so these rows pin the accepted
// argument shapes. The quoted file name shows that a space may sit inside one argument, while the
// unquoted pair "a.png b.png" below counts as two and is refused.
TEST(ScriptWindowCommandsTest, ShapesAreCheckedBeforeAnythingRuns) {
    for (const char* good : {"screenshot menu.png", "screenshot \"with space.png\"", "ads hold 5", "ads hold off",
                             "ads end close", "ads end skip"}) {
        EXPECT_TRUE(Script::parse(good, "a.session").ok()) << good;
    }
    const std::pair<const char*, const char*> bad[] = {
        {"screenshot", "expected: screenshot FILE"},
        {"screenshot a.png b.png", "expected: screenshot FILE"},
        {"ads end", "ads end close|skip"},
        {"ads end now", "ads end close|skip"},
        {"ads hold", "ads hold SECONDS"},
    };
    // The expected text is matched as a substring, so the parser may put the script name and line
    // in front of it. ASSERT_FALSE ends the test on the first script that is wrongly accepted,
    // before message() is read from a successful result.
    for (const auto& [text, message] : bad) {
        auto s = Script::parse(text, "a.session");
        ASSERT_FALSE(s.ok()) << text;
        EXPECT_NE(s.message().find(message), std::string::npos) << s.message();
    }
}

TEST(ScriptWindowCommandsTest, HeadlessScreenshotStopsTheSessionBeforeItRuns) {
    test::TempDir dir;
    // The store is written only if the session runs at all.
    dir.write("shot.session", "store set 111999 int 77\nwait 0.1\nscreenshot " + dir.path() + "/x.png\n");
    // The second run uses the same save directory as the first, which lets it see anything the
    // refused session left there.
    dir.write("check.session", "expect saved 111999 absent\n");
    const GameRun r = runGame("--headless --data-dir " + dir.path() + "/save --script " + dir.path() + "/shot.session");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("shot.session:3: screenshot needs the window"), std::string::npos) << r.err;
    // One newline in the error output means one complaint: the refusal is reported once and
    // nothing else is printed.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    const GameRun check = runGame("--headless --data-dir " + dir.path() + "/save --script " + dir.path() + "/check.session");
    EXPECT_EQ(check.status, 0) << check.err;
}

TEST(ScriptWindowCommandsTest, HeldAdsWaitForTheirEnd) {
    test::TempDir dir;
    // The main menu's gold button asks for a rewarded video: held, it pays nothing until
    // closed; closed, it pays once. With nothing on screen, `ads end` is a failed check.
    dir.write("held.session",
              "store clear\nads hold 2\nwait 0.2\nclick AdsButton\nframes 3\nexpect store 111999 absent\n"
              "ads end close\nframes 2\nexpect store 111999 100\nads hold off\nads end skip\n");
    const GameRun r = runGame("--headless --data-dir " + dir.path() + "/save --script " + dir.path() + "/held.session");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("held.session:11: expected an ad on screen, got none"), std::string::npos) << r.err;
}

TEST(CommandLineSizeTest, SizeIsReadAndChecked) {
    auto o = parseCommandLine({"--size", "1920x1080", "--script", "a.session"});
    ASSERT_TRUE(o.ok()) << o.message();
    EXPECT_EQ(o->width, 1920);
    EXPECT_EQ(o->height, 1080);
    EXPECT_FALSE(o->headless);
    auto plain = parseCommandLine({});
    // With no arguments the size falls back to 1280x720.
    ASSERT_TRUE(plain.ok());
    EXPECT_EQ(plain->width, 1280);
    EXPECT_EQ(plain->height, 720);

    // The rows cover a missing half, a size below 320x240, one too large, a sign, a third number
    // and an absent value. The last two use well-formed values and fail because the options
    // exclude each other.
    const std::pair<std::vector<std::string>, const char*> bad[] = {
        {{"--size", "1920"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "1920x"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "x1080"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "100x100"}, "--size needs WIDTHxHEIGHT from 320x240"},
        {{"--size", "99999x1080"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "-1280x720"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "1280x720x3"}, "--size needs WIDTHxHEIGHT"},
        {{"--size"}, "--size needs a value"},
        {{"--headless", "--seconds", "1", "--size", "1280x720"}, "--size sets the window: leave out --headless"},
        {{"--screenshot", "a.png", "--script", "a.session"}, "either --screenshot or --script"},
    };
    for (const auto& [args, message] : bad) {
        auto r = parseCommandLine(args);
        ASSERT_FALSE(r.ok()) << args.back();
        EXPECT_NE(r.message().find(message), std::string::npos) << r.message();
        EXPECT_EQ(r.message().find('\n'), std::string::npos) << "one line";
    }
}

} // namespace
} // namespace zt
