// The log file: lines as they were written, never larger than its bound, one old file kept.
#include "common/log_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_folder.h"

namespace pellomar {
namespace {

std::string content(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LogFile, WritesOneLinePerMessageInAPrivateFolderOfItsOwn) {
  testing::TempFolder folder;
  const auto path = folder / "state" / "pellomar" / "pellomar.log";
  {
    LogFile log(path, "pellomar");
    log.write("warning", "the speech pipeline fell behind");
    log.write("error", "two\nlines\r");
  }
  const std::string text = content(path);
  EXPECT_NE(text.find(" pellomar warning: the speech pipeline fell behind\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find(" pellomar error: two lines \n"), std::string::npos) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(path.parent_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(LogFile, StaysWithinItsBoundKeepingTheOneBefore) {
  testing::TempFolder folder;
  const auto path = folder / "pellomar.log";
  auto old = path;
  old += ".1";
  constexpr size_t limit = 4096;
  for (int round = 0; round < 3; ++round) {
    // Another run writes to the same log: the bound holds across runs.
    LogFile log(path, "pellomar-listen", limit);
    for (int k = 0; k < 500; ++k)
      log.write("warning", "round " + std::to_string(round) + " line " + std::to_string(k));
  }
  const std::string now = content(path), before = content(old);
  EXPECT_LE(now.size(), limit);
  EXPECT_LE(before.size(), limit);
  EXPECT_GT(before.size(), limit / 2);
  EXPECT_NE(now.find("round 2 line 499\n"), std::string::npos);
  // Whole lines only, in both.
  EXPECT_EQ(now.back(), '\n');
  EXPECT_EQ(before.back(), '\n');
  EXPECT_EQ(now.rfind(" pellomar-listen warning: round", 40), now.find(' '));
}

TEST(LogFile, AFloodNeverPassesTheBound) {
  testing::TempFolder folder;
  const auto path = folder / "pellomar.log";
  const std::string message(1000, 'x');
  {
    LogFile log(path, "pellomar");
    // Far more than the backlog at once: what does not fit waits for no one.
    for (int k = 0; k < 2000; ++k) log.write("warning", message);
  }
  const std::string text = content(path);
  EXPECT_LE(text.size(), LogFile::defaultLimit);
  EXPECT_EQ(text.back(), '\n');
}

}  // namespace
}  // namespace pellomar
