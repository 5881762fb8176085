/*
 * Adds packets to an inbox in a temporary folder, removes or searches them, and compares the
 * resulting JSON lines and Markdown files byte for byte. The fixture builds both written forms of
 * a packet from one summary, so an expected file is just a sequence of those pieces. Where a test
 * needs file contents that adding would not give, it writes the JSON lines file directly and lets
 * the inbox work from that.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "common/files.h"
#include "common/locked_append.h"
#include "inbox/inbox.h"
#include "inbox/inbox_markdown.h"
#include "support/temp_folder.h"

namespace pellomar {
namespace {

using nlohmann::json;

class InboxRewriteTest : public ::testing::Test {
 protected:
  // The expected headings depend on this zone: 09:30 UTC in June is 11:30 in Berlin. It is set
  // after inbox_ is constructed but before a test adds anything.
  void SetUp() override { setenv("TZ", "Europe/Berlin", 1); }
  // The marker keeps a missing file apart from an empty one, which reads as "".
  std::string read(const std::filesystem::path& file) { return readFile(file).value_or("<none>"); }
  static json packet(const std::string& id, const std::string& summary) {
    // The JSON library sorts object keys, so this dumps as id, summary, ts whatever order they are
    // given in here.
    return {{"id", id}, {"ts", "2025-06-18T09:30:00.000Z"}, {"summary", summary}};
  }
  static std::string block(const std::string& summary) {
    return "## 18.06.25, 11:30 \u2014 note, importance 1\n\n" + summary + "\n\n\n";
  }

  // Declared before inbox_, which takes its path, so the folder exists first and is destroyed
  // last.
  pellomar::testing::TempFolder folder_;
  Inbox inbox_{folder_.path(), "de_DE"};
};

TEST_F(InboxRewriteTest, RemovesEveryPacketWithTheIdFromBothFilesKeepingTheRestExactly) {
  inbox_.add(packet("a", "first"));
  inbox_.add(packet("b", "second"));
  // A second packet with the same id: one removal has to take both.
  inbox_.add(json{{"id", "a"}, {"summary", "again"}, {"ts", "2025-06-18T09:30:00.000Z"}});
  inbox_.add(packet("c", "third/é"));
  auto removal = inbox_.remove("a");
  EXPECT_TRUE(removal.removed);
  EXPECT_FALSE(removal.failure);
  EXPECT_EQ(read(inbox_.jsonl()),
            packet("b", "second").dump() + "\n" +
                R"({"id":"c","summary":"third/é","ts":"2025-06-18T09:30:00.000Z"})"
                "\n");
  EXPECT_EQ(read(inbox_.markdown()), std::string(inboxHeader) + block("second") + block("third/é"));
  // The next packet follows the rewritten files, as a first one would.
  inbox_.add(packet("d", "fourth"));
  EXPECT_EQ(read(inbox_.markdown()),
            std::string(inboxHeader) + block("second") + block("third/é") + block("fourth"));
}

TEST_F(InboxRewriteTest, NothingChangesWhenNoPacketHasTheId) {
  inbox_.add(packet("a", "first"));
  std::string jsonl = read(inbox_.jsonl()), md = read(inbox_.markdown());
  // Ids match exactly: neither letter case nor a trailing space is forgiven, and finding nothing
  // is no failure.
  for (std::string_view id : {"", "b", "A", "a "}) {
    auto removal = inbox_.remove(id);
    EXPECT_FALSE(removal.removed) << id;
    EXPECT_FALSE(removal.failure) << id;
  }
  EXPECT_EQ(read(inbox_.jsonl()), jsonl);
  EXPECT_EQ(read(inbox_.markdown()), md);
  // No inbox at all: nothing to delete, and nothing is made.
  Inbox empty(folder_ / "none", "de_DE");
  std::filesystem::create_directory(folder_ / "none");
  EXPECT_FALSE(empty.remove("a").removed);
  EXPECT_FALSE(std::filesystem::exists(empty.jsonl()));
  EXPECT_FALSE(std::filesystem::exists(empty.markdown()));
}

TEST_F(InboxRewriteTest, LinesThatAreNoPacketStayInInboxJsonl) {
  // The last line is cut off and has no newline; it must come back without one.
  ASSERT_TRUE(replaceFile(inbox_.jsonl(), "not json\n" + packet("a", "first").dump() + "\n[1]\n" +
                                              packet("b", "second").dump() + "\n{\"id\":\"torn"));
  EXPECT_TRUE(inbox_.remove("a").removed);
  EXPECT_EQ(read(inbox_.jsonl()),
            "not json\n[1]\n" + packet("b", "second").dump() + "\n{\"id\":\"torn");
  // "second" was never added through the inbox, so its block can only have been made from the JSON
  // line.
  EXPECT_EQ(read(inbox_.markdown()), std::string(inboxHeader) + block("second"));
}

TEST_F(InboxRewriteTest, TheLastPacketGoneLeavesTheHeaderAlone) {
  inbox_.add(packet("a", "only"));
  EXPECT_TRUE(inbox_.remove("a").removed);
  EXPECT_EQ(read(inbox_.jsonl()), "");
  EXPECT_EQ(read(inbox_.markdown()), std::string(inboxHeader));
}

// A packet added while a rewrite holds the lock lands in the new file, not the replaced one.
TEST_F(InboxRewriteTest, AnAddWaitingForTheLockFindsTheReplacedFile) {
  inbox_.add(packet("a", "first"));
  std::thread adder;
  {
    LockedAppend held(inbox_.jsonl(), 0600, false);
    adder = std::thread([this] { inbox_.add(packet("b", "second")); });
    // If the adder is slower than this, the result is the same, but the wait for the lock goes
    // untested.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // let it wait for the lock
    ASSERT_TRUE(replaceFile(inbox_.jsonl(), packet("a", "first").dump() + "\n"));
  }
  // The lock has to be released by the end of the block above, or this join would never return.
  adder.join();
  EXPECT_EQ(read(inbox_.jsonl()),
            packet("a", "first").dump() + "\n" + packet("b", "second").dump() + "\n");
}

TEST_F(InboxRewriteTest, SearchFindsTextInAnyPartLetterCaseAsideNewestFirst) {
  inbox_.add(packet("1", "Call Anna"));
  inbox_.add(json{{"id", "2"}, {"summary", "x"}, {"facts", {"anna waits"}}});
  // The text sits in an object inside an array, so the search has to descend through both.
  inbox_.add(json{{"id", "3"}, {"summary", "y"}, {"promises", {{{"text", "ring ANNA"}}}}});
  inbox_.add(json{{"id", "4"}, {"summary", "nothing"}, {"raw_clean", "bob"}});
  inbox_.add(json{{"id", "5"}, {"summary", "z"}, {"raw_clean", "Anna's keys"}});
  auto ids = [](const std::vector<json>& found) {
    std::vector<std::string> out;
    for (const json& p : found) out.push_back(p["id"]);
    return out;
  };
  // The limit cuts after the newest-first ordering: "ANNA" matches 5, 3, 2 and 1, and a limit of 2
  // keeps 5 and 3.
  struct Case {
    std::string query;
    size_t limit;
    std::vector<std::string> ids;
  } cases[] = {{"anna", 10, {"5", "3", "2", "1"}},
               {"ANNA", 2, {"5", "3"}},
               {"bob", 10, {"4"}},
               {"id", 10, {}},  // keys are not text
               {"", 10, {}},
               {"anna", 0, {}}};
  for (const Case& c : cases) EXPECT_EQ(ids(inbox_.search(c.query, c.limit)), c.ids) << c.query;
}

}  // namespace
}  // namespace pellomar
