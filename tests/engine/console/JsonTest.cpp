/*
 * Checks the text the console's JSON helpers produce: quoted strings, numbers and nested
 * structures. Expected values are compared as exact text, so a change in spacing or escaping fails
 * here.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/console/Json.h"

using namespace engine;

TEST(ConsoleJson, StringsAreEscapedAndStayValidUtf8) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"plain", R"("plain")"},
      {"say \"hi\"", R"("say \"hi\"")"},
      {"back\\slash", R"("back\\slash")"},
      {"a\nb\tc\rd", R"("a\nb\tc\rd")"},
      {std::string("nul\0x", 5), R"("nul\u0000x")"},
      {"\x1b[31m\x7f", R"("\u001b[31m\u007f")"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x97",
       "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x97\""},  // kept as they are
      {"bad \xff byte", R"("bad \ufffd byte")"},
      {"cut \xe2\x82", R"("cut \ufffd\ufffd")"},
      {"overlong \xc0\xaf", R"("overlong \ufffd\ufffd")"},
      {"surrogate \xed\xa0\x80", R"("surrogate \ufffd\ufffd\ufffd")"},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonQuote(c.in), c.out) << c.out;
}

// JSON has no literal for NaN or infinity, so they are written as strings, and negative zero loses
// its sign.
TEST(ConsoleJson, NumbersPrintShortAndExact) {
  EXPECT_EQ(JsonNumber(0), "0");
  EXPECT_EQ(JsonNumber(-0.0), "0");
  EXPECT_EQ(JsonNumber(2147483647), "2147483647");
  EXPECT_EQ(JsonNumber(-2.5), "-2.5");
  EXPECT_EQ(JsonNumber(TidyFloat(0.1f)), "0.1");  // not 0.10000000149011612
  EXPECT_EQ(JsonNumber(NAN), R"("nan")");
  EXPECT_EQ(JsonNumber(-INFINITY), R"("-inf")");
}

TEST(ConsoleJson, WriterSeparatesMembersAndNests) {
  JsonWriter w;
  w.BeginObject()
      .Key("a")
      .Number(1)
      .Key("list")
      .BeginArray()
      .String("x")
      .Null()
      .BeginObject()
      .EndObject()
      .EndArray();
  w.Key("ok").Bool(true).EndObject();
  EXPECT_EQ(w.str(), R"({"a":1,"list":["x",null,{}],"ok":true})");
}
