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

} // namespace
} // namespace zt
