/*
 * Tests the reading of session text without running a session. splitScriptWords cuts one line into
 * words, and Script::parse turns a whole text into numbered lines or refuses it with a message
 * that names the file and line. The name given to parse serves those messages here, as the text
 * itself is passed in. The tables list refused texts beside a part of the expected message, and
 * one test compares the table of commands with the written guide.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "headless/Script.h"
#include "headless/ScriptVerb.h"

namespace zt {
namespace {

TEST(ScriptTest, SplitsWordsKeepingQuotedTextAndDroppingComments) {
    // Quotes hold "12 gold \"now\"" together as one word, and the escaped quotes inside it stay as
    // plain quotes. The # after the closing quote starts a comment, whereas the one in "#1" below
    // is ordinary text.
    auto w = splitScriptWords(R"(expect text goldUI "12 gold \"now\""  # the label)");
    ASSERT_TRUE(w.ok());
    EXPECT_EQ(w.value(), (std::vector<std::string>{"expect", "text", "goldUI", "12 gold \"now\""}));
    auto hashInQuotes = splitScriptWords(R"(expect text A "#1")");
    ASSERT_TRUE(hashInQuotes.ok());
    EXPECT_EQ(hashInQuotes.value().back(), "#1");
    // A quote that is not closed is an error; the rest of the line is not taken as the word.
    EXPECT_FALSE(splitScriptWords(R"(expect text A "open)").ok());
}

TEST(ScriptTest, KeepsLineNumbersAndSkipsBlankLines) {
    auto s = Script::parse("# setup\n\nstore clear\n   \nscene Level1\nexpect scene 1\n", "a.session");
    ASSERT_TRUE(s.ok()) << s.message();
    // The size is asserted before indexing, since lines[2] must exist for the checks below.
    ASSERT_EQ(s->lines.size(), 3u);
    EXPECT_EQ(s->lines[0].line, 3);
    EXPECT_EQ(s->lines[2].line, 6);
}

TEST(ScriptTest, MalformedLinesNameFileAndLine) {
    // The first two rows also check the file and line in front of the message; the others check
    // only the wording that tells the writer the right form.
    const std::pair<const char*, const char*> cases[] = {
        {"teleport 3", "a.session:1: unknown command \"teleport\""},
        {"wait", "a.session:1: expected: wait SECONDS"},
        {"store set gold number 5", "FORM is int, text or flag"},
        {"store wipe", "expected: store set KEY FORM VALUE | store clear"},
        {"expect active PausePanel maybe", "expect active NAME yes|no"},
        {"expect count Human 5", "expect count tag:TAG N"},
        {"expect weather sunny", "unknown expectation \"weather\""},
        {"expect text goldUI", "expect text NAME \"TEXT\""},
    };
    for (const auto& [text, message] : cases) {
        auto s = Script::parse(text, "a.session");
        ASSERT_FALSE(s.ok()) << text;
        EXPECT_NE(s.message().find(message), std::string::npos) << s.message();
    }
}

// Every command of the table is described where session writers look.
TEST(ScriptTest, EveryCommandIsDocumented) {
    // The guide is found relative to the fixtures folder, so moving either one breaks this path.
    std::ifstream in(std::string(ZEDTOWN_TEST_FIXTURES) + "/../../docs/scripted-sessions.md");
    ASSERT_TRUE(in) << "docs/scripted-sessions.md";
    std::ostringstream doc;
    doc << in.rdbuf();
    for (const ScriptVerb& verb : scriptVerbs()) {
        const std::string name = std::string("`") + verb.name;
        // The character after the name must be a space or the closing backtick. Without that, a
        // longer command could stand in for a shorter one: `wait-until would count as a
        // description of wait.
        const bool listed = doc.str().find(name + " ") != std::string::npos || doc.str().find(name + "`") != std::string::npos;
        EXPECT_TRUE(listed) << verb.name;
    }
}

// Every value is checked when the session is read: the line that would fail names itself
// and nothing before it has run.
TEST(ScriptTest, ValuesAreCheckedBeforeTheFirstLineRuns) {
    struct Case {
        // A std::string, not a const char*, because two rows hold a NUL byte. As a C string, the
        // row with junk would end after "int 5" and be a valid line. Those rows give their length
        // for the same reason: 28 counts the 22 characters before the NUL, the NUL itself, "junk"
        // and the newline.
        std::string text;
        const char* message;
    };
    // Several rows stand just past a limit: 10000001 frames, 3601 seconds of ads hold, and
    // 2147483648, which is one more than a 32-bit int can hold. Where "store clear" comes first,
    // the expected :2: shows that a valid line before the bad one doesn't shift the number. The
    // wait-until rows check that the expectation inside is judged on reading too, with its own
    // message after the command's name.
    const Case cases[] = {
        {"store clear\nframes -5\n", "a.session:2: frames needs a count from 0 to 10000000"},
        {"store clear\nframes 10000001\n", "a.session:2: frames needs a count"},
        {"store clear\nframes 2.5\n", "a.session:2: frames needs a count"},
        {"store clear\nwait -1\n", "a.session:2: wait needs seconds from 0 to 86400"},
        {"store clear\nwait soon\n", "a.session:2: wait needs seconds"},
        {"store clear\nwait nan\n", "a.session:2: wait needs seconds"},
        {"store clear\nscene 99999999999\n", "a.session:2: scene index out of range"},
        {"store clear\nstore set 111999 int 2147483648\n", "a.session:2: store set: an int value is a whole number"},
        {"store clear\nstore set 111999 int 12gold\n", "a.session:2: store set: an int value"},
        {"store clear\nstore set meu_audio flag true\n", "a.session:2: store set: a flag is True or False"},
        {"store clear\nads hold 3601\n", "a.session:2: ads hold needs seconds from 0 to 3600, or off"},
        {"store clear\nads sometimes\n", "a.session:2: "},
        {"store clear\nexpect scene one\n", "a.session:2: expect scene needs a build index"},
        {"store clear\nexpect count tag:Human many\n", "a.session:2: expect count needs a number"},
        {"store clear\nexpect timescale fast\n", "a.session:2: expect timescale needs a number"},
        {"store clear\nfire now\n", "a.session:2: expected: fire"},
        {"store clear\nstore clear all\n", "a.session:2: expected: store clear"},
        {"aim barril#0\n", "a.session:1: #K counts the objects of one name from 1"},
        {"aim tag:\n", "a.session:1: an object needs a name"},
        {"ads rewarded ready\n", "a.session:1: ads: no placement is called \"rewarded\" (placements: interstitial"},
        {"ads video maybe\n", "a.session:1: unknown ads setting \"maybe\""},
        {"screenshot \"\"\n", "a.session:1: screenshot needs a file name"},
        {"restart now\n", "a.session:1: expected: restart | restart clean"},
        {"wait-until scene 20 for 3\n", "a.session:1: expected: wait-until EXPECTATION up to SECONDS"},
        {"wait-until scene 20 up to -1\n", "a.session:1: wait-until needs seconds from 0 to 86400"},
        {"wait-until weather sunny up to 3\n", "a.session:1: wait-until: unknown expectation \"weather\""},
        {"wait-until scene up to 3\n", "a.session:1: wait-until: expected: expect scene N"},
        {"expect ad banner\n", "a.session:1: expected: expect ad none | expect ad video|interstitial|rewarded-video"},
        {"expect ad none video\n", "a.session:1: expected: expect ad none"},
        {"expect enabled ImageSoundOn Picture yes\n", "a.session:1: no component is called \"Picture\""},
        {"expect enabled ImageSoundOn Image maybe\n", "a.session:1: expected: expect enabled NAME COMPONENT yes|no"},
        {"expect value Camera Camera zoom 15\n", "a.session:1: Camera has no number field \"zoom\""},
        {"expect value Pistol Gun mainCamera 1\n", "a.session:1: Gun has no number field \"mainCamera\""},
        {"expect value Pistol Gun reloadTime soon\n", "a.session:1: expect value needs a number"},
        {"expect value Pistol Gun reloadTime 1 near 0.1\n", "a.session:1: expected: expect value NAME COMPONENT FIELD V within"},
        {"expect value Pistol Gun reloadTime 1 within -0.1\n", "a.session:1: expected: expect value NAME COMPONENT FIELD V within"},
        {"expect volume 2 running\n", "a.session:1: expect volume needs a volume from 0 to 1"},
        {"expect volume 1 loud\n", "a.session:1: expected: expect volume V running|paused"},
        {"expect quit yes\n", "a.session:1: expected: expect quit | expect quit no"},
        {"expect opened\n", "a.session:1: expected: expect opened URL | expect opened none"},
        {std::string("store set 111999 int 5\0junk\n", 28), "a.session:1: the line holds a NUL byte"},
        {std::string("store clear\n# a comment \0\n", 26), "a.session:2: the line holds a NUL byte"},
    };
    for (const Case& c : cases) {
        auto s = Script::parse(c.text, "a.session");
        ASSERT_FALSE(s.ok()) << c.text;
        EXPECT_NE(s.message().find(c.message), std::string::npos) << s.message();
    }
    // The accepted side of the same rules, so that a stricter check can't slip in unnoticed.
    // Limits are included: 0 frames, 86400 seconds of waiting and the lowest int, -2147483648.
    // Scene -1 also passes, and an empty text in quotes counts as a value. Parsing needs no
    // running game, so a name such as barril#2 is checked here for its form and not for whether
    // the object exists.
    for (const char* good : {"frames 0", "wait 0", "wait 86400", "scene -1", "store set 111999 int -2147483648",
                             "store set meu_audio flag False", "store set 690120067 text \"\"", "ads hold 0",
                             "ads skip", "expect timescale 0.5", "aim barril#2", "aim tag:Human#3",
                             "ads rewardedVideo none", "ads video skip", "ads interstitial fail", "restart", "restart clean", "wait-until scene 20 up to 3",
                             "wait-until value \"Main Camera\" Camera fieldOfView 15 within 0.5 up to 1",
                             "expect ad none", "expect ad rewarded-video", "expect ad video rewardedVideo",
                             "expect enabled ImageSoundOn Image no", "expect value Pistol Gun reloadTime 1",
                             "expect volume 0 paused", "expect quit", "expect quit no", "expect opened none",
                             "expect not-played pistol_disparo"}) {
        EXPECT_TRUE(Script::parse(good, "a.session").ok()) << good;
    }
}

} // namespace
} // namespace zt
