/*
 * Checks Inbox through the bytes it leaves on disk: packets go in as JSON, and the tests compare a
 * file with one JSON record per line and a Markdown file with one block per packet. The fixture
 * gives each test a fresh temporary folder and an Inbox on it, so tests share no files. Most cases
 * either add packets and read both files back, or first plant damaged, foreign or linked files and
 * then add, clear or repair. The fixed timestamps carry milliseconds, since a heading otherwise
 * takes the current time and could not be compared literally.
 */
#include "inbox/inbox.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>

#include "common/files.h"
#include "inbox/inbox_markdown.h"
#include "inbox/short_date_time.h"
#include "support/files_under_limit.h"
#include "support/stand_ins.h"
#include "support/temp_folder.h"

namespace pellomar {
namespace {

using nlohmann::json;

class InboxTest : public ::testing::Test {
 protected:
  // Expected headings are in Berlin time: 09:30 UTC on 18 June must appear as 11:30. The fixture's
  // inbox_ is already constructed when this runs.
  void SetUp() override { setenv("TZ", "Europe/Berlin", 1); }
  std::string read(const std::filesystem::path& file) { return readFile(file).value_or("<none>"); }
  // Keeps just the permission bits. A failed stat gives -1, which no masked mode can equal.
  int mode(const std::filesystem::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
  }
  // Counts direct entries of whatever kind; the empty braces become the end iterator. Tests use it
  // to notice stray files as well as absent ones.
  size_t files() { return std::distance(std::filesystem::directory_iterator(folder_.path()), {}); }

  // Must stay declared before inbox_, whose initializer uses its path: members are constructed in
  // declaration order.
  pellomar::testing::TempFolder folder_;
  Inbox inbox_{folder_.path(), "de_DE"};
};

// Mixes what could be altered on the way to disk: a slash, accented text, nested values of several
// types, and keys that have no place in the Markdown.
const char* example =
    R"({"id":"x/1","ts":"2025-06-18T09:30:00.000Z","category":"promise","importance":3,
  "summary":"Promised [person 1] the report.","raw_clean":"Café — à/b",
  "promises":[{"text":"send the report","when":"Friday"}],
  "facts":["[person 1] waits for the report"],"channel":"zdr","extra":{"n":[1,2.5,null,true]}})";

TEST_F(InboxTest, FirstAddWritesBothFilesExactly) {
  EXPECT_EQ(inbox_.jsonl(), folder_ / "inbox.jsonl");
  EXPECT_EQ(inbox_.markdown(), folder_ / "inbox.md");
  EXPECT_EQ(files(), 0u);  // the constructor touches nothing
  json packet = json::parse(example);
  inbox_.add(packet);

  std::string line = read(inbox_.jsonl());
  ASSERT_EQ(line.back(), '\n');
  // The first line feed is also the last byte, so the record takes one line although the source
  // text above spans several.
  EXPECT_EQ(line.find('\n'), line.size() - 1);
  EXPECT_EQ(json::parse(line), packet);                       // nothing added, dropped or changed
  EXPECT_NE(line.find("\"x/1\""), std::string::npos);         // no escaped slash
  EXPECT_NE(line.find("\"Café — à/b\""), std::string::npos);  // raw UTF-8
  // Shows the compact form without a space after colons. This works because no string inside the
  // example contains a colon followed by a space.
  EXPECT_EQ(line.find(": "), std::string::npos);

  // The block uses a part of the packet: raw_clean and extra show up in the JSON line alone.
  EXPECT_EQ(read(inbox_.markdown()),
            std::string(inboxHeader) +
                "## 18.06.25, 11:30 \u2014 promise, importance 3, via ZDR\n\n"
                "Promised [person 1] the report.\n\n"
                "- promise: send the report (Friday)\n"
                "- fact: [person 1] waits for the report\n\n");
  EXPECT_EQ(mode(inbox_.jsonl()), 0600);
  EXPECT_EQ(mode(inbox_.markdown()), 0600);
  EXPECT_EQ(files(), 2u);
}

TEST_F(InboxTest, AppendsInOrderWithoutDuplicateChecks) {
  json packet = {{"summary", "same"}, {"ts", "2025-06-18T09:30:00.000Z"}};
  inbox_.add(packet);
  inbox_.add(packet);
  // An importance given as a string counts as absent, so the heading falls back to 1, while the
  // JSON line keeps the string. Without a summary its line stays empty, which gives the five line
  // feeds expected below.
  inbox_.add(json::parse(R"({"importance":"3","ts":"2025-06-18T09:30:00.000Z"})"));
  std::string block = "## 18.06.25, 11:30 \u2014 note, importance 1\n\nsame\n\n\n";
  EXPECT_EQ(read(inbox_.markdown()), std::string(inboxHeader) + block + block +
                                         "## 18.06.25, 11:30 \u2014 note, importance 1\n\n\n\n\n");
  std::string line = packet.dump() + "\n";
  EXPECT_EQ(read(inbox_.jsonl()), line + line +
                                      R"({"importance":"3","ts":"2025-06-18T09:30:00.000Z"})"
                                      "\n");
}

TEST_F(InboxTest, HeadingUsesTheTimeOfTheAddWithoutAFractionalTs) {
  for (json packet : {json::object(), json{{"ts", "2025-06-18T09:30:00Z"}}}) {
    inbox_.clear();
    // The minute may turn while the packet is added, so the heading may match the time before or
    // after.
    auto before =
        std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    inbox_.add(packet);
    auto after =
        std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    std::string md = read(inbox_.markdown()).substr(inboxHeader.size());
    // Cuts the date out between the leading "## " and the dash. For "## 18.06.25, 11:30" the
    // dash's space is at index 18, so 18 - 3 = 15 characters are taken.
    std::string date = md.substr(3, md.find(" \u2014 ") - 3);
    EXPECT_TRUE(date == shortDateTime(before, "de_DE", "Europe/Berlin") ||
                date == shortDateTime(after, "de_DE", "Europe/Berlin"))
        << date;
    EXPECT_EQ(read(inbox_.jsonl()), packet.dump() + "\n");  // no ts is made up
  }
}

TEST_F(InboxTest, APacketThatCannotBeStoredSaysWhereAndWhy) {
  Inbox nowhere(folder_ / "missing", "de_DE");
  auto failure = nowhere.add(json{{"summary", "a"}});
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->text, "a packet was not stored in " +
                               (folder_ / "missing" / "inbox.jsonl").string() +
                               ": No such file or directory");
  EXPECT_FALSE(inbox_.add(json{{"summary", "a"}}));
}

TEST_F(InboxTest, PacketsWithoutAJsonFormWriteNothing) {
  EXPECT_TRUE(inbox_.add(json{{"summary", "\xff not UTF-8"}}));
  // The JSON library would write null for a number that is not finite, without an error, so Inbox
  // has to refuse it itself. The next packet hides one inside an array.
  EXPECT_TRUE(inbox_.add(json{{"n", std::nan("")}}));
  EXPECT_TRUE(inbox_.add(json{{"list", {1, INFINITY}}}));
  EXPECT_EQ(files(), 0u);
}

// The page's text with half a surrogate pair arrives as ED A0..BF xx: the packet is kept, with
// U+FFFD for the half, in both files.
TEST_F(InboxTest, HalfASurrogatePairIsReplacedNotRefused) {
  struct SurrogateCase {
    json packet;
    std::string line;
  };
  // Three bytes become one U+FFFD, not three. The second case covers list elements and object
  // keys.
  const SurrogateCase cases[] = {
      {{{"summary", "cut \xED\xA0\xBD"}, {"ts", "2025-06-18T09:32:00.000Z"}},
       R"({"summary":"cut \uFFFD","ts":"2025-06-18T09:32:00.000Z"})"},
      {{{"facts", {"\xED\xB8\x80 low", "fine"}}, {"k\xED\xA0\x80", 1}},
       R"({"facts":["\uFFFD low","fine"],"k\uFFFD":1})"},
  };
  for (const auto& c : cases) {
    inbox_.clear();
    EXPECT_FALSE(inbox_.add(c.packet)) << c.line;
    EXPECT_EQ(read(inbox_.jsonl()), json::parse(c.line).dump() + "\n");
  }
  // The files still hold the last case, the one with facts, because clear runs before each add.
  EXPECT_NE(read(inbox_.markdown()).find("- fact: \uFFFD low\n"), std::string::npos);
}

TEST_F(InboxTest, ClearRemovesBothFilesAndTheNextAddStartsAfresh) {
  // A neighbour in the same folder that clear has to spare; it is the one file counted below.
  ASSERT_TRUE(replaceFile(folder_ / "agents.json", R"({"a":"2025-06-18T09:30:00Z"})"));
  inbox_.add(json::parse(example));
  inbox_.add(json::parse(example));
  inbox_.clear();
  EXPECT_EQ(files(), 1u);
  inbox_.clear();  // nothing left to delete: still quiet
  inbox_.add(json{{"summary", "new"}});
  std::string lines = read(inbox_.jsonl());
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1);
  EXPECT_TRUE(read(inbox_.markdown()).starts_with(std::string(inboxHeader) + "## "));
  EXPECT_EQ(read(folder_ / "agents.json"), R"({"a":"2025-06-18T09:30:00Z"})");
}

TEST_F(InboxTest, MarkdownIsNeverRebuiltOrRepaired) {
  inbox_.add(json{{"summary", "one"}});
  std::filesystem::remove(inbox_.markdown());
  // The JSON file still holds "one", yet adding writes just the new block under a new header.
  inbox_.add(json{{"summary", "two"}});
  std::string md = read(inbox_.markdown());
  EXPECT_EQ(md.find("one"), std::string::npos);
  EXPECT_TRUE(md.starts_with(inboxHeader));
  ASSERT_TRUE(replaceFile(inbox_.markdown(), "whatever"));
  inbox_.add(json{{"summary", "three"}});
  // The old text gets its line feed but no header, since the file was not empty.
  EXPECT_TRUE(read(inbox_.markdown()).starts_with("whatever\n## "));
}

// A crashed writer or an edit by hand can leave a file without its last line feed: the next
// packet still starts on a line of its own, and the torn line swallows nothing.
TEST_F(InboxTest, EveryAppendStartsOnAFreshLine) {
  json packet{{"summary", "next"}, {"ts", "2025-06-18T09:32:00.000Z"}};
  std::string block = "## 18.06.25, 11:32 \u2014 note, importance 1\n\nnext\n\n\n";
  struct FreshLineCase {
    const char* before;  // in both files
    std::string jsonl, markdown;
  };
  // One line feed is inserted when the last byte is not one already; existing blank lines are
  // neither added to nor trimmed.
  const FreshLineCase cases[] = {
      {R"({"id":"torn","summ)",
       R"({"id":"torn","summ)"
       "\n" +
           packet.dump() + "\n",
       R"({"id":"torn","summ)"
       "\n" +
           block},
      {"{}\n", "{}\n" + packet.dump() + "\n", "{}\n" + block},
      {"x\n\n", "x\n\n" + packet.dump() + "\n", "x\n\n" + block},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(replaceFile(inbox_.jsonl(), c.before));
    ASSERT_TRUE(replaceFile(inbox_.markdown(), c.before));
    EXPECT_FALSE(inbox_.add(packet));
    EXPECT_EQ(read(inbox_.jsonl()), c.jsonl) << c.before;
    EXPECT_EQ(read(inbox_.markdown()), c.markdown) << c.before;
  }
}

// A full disk stops both appends part way: a torn record left behind would swallow the next.
TEST_F(InboxTest, PacketThatCannotBeWrittenWholeLeavesBothFilesAsTheyWere) {
  json first{{"summary", "first"}, {"ts", "2025-06-18T09:30:00.000Z"}};
  // Far larger than the 100 bytes left beyond the longer file, so it cannot fit in either.
  json big{{"summary", std::string(6000, 'x')}, {"ts", "2025-06-18T09:31:00.000Z"}};
  json next{{"summary", "next"}, {"ts", "2025-06-18T09:32:00.000Z"}};
  inbox_.add(first);
  std::string jsonl = read(inbox_.jsonl()), md = read(inbox_.markdown());
  // Room for part of the big packet's line and of its block in either file.
  size_t limit = std::max(jsonl.size(), md.size()) + 100;
  pellomar::testing::underFileSizeLimit(limit, [&] {
    inbox_.add(big);
    return true;
  });
  EXPECT_EQ(read(inbox_.jsonl()), jsonl);
  EXPECT_EQ(read(inbox_.markdown()), md);
  // Adding after the failure shows that the cut back files join straight on to the next record.
  inbox_.add(next);
  EXPECT_EQ(read(inbox_.jsonl()), jsonl + next.dump() + "\n");
  EXPECT_EQ(read(inbox_.markdown()),
            md + "## 18.06.25, 11:32 \u2014 note, importance 1\n\nnext\n\n\n");
}

// The first packet failed before the header was written: the next one still starts with it.
TEST_F(InboxTest, HeaderComesFirstEvenAfterAFailedFirstPacket) {
  json packet{{"summary", "next"}, {"ts", "2025-06-18T09:32:00.000Z"}};
  // Ten bytes hold neither the JSON line nor the block.
  pellomar::testing::underFileSizeLimit(10, [&] {
    inbox_.add(packet);
    return true;
  });
  inbox_.add(packet);
  EXPECT_EQ(read(inbox_.jsonl()), packet.dump() + "\n");
  EXPECT_EQ(
      read(inbox_.markdown()),
      std::string(inboxHeader) + "## 18.06.25, 11:32 \u2014 note, importance 1\n\nnext\n\n\n");
}

// A crash between or inside the two appends: at the next start inbox.md has a block for every
// line of inbox.jsonl again, and nothing else is touched.
TEST_F(InboxTest, RepairBringsTheMarkdownInStep) {
  json a{{"summary", "a"}, {"ts", "2025-06-18T09:30:00.000Z"}};
  json b{{"summary", "b"}, {"facts", {"f"}}, {"ts", "2025-06-18T09:31:00.000Z"}};
  std::string blockA = "## 18.06.25, 11:30 \u2014 note, importance 1\n\na\n\n\n";
  std::string blockB = "## 18.06.25, 11:31 \u2014 note, importance 1\n\nb\n\n- fact: f\n\n";
  std::string header(inboxHeader), both = a.dump() + "\n" + b.dump() + "\n";
  struct RepairCase {
    std::string jsonl, markdown, repaired;
  };
  // Blocks may be absent or cut anywhere, even in the header. substr(0, 30) leaves "## 18.06.25,
  // 11:31 — note, i", as the dash takes three bytes. A torn last JSON line earns no block.
  const RepairCase cases[] = {
      {both, header + blockA, header + blockA + blockB},
      {both, header + blockA + blockB.substr(0, 30), header + blockA + blockB},
      {both, header + blockA + blockB.substr(0, blockB.size() - 1), header + blockA + blockB},
      {both, header.substr(0, 10), header + blockA + blockB},
      {both, "", header + blockA + blockB},
      {both, header + blockA + blockB, header + blockA + blockB},
      {both + "{\"torn", header + blockA + blockB, header + blockA + blockB},
      {both, "mine\n", "mine\n"},  // edited by hand: left alone
      {both, header + "my note\n", header + "my note\n"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(replaceFile(inbox_.jsonl(), c.jsonl));
    ASSERT_TRUE(replaceFile(inbox_.markdown(), c.markdown));
    inbox_.repair();
    EXPECT_EQ(read(inbox_.markdown()), c.repaired) << c.markdown;
    // Repair works in one direction: even the torn JSON line stays as it was.
    EXPECT_EQ(read(inbox_.jsonl()), c.jsonl);
  }
  inbox_.clear();
  inbox_.repair();
  EXPECT_EQ(files(), 0u);
}

// inbox.md that takes no block: the packet's line is taken back, so the files still agree.
TEST_F(InboxTest, APacketIsInBothFilesOrInNeither) {
  inbox_.add(json{{"summary", "one"}});
  std::string jsonl = read(inbox_.jsonl());
  std::filesystem::remove(inbox_.markdown());
  // A directory cannot be opened for writing, not even by root, whom permission bits would not
  // stop.
  std::filesystem::create_directory(inbox_.markdown());
  EXPECT_TRUE(inbox_.add(json{{"summary", "two"}}));
  EXPECT_EQ(read(inbox_.jsonl()), jsonl);
}

TEST_F(InboxTest, MissingFolderMeansNothingIsWritten) {
  Inbox elsewhere(folder_ / "missing", "de_DE");
  elsewhere.add(json{{"summary", "lost"}});
  EXPECT_FALSE(std::filesystem::exists(folder_ / "missing"));
}

// Two processes adding at once (the app and, say, a second instance): every line stays whole.
TEST_F(InboxTest, ConcurrentWritersNeverInterleaveInsideALine) {
  constexpr int perWriter = 300;
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = ::fork();
    ASSERT_GE(writers[w], 0);
    // The child ends with _exit, so it runs neither the rest of the test nor the fixture's
    // destructors.
    if (writers[w] == 0) {
      for (int k = 0; k < perWriter; ++k)
        inbox_.add(json{{"id", std::to_string(w) + "-" + std::to_string(k)},
                        {"summary", std::string(6000, w ? 'b' : 'a')}});
      ::_exit(0);
    }
  }
  for (pid_t writer : writers) {
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::string content = read(inbox_.jsonl());
  // The number expected next from each writer; "1-42" must arrive when next[1] is 42.
  std::vector<int> next(2, 0);
  size_t start = 0, lines = 0;
  for (size_t lf; (lf = content.find('\n', start)) != std::string::npos; start = lf + 1, ++lines) {
    // Parsing without exceptions yields a discarded value for a broken line, which then fails the
    // object check.
    json packet = json::parse(content.substr(start, lf - start), nullptr, false);
    ASSERT_TRUE(packet.is_object()) << "line " << lines;
    std::string id = packet["id"];
    int w = id[0] - '0';
    EXPECT_EQ(id, std::to_string(w) + "-" + std::to_string(next[w]++));  // each in its own order
  }
  // Equal only if the content ends in a line feed, so no partial record trails.
  EXPECT_EQ(start, content.size());
  EXPECT_EQ(lines, 2u * perWriter);
}

TEST_F(InboxTest, AgentsMostRecentFirst) {
  struct AgentsCase {
    const char* file;
    std::vector<std::string> expected;
  };
  // Later times come first, and "yesterday" sorts ahead of the dates, as it does when compared as
  // text. An empty name is kept. One value that is not a string, or a file cut short, voids the
  // whole list.
  const AgentsCase cases[] = {
      {R"({"old":"2025-06-18T09:30:00Z","new":"2025-06-19T09:30:00Z"})", {"new", "old"}},
      {R"({"old":"2025-06-18T09:30:00Z","hand":"yesterday","":"2025-06-18T10:00:00Z"})",
       {"hand", "", "old"}},
      {R"({"a":"2025-06-18T09:30:00Z","b":5})", {}},
      {R"({"a":"2025-06-18T09:30:00Z","b":"2025-06)", {}},
      {R"(["a"])", {}},
      {"", {}},
  };
  EXPECT_EQ(inbox_.agents(), std::vector<std::string>{});  // no file
  for (const auto& c : cases) {
    ASSERT_TRUE(replaceFile(folder_ / "agents.json", c.file));
    EXPECT_EQ(inbox_.agents(), c.expected) << c.file;
  }
}

// agents.json is read only as a regular file, never through a link: whatever stands in its
// place means no agents, and the app is never left waiting on it.
TEST_F(InboxTest, NoAgentsFromWhatStandsInPlaceOfTheRecord) {
  auto elsewhere = folder_ / "elsewhere.json";
  // A valid record, so that following a link to it would return "old" and fail the test.
  ASSERT_TRUE(replaceFile(elsewhere, R"({"old":"2025-06-18T09:30:00Z"})"));
  for (const auto& standIn : pellomar::testing::standIns()) {
    std::filesystem::remove(folder_ / "agents.json");
    ASSERT_TRUE(standIn.place(folder_ / "agents.json", elsewhere)) << standIn.name;
    EXPECT_EQ(inbox_.agents(), std::vector<std::string>{}) << standIn.name;
  }
}

// Packets are written in the data folder only: inbox files that are links to files elsewhere
// are left as they are, and so are the files they point at.
TEST_F(InboxTest, PacketsAreNeverWrittenThroughALink) {
  pellomar::testing::TempFolder outside;
  ASSERT_TRUE(replaceFile(outside / "inbox.jsonl", "{}\n"));
  ASSERT_TRUE(replaceFile(outside / "inbox.md", "# mine\n"));
  for (const char* name : {"inbox.jsonl", "inbox.md"})
    ASSERT_EQ(::symlink((outside / name).c_str(), (folder_ / name).c_str()), 0) << name;
  inbox_.add(json{{"summary", "lost"}, {"ts", "2025-06-18T09:32:00.000Z"}});
  EXPECT_EQ(read(outside / "inbox.jsonl"), "{}\n");
  EXPECT_EQ(read(outside / "inbox.md"), "# mine\n");
  // The links must also survive, which rules out replacing them with regular files.
  EXPECT_TRUE(std::filesystem::is_symlink(inbox_.jsonl()));
  EXPECT_TRUE(std::filesystem::is_symlink(inbox_.markdown()));
}

}  // namespace
}  // namespace pellomar
