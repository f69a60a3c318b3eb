/*
 * Runs the game through runGame and judges it from outside, by its exit status and what it writes
 * as errors. Status 0 means the run ended well, 1 that an expectation in a session failed, and 2
 * that a flag, a session or a game file was refused. Each test prepares its own temporary folders
 * with saves, assets or session files and passes their paths as flags. Where a test runs the game
 * more than once on one save folder, the later run sees what the earlier one left there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/GameRun.h"
#include "support/TempDir.h"

namespace zt::test {
namespace {

// Counts newline characters, so a last line without one is not counted: "a\nb" gives 1. A result
// of 1 therefore also shows that the message was ended properly.
int lineCount(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

TEST(ExecutableTest, HeadlessMainMenuRunsAndExitsCleanly) {
    TempDir save;
    GameRun r = runGame("--headless --seconds 5 --data-dir " + save.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
}

TEST(ExecutableTest, BadFlagIsOneLineAndStatusTwo) {
    GameRun r = runGame("--headless --seconds soon");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(lineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("--seconds"), std::string::npos);
}

TEST(ExecutableTest, DamagedSaveIsSetAsideWithOneMessageAndPlayGoesOn) {
    TempDir save;
    // Plain text under the database's name makes the file present but unreadable as a database,
    // which is a different case from an empty save folder.
    save.write("progress.db", "this is not a database, it is a shopping list\n");
    GameRun r = runGame("--headless --seconds 1 --data-dir " + save.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("progress.db"), std::string::npos) << r.err;
    bool setAside = false;
    for (const auto& e : std::filesystem::directory_iterator(save.path())) {
        const std::string name = e.path().filename().string();
        // Looks for a name that starts with progress.db but is longer. Names containing wal or shm
        // are passed over, because SQLite puts such files beside an open database: progress.db-wal
        // would otherwise count as the damaged file that was kept.
        if (name != "progress.db" && name.rfind("progress.db", 0) == 0 && name.find("wal") == std::string::npos &&
            name.find("shm") == std::string::npos) {
            setAside = true;
        }
    }
    EXPECT_TRUE(setAside) << "the damaged file is kept under another name";
}

TEST(ExecutableTest, DamagedSceneFileNamesTheFileAndStatusTwo) {
    TempDir assets;
    // The whole data folder is copied first, so that only the main menu is broken and the source
    // data stays untouched. The write below must come after the copy, which would otherwise meet a
    // file already there.
    std::filesystem::copy(ZEDTOWN_SOURCE_DATA_DIR, assets.path(), std::filesystem::copy_options::recursive);
    assets.write("scenes/MainMenu.json", R"({ "objects": [ { "name": "Menu", "components": [ { "type": "Nope" } ] } ] })");
    TempDir save;
    GameRun r = runGame("--headless --seconds 1 --assets " + assets.path() + " --data-dir " + save.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(lineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find(assets.path() + "/scenes/MainMenu.json: Menu: unknown component \"Nope\""), std::string::npos) << r.err;
}

TEST(ExecutableTest, MalformedScriptStopsBeforeRunning) {
    TempDir dir;
    // The second line lacks its scene number. That is an error of form, found on reading, so the
    // status is 2 and not the 1 of a check that ran and failed.
    dir.write("bad.session", "store clear\nexpect scene\n");
    GameRun r = runGame("--headless --data-dir " + dir.path() + " --script " + dir.path() + "/bad.session");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("bad.session:2:"), std::string::npos) << r.err;
}

TEST(ExecutableTest, FailedExpectationPrintsFileLineAndStatusOne) {
    TempDir dir;
    // This line is well formed, but the run starts in scene 0, so the check itself fails and the
    // status is 1.
    dir.write("fail.session", "store clear\nexpect scene 3\n");
    GameRun r = runGame("--headless --data-dir " + dir.path() + " --script " + dir.path() + "/fail.session");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("fail.session:2: expected scene 3, got scene 0"), std::string::npos) << r.err;
}

} // namespace
} // namespace zt::test

namespace zt::test {
namespace {

TEST(ExecutableTest, UnknownAdsSettingIsRefusedOnTheCommandLineAndInASession) {
    TempDir dir;
    GameRun flag = runGame("--headless --seconds 1 --ads sometimes --data-dir " + dir.path());
    EXPECT_EQ(flag.status, 2);
    EXPECT_NE(flag.err.find("sometimes"), std::string::npos) << flag.err;
    // The first line is a valid setting, so the position :2: shows that the refusal belongs to the
    // second line.
    dir.write("ads.session", "ads none\nads sometimes\n");
    GameRun session = runGame("--headless --data-dir " + dir.path() + " --script " + dir.path() + "/ads.session");
    EXPECT_EQ(session.status, 2);
    EXPECT_NE(session.err.find("ads.session:2:"), std::string::npos) << session.err;
}

} // namespace
} // namespace zt::test

namespace zt::test {
namespace {

// A menu of our own: a button that plays a clip when clicked, and music from the start.
TEST(ExecutableTest, SessionsClickButtonsAndHearWhatPlayed) {
    TempDir assets;
    std::filesystem::copy(ZEDTOWN_SOURCE_DATA_DIR, assets.path(), std::filesystem::copy_options::recursive);
    // Each button targets its own object, written as ".", where the AudioSource sits. Horn and
    // Hidden are built alike apart from the clip and the active flag, so a difference between them
    // comes from being inactive.
    assets.write("scenes/MainMenu.json", R"({ "objects": [
      { "name": "Music", "components": [ { "type": "AudioSource", "clip": "menu_music", "playOnAwake": true, "loop": true } ] },
      { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
        { "name": "Horn", "components": [ { "type": "AudioSource", "clip": "van_horn" },
                                          { "type": "Button", "onClick": [ { "target": ".", "component": "AudioSource", "method": "Play" } ] } ] },
        { "name": "Hidden", "active": false, "components": [ { "type": "AudioSource", "clip": "click" },
                                          { "type": "Button", "onClick": [ { "target": ".", "component": "AudioSource", "method": "Play" } ] } ] } ] }
    ] })");
    TempDir save;
    // Three things are held here: music set to play on awake is heard without a click, a click on
    // an inactive button doesn't end the session, and Horn can be heard again after an earlier
    // check has already seen its clip.
    save.write("menu.session", R"(
expect played menu_music
click Horn
expect played van_horn
click Hidden          # inactive: nothing happens
click Horn
expect played van_horn
)");
    // Shows the silence of Hidden from the other side: its clip is expected after the click, and
    // the run must fail on exactly that line.
    save.write("deaf.session", "click Hidden\nexpect played click\n");
    const std::string base = "--headless --assets " + assets.path() + " --data-dir " + save.path() + " --script ";
    GameRun ok = runGame(base + save.path() + "/menu.session");
    EXPECT_EQ(ok.status, 0) << ok.err;
    GameRun deaf = runGame(base + save.path() + "/deaf.session");
    EXPECT_EQ(deaf.status, 1);
    EXPECT_NE(deaf.err.find("deaf.session:2: expected \"click\" played"), std::string::npos) << deaf.err;
}

} // namespace
} // namespace zt::test

namespace zt::test {
namespace {

// The options screen's reset waits, unsaved, for the next save point; the end of the run is
// one. A relaunch on the same folder finds the progress gone, whether the session's checks
// held or one failed.
TEST(ExecutableTest, AResetHoldsAfterTheRunEnds) {
    // The second ending asks for scene 5 while the session is in scene 18, so that run ends with
    // status 1 after the reset.
    const std::pair<const char*, int> endings[] = {{"", 0}, {"expect scene 5\n", 1}};
    for (const auto& [last, status] : endings) {
        // A new folder for each ending keeps the first pass from having already removed the
        // progress the second one looks for.
        TempDir dir;
        // After the click the two views differ: "expect store" finds the key gone, while "expect
        // saved" still finds 500. This proves that the reset is pending when the session's lines
        // end, so the removal seen by check.session came later.
        dir.write("reset.session", std::string("store set 111999 int 500\nstore set 690120067 text S\n"
                                               "scene 18\nframes 2\nclick ResetButton\n"
                                               "expect store 111999 absent\nexpect saved 111999 500\n") +
                                       last);
        dir.write("check.session", "expect saved 111999 absent\nexpect saved 690120067 absent\n"
                                   "expect store 111999 absent\n");
        const std::string base = "--headless --data-dir " + dir.path() + "/save --script " + dir.path();
        const GameRun reset = runGame(base + "/reset.session");
        EXPECT_EQ(reset.status, status) << reset.err;
        const GameRun check = runGame(base + "/check.session");
        EXPECT_EQ(check.status, 0) << "ending with \"" << last << "\": " << check.err;
    }
}

} // namespace
} // namespace zt::test
