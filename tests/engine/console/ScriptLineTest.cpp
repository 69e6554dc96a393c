/*
 * Covers how one script line is cut into words and how a word is read as a number. SplitScriptLine
 * either returns the words or returns nothing and fills the error text, and the number parsers
 * accept a word only if it is a number from its first to its last character.
 */
#include <gtest/gtest.h>

#include "engine/console/ScriptLine.h"

using namespace engine;

// A # starts a note only where a word would begin, so a#b stays whole and a quoted # is text.
// Parentheses hold a vector together with its spaces, and a pair of empty quotes still yields an
// empty word.
TEST(ConsoleScriptLine, SplitsWordsQuotesAndGroups) {
  struct Case {
    std::string line;
    std::vector<std::string> words;
  } cases[] = {
      {"frames 10", {"frames", "10"}},
      {"  press\tCanvas/Play  ", {"press", "Canvas/Play"}},
      {R"(expect text Timer "05:00")", {"expect", "text", "Timer", "05:00"}},
      {R"(text "Main Camera")", {"text", "Main Camera"}},
      {R"(set a b c "say \"x\" \\ \n")", {"set", "a", "b", "c", "say \"x\" \\ \n"}},
      {R"(set a b c "")", {"set", "a", "b", "c", ""}},
      {"expect pos P == (1, 2.5, -3)", {"expect", "pos", "P", "==", "(1, 2.5, -3)"}},
      {"frames 1 # and a note", {"frames", "1"}},
      {"key a#b down", {"key", "a#b", "down"}},
      {R"(text "# not a note")", {"text", "# not a note"}},
      {"# whole line", {}},
      {"frames 3\r", {"frames", "3"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    std::string error;
    auto words = SplitScriptLine(c.line, error);
    // Stops before the dereference below if the line was refused.
    ASSERT_TRUE(words) << c.line << ": " << error;
    std::vector<std::string> texts;
    for (const ScriptWord& w : *words) texts.push_back(w.text);
    EXPECT_EQ(texts, c.words) << c.line;
  }
}

// Words 5 and 6 have the same text, so the flag is the one way to tell a quoted value from the
// bare operator.
TEST(ConsoleScriptLine, MarksQuotedWords) {
  std::string error;
  auto words = SplitScriptLine(R"(expect get A B c "==" ==)", error);
  ASSERT_TRUE(words);
  EXPECT_TRUE((*words)[5].quoted);
  EXPECT_FALSE((*words)[6].quoted);
}

// The string with a zero byte needs its length of 8 to keep the last character, and the final
// entry is one character over the limit.
TEST(ConsoleScriptLine, RefusesWhatItCannotReadExactly) {
  const std::string bad[] = {
      R"(text "open)",
      R"(text "a"b)",
      R"(text a"b")",
      "pos (1, 2",
      "pos (1, (2), 3)",
      "pos (1,2,3)x",
      "pos 1,2)",
      R"(text "\x")",
      "text a\x01b",
      std::string("text a\0b", 8),
      "text \x7f",
      R"(text "end\)",
      std::string(kMaxScriptLine + 1, 'a'),
  };
  for (const std::string& line : bad) {
    std::string error;
    EXPECT_FALSE(SplitScriptLine(line, error)) << line;
    EXPECT_FALSE(error.empty()) << line;
  }
}

// 99999999999999999999 is beyond a long long but within a double, so it is a number and not an
// int, while 1e999 overflows even the double and is refused.
TEST(ConsoleScriptLine, NumbersMustBeWholeWords) {
  struct Case {
    const char* word;
    bool isInt, isNumber;
  } cases[] = {{"12", true, true},      {"-3", true, true},
               {"+4", true, true},      {"+-4", false, false},
               {"1.5", false, true},    {"1e3", false, true},
               {"12abc", false, false}, {"", false, false},
               {"0x10", false, false},  {"inf", false, false},
               {"nan", false, false},   {"1e999", false, false},
               {" 5", false, false},    {"99999999999999999999", false, true}};
  for (const Case& c : cases) {
    long long n;
    double d;
    EXPECT_EQ(ParseScriptInt(c.word, n), c.isInt) << c.word;
    EXPECT_EQ(ParseScriptNumber(c.word, d), c.isNumber) << c.word;
  }
}
