// What a failed expectation says: the line, what it asked for and what the game showed.
#include <gtest/gtest.h>

#include <string>

#include "support/GameRun.h"
#include "support/TempDir.h"

namespace zt::test {
namespace {

// Each row provokes one failed expectation and compares the report with the exact words, including
// the value that was found. Changing the wording of a report means changing its row here.
TEST(ScriptExpectationsTest, AMissNamesTheLineWhatWasAskedAndWhatTheGameShowed) {
    struct Case {
        const char* name;
        const char* lines;
        const char* message; // its line counted with the two that set the store up
    };
    const Case cases[] = {
        {"ad", "ads hold 5\nclick AdsButton\nframes 2\nexpect ad none\n",
         ":6: expected no ad on screen, got video \"rewardedVideo\""},
        {"adkind", "ads hold 5\nclick AdsButton\nframes 2\nexpect ad interstitial\n",
         ":6: expected ad interstitial on screen, got video \"rewardedVideo\""},
        {"adname", "expect ad video rewardedVideo\n", ":3: expected ad video \"rewardedVideo\" on screen, got none"},
        {"enabled", "click OptionsButton\nframes 3\nexpect enabled ImageSoundOff Image yes\n",
         ":5: expected Image on \"ImageSoundOff\" enabled, got disabled"},
        {"nocomponent", "expect enabled \"Main Camera\" Image yes\n", ":3: expected component Image on \"Main Camera\", got none"},
        {"value", "scene 1\nframes 2\nexpect value \"Main Camera\" Camera fieldOfView 15 within 1\n",
         ":5: expected Camera.fieldOfView of \"Main Camera\" = 15 within 1, got 60"},
        {"secondof", "scene 1\nframes 2\nexpect value barril#3 Target health 100\n",
         ":5: expected an active object \"barril#3\", got none"},
        {"volume", "click OptionsButton\nframes 3\nexpect volume 0 paused\n", ":5: expected volume 0 paused, got 1 running"},
        {"quit", "expect quit\n", ":3: expected a quit request, got none"},
        {"opened", "click RateButton\nexpect opened none\n",
         ":4: expected the address none opened, got \"market://details?id=com.zedtown.game\""},
        {"notplayed", "click OptionsButton\nframes 3\nclick SoundButton\nexpect not-played click\n",
         ":6: expected \"click\" not played, got played since the last check"},
        {"waituntil", "wait-until scene 1 up to 0.5\n", ":3: expected scene 1 within 0.5 s, got scene 0"},
    };
    // The rows share one save folder. The two lines put before each session clear the store and
    // restart, so that a row doesn't begin with what the row before it left.
    TempDir dir;
    for (const Case& c : cases) {
        const std::string file = std::string(c.name) + ".session";
        dir.write(file, std::string("store clear\nrestart\n") + c.lines);
        const GameRun r = runGame("--headless --data-dir " + dir.path() + "/save --script " + dir.path() + "/" + file);
        EXPECT_EQ(r.status, 1) << c.name << ": " << r.err;
        // Joining the file name to the message ties the line number to this session: for the
        // "quit" row the text begins with quit.session:3:.
        const std::string want = file + c.message;
        EXPECT_NE(r.err.find(want), std::string::npos) << want << "\n" << r.err;
    }
}

// The three checks depend on their order. "expect not-played van_horn" passes and leaves the click
// on record, "expect played click" finds it and closes the period, and the last check passes
// because nothing has played since. Were the period left open, the final line would fail.
TEST(ScriptExpectationsTest, NotPlayedLeavesThePeriodOfPlayedOpen) {
    TempDir dir;
    // The click of the options button is still seen by the `expect played` after the
    // check that the sound button's own did not play.
    dir.write("period.session", "store clear\nrestart\nclick OptionsButton\nexpect not-played van_horn\n"
                                "expect played click\nexpect not-played click\n");
    const GameRun r = runGame("--headless --data-dir " + dir.path() + "/save --script " + dir.path() + "/period.session");
    EXPECT_EQ(r.status, 0) << r.err;
}

} // namespace
} // namespace zt::test
