#include <gtest/gtest.h>

#include "headless/Script.h"

namespace zt {
namespace {

TEST(ScriptTest, SplitsWordsKeepingQuotedTextAndDroppingComments) {
    auto w = splitScriptWords(R"(expect text goldUI "12 gold \"now\""  # the label)");
    ASSERT_TRUE(w.ok());
    EXPECT_EQ(w.value(), (std::vector<std::string>{"expect", "text", "goldUI", "12 gold \"now\""}));
    auto hashInQuotes = splitScriptWords(R"(expect text A "#1")");
    ASSERT_TRUE(hashInQuotes.ok());
    EXPECT_EQ(hashInQuotes.value().back(), "#1");
    EXPECT_FALSE(splitScriptWords(R"(expect text A "open)").ok());
}

TEST(ScriptTest, KeepsLineNumbersAndSkipsBlankLines) {
    auto s = Script::parse("# setup\n\nstore clear\n   \nscene Level1\nexpect scene 1\n", "a.session");
    ASSERT_TRUE(s.ok()) << s.message();
    ASSERT_EQ(s->lines.size(), 3u);
    EXPECT_EQ(s->lines[0].line, 3);
    EXPECT_EQ(s->lines[2].line, 6);
}

TEST(ScriptTest, MalformedLinesNameFileAndLine) {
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

// Every value is checked when the session is read: the line that would fail names itself
// and nothing before it has run.
TEST(ScriptTest, ValuesAreCheckedBeforeTheFirstLineRuns) {
    struct Case {
        std::string text;
        const char* message;
    };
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
        {std::string("store set 111999 int 5\0junk\n", 28), "a.session:1: the line holds a NUL byte"},
        {std::string("store clear\n# a comment \0\n", 26), "a.session:2: the line holds a NUL byte"},
    };
    for (const Case& c : cases) {
        auto s = Script::parse(c.text, "a.session");
        ASSERT_FALSE(s.ok()) << c.text;
        EXPECT_NE(s.message().find(c.message), std::string::npos) << s.message();
    }
    for (const char* good : {"frames 0", "wait 0", "wait 86400", "scene -1", "store set 111999 int -2147483648",
                             "store set meu_audio flag False", "store set 690120067 text \"\"", "ads hold 0",
                             "ads skip", "expect timescale 0.5"}) {
        EXPECT_TRUE(Script::parse(good, "a.session").ok()) << good;
    }
}

} // namespace
} // namespace zt
