// The block reader of inbox.jsonl: the same answers as the whole-file reader it replaced, and
// safe when the file changes between its check and the reading of its lines.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <simdjson.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "common/files.h"
#include "mcp/inbox_text.h"
#include "mcp/inbox_tools.h"
#include "reader_cases.h"
#include "support/temp_folder.h"
#include "tool_helpers.h"
#include "whole_file_reader.h"

namespace pellomar::mcp {
namespace {

using pellomar::testing::arguments;

// Small blocks put block boundaries inside lines, characters and CR LF pairs.
const size_t blockSizes[] = {1, 2, 3, 4, 5, 7, 16, 64, InboxText::block};

std::map<std::string, std::vector<std::string>> expectedAnswers() {
  std::map<std::string, std::vector<std::string>> answers;
  simdjson::dom::parser parser;
  simdjson::padded_string json;
  simdjson::dom::object cases;
  EXPECT_EQ(simdjson::padded_string::load(READER_EXPECTED).get(json), simdjson::SUCCESS);
  EXPECT_EQ(parser.parse(json).get_object().get(cases), simdjson::SUCCESS);
  for (auto [name, texts] : cases)
    for (auto text : texts.get_array())
      answers[std::string(name)].emplace_back(std::string_view(text.get_string()));
  return answers;
}

std::vector<std::string> lines(const InboxText& text) {
  std::vector<std::string> out;
  text.forEachLineNewestFirst([&](std::string_view line) {
    out.emplace_back(line);
    return true;
  });
  return out;
}

// The non-empty lines of a text, newest first.
std::vector<std::string> pieces(std::string_view text) {
  std::vector<std::string> out;
  for (size_t start = 0; start < text.size();) {
    size_t lf = std::min(text.find('\n', start), text.size());
    if (lf > start) out.emplace(out.begin(), text.substr(start, lf - start));
    start = lf + 1;
  }
  return out;
}

TEST(Reader, AnswersByteForByteAsTheWholeFileReaderDid) {
  pellomar::testing::TempFolder folder;
  InboxTools tools(folder.path());
  auto expected = expectedAnswers();
  const auto& calls = pellomar::testing::readerCalls();
  for (const auto& c : pellomar::testing::readerCases()) {
    ASSERT_EQ(expected[c.name].size(), calls.size()) << c.name;
    ASSERT_TRUE(replaceFile(tools.inboxPath(), c.inbox));
    for (size_t block : blockSizes) {
      InboxText fromFile = InboxText::read(tools.inboxPath(), c.limit, block);
      InboxText fromMemory = InboxText::fromBytes(c.inbox, c.limit, block);
      std::string counted = pellomar::testing::wholeFileText(c.inbox, c.limit);
      EXPECT_EQ(fromFile.bytes(), counted) << c.name << ", block " << block;
      EXPECT_EQ(fromMemory.bytes(), counted) << c.name << ", block " << block;
      EXPECT_EQ(lines(fromFile), pieces(counted)) << c.name << ", block " << block;
      for (size_t k = 0; k < calls.size(); ++k) {
        auto args = arguments(calls[k].arguments);
        EXPECT_EQ(tools.call(fromFile, calls[k].tool, args).text, expected[c.name][k])
            << c.name << ", block " << block << ", " << calls[k].tool << calls[k].arguments;
        EXPECT_EQ(tools.call(fromMemory, calls[k].tool, args).text, expected[c.name][k])
            << c.name << ", block " << block << " in memory";
      }
    }
    // And the way the server calls it, reusing its memory from one call to the next.
    if (c.limit != InboxText::limit) continue;
    for (size_t k = 0; k < calls.size(); ++k) {
      EXPECT_EQ(tools.call(calls[k].tool, arguments(calls[k].arguments)).text, expected[c.name][k])
          << c.name << ", " << calls[k].tool << calls[k].arguments;
    }
  }
}

// The lines are read after the check, from the file as it is then: whatever happened to it
// meanwhile, no crash, and no line that was not checked.
TEST(Reader, FileChangedAfterTheCheckShowsNothingUnchecked) {
  pellomar::testing::TempFolder folder;
  auto path = folder / "inbox.jsonl";
  std::string content;
  std::vector<std::string> original;
  for (int k = 0; k < 300; ++k) {
    std::string line = R"({"id":")" + std::to_string(k) + R"(","summary":"é )" +
                       std::string(static_cast<size_t>(k % 50), 'x') + "\"}";
    content += line + "\n";
    original.insert(original.begin(), line);
  }
  struct Change {
    const char* name;
    void (*apply)(const std::filesystem::path& path, const std::string& content);
    bool same;  // whether every checked line must still be seen
  };
  const Change changes[] = {
      {"appended",
       [](const std::filesystem::path& p, const std::string&) {
         ASSERT_TRUE(appendToFile(p, "{\"id\":\"new\"}\n\xff\n"));
       },
       true},
      {"replaced through a rename",
       [](const std::filesystem::path& p, const std::string&) {
         ASSERT_TRUE(replaceFile(p, "{\"id\":\"other\"}\n"));
       },
       true},
      {"truncated to half",
       [](const std::filesystem::path& p, const std::string& c) {
         ASSERT_EQ(::truncate(p.c_str(), static_cast<off_t>(c.size() / 2)), 0);
       },
       false},
      {"truncated to nothing",
       [](const std::filesystem::path& p, const std::string&) {
         ASSERT_EQ(::truncate(p.c_str(), 0), 0);
       },
       false},
  };
  for (const auto& change : changes) {
    for (size_t block : {size_t{64}, InboxText::block}) {
      ASSERT_TRUE(replaceFile(path, content));
      InboxText text = InboxText::read(path, InboxText::limit, block);
      ASSERT_EQ(lines(text), original);
      change.apply(path, content);
      auto seen = lines(text);
      if (change.same) {
        EXPECT_EQ(seen, original) << change.name << ", block " << block;
      } else {
        // Newest first, each one whole and in its place among the checked lines.
        auto at = original.begin();
        for (const auto& line : seen) {
          at = std::find(at, original.end(), line);
          ASSERT_NE(at, original.end()) << change.name << ", block " << block << ": " << line;
        }
      }
    }
  }
}

// Writes `bytes` into the file as it is, at `offset` or at its end, keeping the file itself.
void writeInPlace(const std::filesystem::path& path, std::string_view bytes, off_t offset = -1) {
  int fd = ::open(path.c_str(), O_WRONLY | (offset < 0 ? O_APPEND : 0));
  ASSERT_GE(fd, 0);
  ssize_t wrote = offset < 0 ? ::write(fd, bytes.data(), bytes.size())
                             : ::pwrite(fd, bytes.data(), bytes.size(), offset);
  EXPECT_EQ(wrote, static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

// A reader loaded again and again, as the server's is, checks only what is new: its answers
// must be those of a reader that checks the whole file afresh, whatever happened to the file
// between two loads.
TEST(Reader, ReloadedAnswersAsAFreshReadOfTheWholeFile) {
  pellomar::testing::TempFolder folder;
  InboxTools tools(folder.path());
  const auto path = tools.inboxPath();
  const auto& calls = pellomar::testing::readerCalls();
  const std::string padding(5000, 'p');  // more than the bytes a reload compares
  const std::string valid =
      R"({"id":"9","ts":"2025-06-18T10:00:00.000Z","importance":2,"summary":"Café )" + padding +
      "\"}\n";

  struct History {
    const char* name;
    // Changes the file from `content`, the case's inbox, and returns what it holds now.
    std::string (*change)(const std::filesystem::path& path, const std::string& content,
                          const std::string& valid);
  };
  const History histories[] = {
      {"appended a valid line",
       [](const std::filesystem::path& p, const std::string& c, const std::string& v) {
         writeInPlace(p, v);
         return c + v;
       }},
      {"appended an invalid byte",
       [](const std::filesystem::path& p, const std::string& c, const std::string& v) {
         writeInPlace(p, v + "\xff\n");
         return c + v + "\xff\n";
       }},
      {"an invalid byte written over the end",
       [](const std::filesystem::path& p, const std::string& c, const std::string&) {
         if (c.empty()) return c;
         std::string now = c;
         now[now.size() - 1] = '\xff';
         writeInPlace(p, "\xff", static_cast<off_t>(c.size() - 1));
         return now;
       }},
      {"cut back to half and written again",
       [](const std::filesystem::path& p, const std::string& c, const std::string&) {
         std::string now = c.substr(0, c.size() / 2);
         std::string rest(c.size() - now.size(), 'x');
         if (!rest.empty()) rest.back() = '\n';
         EXPECT_EQ(::truncate(p.c_str(), static_cast<off_t>(now.size())), 0);
         writeInPlace(p, rest);
         return now + rest;
       }},
      {"cut back to nothing",
       [](const std::filesystem::path& p, const std::string&, const std::string&) {
         EXPECT_EQ(::truncate(p.c_str(), 0), 0);
         return std::string();
       }},
      {"replaced through a rename by a valid file",
       [](const std::filesystem::path& p, const std::string&, const std::string& v) {
         EXPECT_TRUE(replaceFile(p, v + v));
         return v + v;
       }},
  };

  for (const auto& c : pellomar::testing::readerCases()) {
    for (const auto& history : histories) {
      for (size_t block : {size_t{7}, InboxText::block}) {
        std::string where = c.name + ", " + history.name + ", block " + std::to_string(block);
        InboxText reloaded;
        auto compare = [&](const std::string& content, const char* when) {
          InboxText fresh = InboxText::read(path, c.limit, block);
          reloaded.load(path, c.limit, block);
          EXPECT_EQ(reloaded.bytes(), pellomar::testing::wholeFileText(content, c.limit))
              << where << ", " << when;
          EXPECT_EQ(lines(reloaded), lines(fresh)) << where << ", " << when;
          for (const auto& call : calls) {
            auto args = arguments(call.arguments);
            EXPECT_EQ(tools.call(reloaded, call.tool, args).text,
                      tools.call(fresh, call.tool, args).text)
                << where << ", " << when << ", " << call.tool << call.arguments;
          }
          reloaded.release();
        };
        // Grown a piece at a time, so reloads resume inside lines and characters.
        ASSERT_TRUE(replaceFile(path, ""));
        std::string content;
        for (size_t at = 0; at < c.inbox.size();) {
          size_t n = std::min<size_t>(c.inbox.size() - at, 1 + at % 13);
          writeInPlace(path, std::string_view(c.inbox).substr(at, n));
          content += c.inbox.substr(at, n);
          at += n;
          compare(content, "growing");
        }
        compare(content, "again");
        content = history.change(path, content, valid);
        compare(content, "changed");
        writeInPlace(path, valid);
        compare(content + valid, "changed, then appended");
      }
    }
  }
}

}  // namespace
}  // namespace pellomar::mcp
