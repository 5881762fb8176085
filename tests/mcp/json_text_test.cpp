#include "mcp/json_text.h"

#include <gtest/gtest.h>
#include <simdjson.h>

#include <string>

namespace pellomar::mcp {
namespace {

struct Rewrite {
  const char* in;
  const char* out;
};

TEST(JsonText, CompactKeepsValuesAndNormalisesEscapes) {
  const Rewrite cases[] = {
      {R"( { "a" : [ 1 , 2.50 , -0 , 1e5 ] , "b" : { } , "c" : [ ] } )",
       R"({"a":[1,2.50,-0,1e5],"b":{},"c":[]})"},
      {R"("a\/b")", R"("a/b")"},
      {R"("caf\u00e9 \u0041")", "\"caf\u00e9 A\""},
      {R"("\ud83d\ude00")", "\"\U0001F600\""},
      {R"("line\nnext\ttab \" \\ \u0001 \u001F")", R"("line\nnext\ttab \" \\ \u0001 \u001f")"},
      {R"({"k\u0065y":true,"n":null,"f":false})", R"({"key":true,"n":null,"f":false})"},
      {"\"raw \xc3\xa9 / kept\"", "\"raw \xc3\xa9 / kept\""},
  };
  for (const auto& c : cases) {
    std::string out;
    appendJsonValue(out, c.in);
    EXPECT_EQ(out, c.out) << c.in;
  }
}

TEST(JsonText, LoneSurrogatesBecomeTheReplacementCharacter) {
  // A surrogate that is not half of a pair has no UTF-8 form; written as itself it would make
  // the output invalid UTF-8.
  const Rewrite cases[] = {
      {R"("\ud800 \udbff \udc00 \udfff")", "\"\uFFFD \uFFFD \uFFFD \uFFFD\""},
      {R"("\ud7ff\ue000")", "\"\uD7FF\uE000\""},
      {R"("a\ud83d")", "\"a\uFFFD\""},
      {R"("\ud83d\u0041 \ude00\ud83d")", "\"\uFFFDA \uFFFD\uFFFD\""},
      {R"("\ud83d\ud83d\ude00 \ud800\udc00 \udbff\udfff")",
       "\"\uFFFD\U0001F600 \U00010000 \U0010FFFF\""},
      {R"({"\udc00":"x"})", "{\"\uFFFD\":\"x\"}"},
  };
  for (const auto& c : cases) {
    std::string out;
    appendJsonValue(out, c.in);
    EXPECT_EQ(out, c.out) << c.in;
  }
}

TEST(JsonText, PrettyIndentsEveryLevel) {
  std::string out;
  appendJsonValue(out, R"({"a":1,"b":["x",{}],"c":{"d":[]}})", 2);
  EXPECT_EQ(out,
            "{\n"
            "  \"a\": 1,\n"
            "  \"b\": [\n"
            "    \"x\",\n"
            "    {}\n"
            "  ],\n"
            "  \"c\": {\n"
            "    \"d\": []\n"
            "  }\n"
            "}");
}

TEST(JsonText, StringEscapingLeavesSlashAndUnicode) {
  std::string out;
  appendJsonString(out, "a/b \"q\" \\ \n\r\t\b\f \x01 \xc3\xa9");
  EXPECT_EQ(out, "\"a/b \\\"q\\\" \\\\ \\n\\r\\t\\b\\f \\u0001 \xc3\xa9\"");
}

TEST(JsonText, FindMemberTakesTheLastTopLevelOccurrence) {
  std::string_view object = R"({"x":{"id":9},"id":[1, {"id":2}],"i\u0064":"last","y":0})";
  EXPECT_EQ(findMember(object, "id"), R"("last")");
  EXPECT_EQ(findMember(object, "x"), R"({"id":9})");
  EXPECT_EQ(findMember(object, "y"), "0");
  EXPECT_FALSE(findMember(object, "z"));
  EXPECT_FALSE(findMember("[1]", "id"));
  EXPECT_EQ(findMember(R"({"id":null})", "id"), "null");
}

// Mending changes exactly the bytes that are not UTF-8 and the lone surrogates' escapes inside
// strings, in place, and the mended text is what a validating parser takes.
TEST(JsonText, MendingReplacesOnlyWhatIsNotUnicodeText) {
  struct Mend {
    std::string in;
    std::string out;
    bool bytes;
    bool surrogates;
  };
  const Mend cases[] = {
      {R"({"a":"caf\u00e9 \ud83d\ude00 \/"})", R"({"a":"caf\u00e9 \ud83d\ude00 \/"})", false,
       false},
      {"\"caf\xc3\xa9 \xf0\x9f\x98\x80 \xef\xbf\xbf \xf4\x8f\xbf\xbf\"",
       "\"caf\xc3\xa9 \xf0\x9f\x98\x80 \xef\xbf\xbf \xf4\x8f\xbf\xbf\"", false, false},
      // Stray continuations, overlong forms, surrogates, past U+10FFFF, bytes never used, cut
      // short: each byte of them.
      {"\"\x80 \xc0\xaf \xe0\x80\xaf \xed\xa0\x80 \xf4\x90\x80\x80 \xff \xe2\x82\"",
       "\"? ?? ??? ??? ???? ? ??\"", true, false},
      {R"(["\ud800","\uDBFF\u0041","\udc00\ud800","\ud83d\ud83d\ude00","a\udfff"])",
       R"(["\ufffd","\ufffd\u0041","\ufffd\ufffd","\ufffd\ud83d\ude00","a\ufffd"])", false, true},
      // Escapes are read inside strings only, and whole: "\\ud800" is a backslash and text.
      {R"(["\\ud800", "\"\ud800", \ud800, "\ud80", "\ud800)",
       R"(["\\ud800", "\"\ufffd", \ud800, "\ud80", "\ufffd)", false, true},
      {"{\"\xff\":\"\\udc00\"}", "{\"?\":\"\\ufffd\"}", true, true},
  };
  simdjson::dom::parser parser;
  for (const auto& c : cases) {
    std::string text = c.in;
    Mended mended = mendText(text.data(), text.size());
    EXPECT_EQ(text, c.out) << c.in;
    EXPECT_EQ(mended.bytes, c.bytes) << c.in;
    EXPECT_EQ(mended.surrogates, c.surrogates) << c.in;
  }
  for (const auto& c : {cases[2], cases[3], cases[5]}) {
    std::string text = c.in;
    EXPECT_NE(parser.parse(simdjson::padded_string(text)).error(), simdjson::SUCCESS) << c.in;
    mendText(text.data(), text.size());
    EXPECT_EQ(parser.parse(simdjson::padded_string(text)).error(), simdjson::SUCCESS) << c.in;
  }
}

}  // namespace
}  // namespace pellomar::mcp
