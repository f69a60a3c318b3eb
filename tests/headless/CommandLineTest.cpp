/*
 * Passes argument lists straight to parseCommandLine and checks either the options it returns or
 * the message it refuses with. No game is run, so these tests cover the reading alone: values,
 * defaults, ranges and which flags may stand together. The larger tests are tables whose rows pair
 * arguments with the expected result, and one loop goes through the rows. A result is tested with
 * ok() before its options are read.
 */
#include <gtest/gtest.h>

#include "headless/CommandLine.h"

namespace zt {
namespace {

TEST(CommandLineTest, ReadsEveryFlag) {
    auto o = parseCommandLine({"--headless", "--seconds", "2.5", "--data-dir", "/tmp/z", "--seed", "42", "--ads", "skip",
                               "--assets", "/opt/data", "--dev"});
    // ASSERT_TRUE leaves the test on failure, so the lines below read options only after a
    // successful parse.
    ASSERT_TRUE(o.ok()) << o.message();
    EXPECT_TRUE(o->headless);
    EXPECT_DOUBLE_EQ(*o->seconds, 2.5);
    EXPECT_EQ(o->saveDir, "/tmp/z");
    EXPECT_EQ(*o->seed, 42u);
    EXPECT_EQ(o->ads, "skip");
    EXPECT_EQ(o->assetsDir, "/opt/data");
    EXPECT_TRUE(o->dev);
}

TEST(CommandLineTest, ReadsTheScreenshotFlags) {
    // --seconds comes without --headless here: --screenshot is enough to allow it. With neither,
    // the flag is refused, as a row of the next test shows.
    auto o = parseCommandLine({"--screenshot", "out.png", "--scene", "3", "--seconds", "1.5"});
    ASSERT_TRUE(o.ok()) << o.message();
    EXPECT_FALSE(o->headless);
    EXPECT_EQ(o->screenshot, "out.png");
    EXPECT_EQ(*o->scene, 3);
    EXPECT_DOUBLE_EQ(*o->seconds, 1.5);
}

TEST(CommandLineTest, BadInputIsOneClearMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The --levels rows mark the limits of A-B. Both ends lie within 1 to 14 and A may not exceed
    // B, so 0-3, 1-15 and 5-2 fail. A missing end, a sign or a third part fails too, as in 1-,
    // +1-3 and 1-3-5.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option \"--frobnicate\""},
        {{"--headless", "--seconds"}, "--seconds needs a value"},
        {{"--headless", "--seconds", "soon"}, "--seconds needs a number"},
        {{"--headless", "--seconds", "-1"}, "--seconds needs a number"},
        {{"--headless", "--seconds", "nan"}, "--seconds needs a number"},
        {{"--seed", "-3"}, "--seed needs a whole number"},
        {{"--seed", "99999999999999999999999"}, "--seed needs a whole number"},
        {{"--seconds", "5"}, "--seconds works with --headless or --screenshot only"},
        {{"--scene", "1"}, "--scene works with --screenshot only"},
        {{"--screenshot", "a.png", "--scene", "x"}, "--scene needs a scene number"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs the window"},
        {{"--headless", "--seconds", "1", "--script", "a.session"}, "either --seconds or --script"},
        {{"--data-dir", ""}, "--data-dir needs a value"},
        {{"--autoplay"}, "--autoplay works with --headless only"},
        {{"--headless", "--autoplay", "--seconds", "3"}, "--autoplay plays on its own"},
        {{"--headless", "--autoplay", "--script", "a.session"}, "--autoplay plays on its own"},
        {{"--headless", "--levels", "1-3"}, "--levels works with --autoplay only"},
        {{"--headless", "--autoplay", "--levels"}, "--levels needs a value"},
        {{"--headless", "--autoplay", "--levels", "0-3"}, "--levels needs A-B"},
        {{"--headless", "--autoplay", "--levels", "1-15"}, "--levels needs A-B"},
        {{"--headless", "--autoplay", "--levels", "5-2"}, "--levels needs A-B"},
        {{"--headless", "--autoplay", "--levels", "1-"}, "--levels needs A-B"},
        {{"--headless", "--autoplay", "--levels", "-3"}, "--levels needs A-B"},
        {{"--headless", "--autoplay", "--levels", "1-3-5"}, "--levels needs A-B"},
        {{"--headless", "--autoplay", "--levels", "+1-3"}, "--levels needs A-B"},
        {{"--headless", "--autoplay", "--levels", "one-two"}, "--levels needs A-B"},
        {{"--headless", "--human"}, "--human works with --autoplay only"},
        {{"--headless", "--idle", "--seconds", "3"}, "--idle works with --autoplay only"},
        {{"--headless", "--autoplay", "--human", "--idle"}, "use either --human or --idle, not both"},
    };
    for (const Case& c : cases) {
        auto o = parseCommandLine(c.args);
        ASSERT_FALSE(o.ok()) << c.args[0];
        // The row holds only a part of the message, so the text around it is free to change.
        EXPECT_NE(o.message().find(c.message), std::string::npos) << o.message();
        EXPECT_EQ(o.message().find('\n'), std::string::npos) << "one line";
    }
}

TEST(CommandLineTest, AutoplayTakesARunOfLevels) {
    struct Case {
        std::vector<std::string> args;
        int first;
        int last;
    };
    // Without --levels the run goes from 1 to 14. A single number stands for both ends, so 5 gives
    // 5 to 5, and a leading zero is accepted, so 07-9 gives 7 to 9.
    const Case cases[] = {
        {{"--headless", "--autoplay"}, 1, 14},
        {{"--headless", "--autoplay", "--levels", "1-3"}, 1, 3},
        {{"--autoplay", "--levels", "14-14", "--headless"}, 14, 14},
        {{"--headless", "--autoplay", "--levels", "07-9"}, 7, 9},
        {{"--headless", "--autoplay", "--levels", "5"}, 5, 5},
    };
    for (const Case& c : cases) {
        auto o = parseCommandLine(c.args);
        ASSERT_TRUE(o.ok()) << o.message();
        EXPECT_TRUE(o->autoplay);
        EXPECT_EQ(o->firstLevel, c.first);
        EXPECT_EQ(o->lastLevel, c.last);
    }
    EXPECT_NE(usageText().find("--levels A-B"), std::string::npos);
}

TEST(CommandLineTest, AutoplayTakesAPace) {
    struct Case {
        std::vector<std::string> args;
        bool human;
        bool idle;
    };
    // The last row puts --idle before the --autoplay it depends on, so that dependency can't be
    // judged until the later arguments have been read.
    const Case cases[] = {
        {{"--headless", "--autoplay"}, false, false},
        {{"--headless", "--autoplay", "--human", "--seed", "9"}, true, false},
        {{"--idle", "--headless", "--autoplay", "--levels", "3"}, false, true},
    };
    for (const Case& c : cases) {
        auto o = parseCommandLine(c.args);
        ASSERT_TRUE(o.ok()) << o.message();
        EXPECT_EQ(o->human, c.human) << c.args.size();
        EXPECT_EQ(o->idle, c.idle) << c.args.size();
    }
    EXPECT_NE(usageText().find("--human"), std::string::npos);
    EXPECT_NE(usageText().find("--idle"), std::string::npos);
}

TEST(CommandLineTest, HelpNeedsNothingElse) {
    // --seconds 3 is refused without --headless or --screenshot. Adding --help makes the same
    // arguments acceptable, even when it comes last.
    auto o = parseCommandLine({"--seconds", "3", "--help"});
    ASSERT_TRUE(o.ok());
    EXPECT_TRUE(o->help);
    EXPECT_NE(usageText().find("--data-dir"), std::string::npos);
}

} // namespace
} // namespace zt
