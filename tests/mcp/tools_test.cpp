#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "common/files.h"
#include "mcp/inbox_tools.h"
#include "support/stand_ins.h"
#include "support/temp_folder.h"
#include "tool_helpers.h"

namespace pellomar::mcp {
namespace {

using pellomar::testing::arguments;
using pellomar::testing::ids;
using Ids = std::vector<std::string>;

struct Case {
  const char* arguments;
  Ids expected;
};

class Tools : public ::testing::Test {
 protected:
  void write(const std::string& content) {
    ASSERT_TRUE(replaceFile(folder_ / "inbox.jsonl", content));
  }
  ToolResult call(const std::string& name, const std::string& args = "{}") {
    return tools_.call(name, arguments(args));
  }

  pellomar::testing::TempFolder folder_;
  InboxTools tools_{folder_.path()};
};

// Oldest first, as the app appends them; lines that are not objects sit among them.
const char* timedInbox = R"({"id":"a","ts":"2025-06-18T09:30:00.000Z","importance":1})"
                         "\n"
                         R"({"id":"b","ts":"2025-06-18T09:30:00.500Z","importance":2})"
                         "\n"
                         "\n"
                         R"({"id":"c","ts":"2025-06-18T09:30:00Z","importance":3})"
                         "\n"
                         R"([{"id":"array","ts":"2025-06-18T10:00:00.000Z","importance":3}])"
                         "\n"
                         R"({"id":"d","importance":3})"
                         "\n"
                         R"({"id":"e","ts":"2025-06-19T08:00:00.000Z"})"
                         "\n"
                         R"(null)"
                         "\n"
                         R"({"id":"f","ts":"2025-06-19T10:00:00.000Z","importance":"3"})"
                         "\r\n"
                         R"({"id":"g","ts":"2025-06-20T00:00:00.000+02:00","importance":5})"
                         "\n"
                         R"({"id":"h","ts":"2025-06-17T12:00:00.000Z","importance":2.0})"
                         "\n"
                         R"({"id":"cut","ts":"2025-06-21T00:00:00.000Z","importance":3)";

TEST_F(Tools, GetInboxFiltersByImportanceAndTimeNewestFirst) {
  write(timedInbox);
  const Case cases[] = {
      {"{}", {"g", "c", "b", "a"}},
      // A ts equal to since is not after it; a fraction sorts before "Z".
      {R"({"since":"2025-06-18T09:30:00.000Z"})", {"g", "c", "b"}},
      {R"({"since":"2025-06-18T09:30:00Z"})", {"g"}},
      {R"({"since":"2025-06-18"})", {"g", "c", "b", "a"}},
      {R"({"since":"2025-06-20T00:00:00.000+01:00"})", {"g"}},
      {R"({"since":5})", {"g", "c", "b", "a"}},
      // Packets without an integer importance join at 0 or below; a packet without ts never.
      {R"({"min_importance":0})", {"h", "g", "f", "e", "c", "b", "a"}},
      {R"({"min_importance":-4})", {"h", "g", "f", "e", "c", "b", "a"}},
      {R"({"min_importance":3})", {"g", "c"}},
      {R"({"min_importance":5})", {"g"}},
      {R"({"min_importance":6})", {}},
      {R"({"min_importance":"3"})", {"g", "c", "b", "a"}},
      {R"({"limit":2})", {"g", "c"}},
      {R"({"limit":0})", {}},
      {R"({"limit":-1})", {}},
      {R"({"limit":1.0})", {"g", "c", "b", "a"}},
      {R"({"limit":2,"limit":3})", {"g", "c", "b"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ids(call("get_inbox", c.arguments)), c.expected) << c.arguments;
}

TEST_F(Tools, SearchLooksOnlyAtSummaryPhraseAndFacts) {
  write(
      R"({"id":"joint","summary":"Call the Bakery","raw_clean":"about bread"})"
      "\n"
      R"({"id":"unicode","summary":"ÉCOLE Straße","facts":["İstanbul trip","ΟΔΟΣ"]})"
      "\n"
      R"({"id":"mixed","summary":"x","facts":["alpha",3]})"
      "\n"
      R"({"id":"elsewhere","category":"bakery","channel":"bakery","ts":"bakery","promises":[{"text":"bakery","when":"bakery"}]})"
      "\n"
      R"({"id":"wrong types","summary":7,"raw_clean":["bakery"],"facts":"bakery"})"
      "\n"
      R"({"id":"facts only","facts":["bread","butter"]})"
      "\n");
  const Case cases[] = {
      {R"({"query":"BAKERY"})", {"joint"}},
      {R"({"query":"bakery about"})", {"joint"}},
      {R"({"query":"bread butter"})", {"facts only"}},
      {R"({"query":"bread"})", {"facts only", "joint"}},
      {R"({"query":"bread","limit":1})", {"facts only"}},
      {R"({"query":"école straße"})", {"unicode"}},
      // Full lowercase in the root locale: İ becomes i + combining dot, final Σ becomes ς.
      {R"({"query":"İSTANBUL"})", {"unicode"}},
      {"{\"query\":\"i\u0307stanbul trip \u03bf\u03b4\u03bf\u03c2\"}", {"unicode"}},
      {R"({"query":"istanbul"})", {}},
      {R"({"query":"οδος"})", {"unicode"}},
      {R"({"query":"οδοσ"})", {}},
      {R"({"query":"raw_clean"})", {}},
      {R"({"query":"\"summary\""})", {}},
      {R"({"query":"alpha"})", {}},
      {R"({"query":""})", {}},
      {"{}", {}},
      {R"({"query":5})", {}},
      {R"({"query":"a","limit":0})", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ids(call("search_inbox", c.arguments)), c.expected) << c.arguments;
}

TEST_F(Tools, DefaultLimitsKeepTheNewestFiftyAndTwenty) {
  std::string inbox;
  for (int k = 0; k < 60; ++k)
    inbox += R"({"id":")" + std::to_string(k) +
             R"(","ts":"2025-06-18T09:30:00.000Z","importance":1,"summary":"match"})"
             "\n";
  write(inbox);
  auto newest = [](int count) {
    Ids out;
    for (int k = 59; k > 59 - count; --k) out.push_back(std::to_string(k));
    return out;
  };
  EXPECT_EQ(ids(call("get_inbox")), newest(50));
  EXPECT_EQ(ids(call("search_inbox", R"({"query":"MATCH"})")), newest(20));
  EXPECT_EQ(ids(call("get_inbox", R"({"limit":1000})")), newest(60));
}

TEST_F(Tools, PacketsComeOutWholeAndAsStored) {
  write(R"({"id":"p","n":1.50,"nested":{"list":[1,{"x":null}],"e":[]},"summary":"a\/b \u00e9"})"
        "\n");
  EXPECT_EQ(call("get_inbox", R"({"min_importance":0,"since":"","limit":1})").text, "[]");
  ToolResult result = call("search_inbox", R"({"query":"A/B É"})");
  EXPECT_EQ(result.text,
            "[\n"
            "  {\n"
            "    \"id\": \"p\",\n"
            "    \"n\": 1.50,\n"
            "    \"nested\": {\n"
            "      \"list\": [\n"
            "        1,\n"
            "        {\n"
            "          \"x\": null\n"
            "        }\n"
            "      ],\n"
            "      \"e\": []\n"
            "    },\n"
            "    \"summary\": \"a/b \u00e9\"\n"
            "  }\n"
            "]");
}

TEST_F(Tools, UnknownToolNamesTheTool) {
  write(timedInbox);
  for (std::string name : {"fetch", "", "Get_inbox"}) {
    ToolResult result = call(name);
    EXPECT_TRUE(result.isError);
    EXPECT_EQ(result.text, "unknown tool " + name);
  }
}

TEST_F(Tools, UnreadableInboxesAreEmpty) {
  const std::string good =
      R"({"id":"a","ts":"2025-06-18T09:30:00.000Z","importance":1,"summary":"é"})"
      "\n";
  EXPECT_EQ(call("get_inbox").text, "[]");  // no file at all
  write(good + "{\"id\":\"bad\",\"summary\":\"\xff\"}\n");
  EXPECT_EQ(call("get_inbox").text, "[]");  // not UTF-8 somewhere
  write(good + "{\"id\":\"b\",\"summary\":\"\xc3");
  EXPECT_EQ(ids(call("get_inbox")), Ids{"a"});  // a character cut short by a writer
  write(good + "{\"id\":\"b\",\"summary\":\"\xc3\n");
  EXPECT_EQ(call("get_inbox").text, "[]");  // the same byte inside the file is not UTF-8
}

TEST_F(Tools, InboxListsEveryObjectLineInFileOrder) {
  write(timedInbox);
  auto packets = tools_.inbox();
  ASSERT_EQ(packets.size(), 8u);
  EXPECT_EQ(packets.front(), R"({"id":"a","ts":"2025-06-18T09:30:00.000Z","importance":1})");
  EXPECT_EQ(packets.back(), R"({"id":"h","ts":"2025-06-17T12:00:00.000Z","importance":2.0})");
}

// Another process appends the way the app does while we read: every answer holds whole
// packets, and always the newest ones in order with none missing.
TEST_F(Tools, ReaderSeesWholeLinesWhileAnotherProcessAppends) {
  constexpr int count = 3000;
  std::string padding(3000, 'x');  // lines that straddle pages
  pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    for (int k = 0; k < count; ++k) {
      std::string line = R"({"id":")" + std::to_string(k) +
                         R"(","ts":"2025-06-18T09:30:00.000Z","importance":1,"summary":")" +
                         padding + "\"}\n";
      appendToFile(folder_ / "inbox.jsonl", line);
    }
    ::_exit(0);
  }
  int reads = 0;
  int status = 0;
  while (::waitpid(writer, &status, WNOHANG) == 0 || reads < 5) {
    Ids got = ids(call("get_inbox", R"({"limit":100000})"));
    for (size_t k = 0; k < got.size(); ++k)
      ASSERT_EQ(got[k], std::to_string(got.size() - 1 - k)) << "read " << reads;
    ++reads;
  }
  EXPECT_EQ(ids(call("get_inbox", R"({"limit":100000})")).size(), size_t{count});
}

// inbox.jsonl is read only as a regular file, never through a link: whatever stands in its
// place is an empty inbox, and the server is never left waiting on it.
TEST_F(Tools, WhatStandsInPlaceOfTheInboxIsAnEmptyInbox) {
  auto elsewhere = folder_ / "elsewhere.jsonl";
  ASSERT_TRUE(replaceFile(elsewhere, timedInbox));
  for (const auto& standIn : pellomar::testing::standIns()) {
    std::filesystem::remove(folder_ / "inbox.jsonl");
    ASSERT_TRUE(standIn.place(folder_ / "inbox.jsonl", elsewhere)) << standIn.name;
    EXPECT_EQ(call("get_inbox").text, "[]") << standIn.name;
    EXPECT_TRUE(tools_.inbox().empty()) << standIn.name;
  }
}

// Past the limit only the tail that fits is read, from a line boundary: the tools read the
// newest packets first, so those stay, each whole.
TEST_F(Tools, InboxPastItsLimitKeepsTheNewestWholeLines) {
  const std::string a = R"({"id":"a"})"
                        "\n",
                    b = R"({"id":"b","summary":"bb"})"
                        "\n",
                    c = R"({"id":"c","summary":"c"})"
                        "\n";
  write(a + b + c);
  struct Case {
    size_t limit;
    std::string kept;
  };
  const Case cases[] = {
      {a.size() + b.size() + c.size(), a + b + c},
      {a.size() + b.size() + c.size() - 1, b + c},  // the oldest line is cut: it goes whole
      {b.size() + c.size(), b + c},                 // the limit falls on a line boundary
      {b.size() + c.size() - 1, c},
      {c.size() - 1, ""},  // not even the newest line fits
  };
  for (const auto& c : cases)
    EXPECT_EQ(InboxText::read(folder_ / "inbox.jsonl", c.limit).bytes(), c.kept) << c.limit;
}

}  // namespace
}  // namespace pellomar::mcp
