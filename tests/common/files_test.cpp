#include "common/files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "support/files_under_limit.h"
#include "support/stand_ins.h"
#include "support/temp_folder.h"

namespace pellomar {
namespace {

using pellomar::testing::underFileSizeLimit;

class Files : public ::testing::Test {
 protected:
  std::string read(const std::filesystem::path& file) { return readFile(file).value_or("<none>"); }

  pellomar::testing::TempFolder folder_;
};

// A full disk makes a write short. What it did write must go again, or the next record would
// be glued onto the torn one and both lost.
TEST_F(Files, AppendThatCannotFinishLeavesTheFileAsItWas) {
  const std::string before = "{\"t\":1}\n{\"t\":2}\n";
  const std::string record = "{\"t\":3,\"dur\":1.25}\n";
  struct Case {
    const char* name;
    size_t room;  // bytes the size limit leaves past the current end
  };
  for (Case c : {Case{"no room at all", 0}, Case{"room for one byte", 1},
                 Case{"room for all but the last byte", record.size() - 1}}) {
    auto file = folder_ / "gate.jsonl";
    ASSERT_TRUE(replaceFile(file, before));
    bool appended =
        underFileSizeLimit(before.size() + c.room, [&] { return appendToFile(file, record); });
    EXPECT_FALSE(appended) << c.name;
    EXPECT_EQ(read(file), before) << c.name;
    // Once there is room again the next record lands whole on a line of its own.
    EXPECT_TRUE(appendToFile(file, record)) << c.name;
    EXPECT_EQ(read(file), before + record) << c.name;
  }
}

// One appender keeps running out of room while another appends freely: taking back the
// failed records must never cut into the other's.
TEST_F(Files, AppendTakenBackNeverCutsAnotherAppendersRecord) {
  auto file = folder_ / "gate.jsonl";
  constexpr int count = 2000;
  auto record = [](char who, int k, size_t padding) {
    return std::string(1, who) + std::to_string(k) + std::string(padding, who) + "\n";
  };
  pid_t free = ::fork();
  ASSERT_GE(free, 0);
  if (free == 0) {
    for (int k = 0; k < count; ++k) appendToFile(file, record('a', k, 0));
    ::_exit(0);
  }
  pellomar::testing::underFileSizeLimit(4000, [&] {
    for (int k = 0; k < count; ++k) appendToFile(file, record('b', k, 50));
    return true;
  });
  int status = 0;
  ASSERT_EQ(::waitpid(free, &status, 0), free);
  std::string content = read(file);
  int next = 0;
  size_t start = 0;
  for (size_t lf; (lf = content.find('\n', start)) != std::string::npos; start = lf + 1) {
    std::string line = content.substr(start, lf - start);
    if (line[0] == 'a')
      ASSERT_EQ(line, "a" + std::to_string(next++)) << start;
    else
      ASSERT_TRUE(line.starts_with('b') && line.ends_with(std::string(50, 'b'))) << line;
  }
  EXPECT_EQ(start, content.size());
  EXPECT_EQ(next, count);
}

// Only a regular file is read, never through a link: a FIFO would block the reader for ever,
// a link to /dev/zero would fill its memory, and a link leads out of the data folder.
TEST_F(Files, ReadsOnlyRegularFilesNeverThroughALink) {
  auto elsewhere = folder_ / "elsewhere.json";
  ASSERT_TRUE(replaceFile(elsewhere, "{}"));
  auto file = folder_ / "agents.json";
  for (const auto& standIn : pellomar::testing::standIns()) {
    std::filesystem::remove(file);
    ASSERT_TRUE(standIn.place(file, elsewhere)) << standIn.name;
    EXPECT_EQ(readFile(file), std::nullopt) << standIn.name;
  }
  EXPECT_EQ(readFile(folder_.path()), std::nullopt);
  EXPECT_EQ(read(elsewhere), "{}");
}

// Records are small: a file past the limit is refused whole rather than read into memory.
TEST_F(Files, ReadRefusesFilesPastItsLimit) {
  struct Case {
    size_t size;
    std::optional<size_t> limit;  // none: the default
    bool readable;
  };
  const Case cases[] = {
      {0, 0, true},
      {10, 10, true},
      {11, 10, false},
      {recordFileLimit, std::nullopt, true},
      {recordFileLimit + 1, std::nullopt, false},
  };
  auto file = folder_ / "voiceprint.json";
  for (const auto& c : cases) {
    ASSERT_TRUE(replaceFile(file, ""));
    std::filesystem::resize_file(file, c.size);  // sparse: no room taken on the disk
    auto content = c.limit ? readFile(file, *c.limit) : readFile(file);
    ASSERT_EQ(content.has_value(), c.readable) << c.size;
    if (content) {
      EXPECT_EQ(*content, std::string(c.size, '\0'));
    }
  }
}

// Data files are written in the data folder only: an append through a link would land
// records outside it, so whatever stands in a file's place makes the append fail, untouched.
TEST_F(Files, AppendsOnlyToRegularFilesNeverThroughALink) {
  auto data = folder_ / "data";
  ASSERT_TRUE(std::filesystem::create_directory(data));
  auto elsewhere = folder_ / "elsewhere.jsonl";
  ASSERT_TRUE(replaceFile(elsewhere, "{}\n"));
  auto file = data / "gate.jsonl";
  for (const auto& standIn : pellomar::testing::standIns()) {
    std::filesystem::remove(file);
    ASSERT_TRUE(standIn.place(file, elsewhere)) << standIn.name;
    auto type = std::filesystem::symlink_status(file).type();
    EXPECT_FALSE(appendToFile(file, "{\"t\":1}\n")) << standIn.name;
    EXPECT_EQ(std::filesystem::symlink_status(file).type(), type) << standIn.name;
  }
  EXPECT_EQ(read(elsewhere), "{}\n");
  // Nor is a missing file created where a dangling link points.
  std::filesystem::remove(file);
  ASSERT_EQ(::symlink((folder_ / "missing").c_str(), file.c_str()), 0);
  EXPECT_FALSE(appendToFile(file, "{\"t\":1}\n"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder_ / "missing")));
}

// A replacement renames a new file over whatever stands in the place: a link is replaced
// itself, and the file it pointed at is never written.
TEST_F(Files, ReplaceTakesThePlaceOfALinkNotItsTarget) {
  auto data = folder_ / "data";
  ASSERT_TRUE(std::filesystem::create_directory(data));
  auto elsewhere = folder_ / "elsewhere.json";
  ASSERT_TRUE(replaceFile(elsewhere, "{}"));
  auto file = data / "voiceprint.json";
  for (const auto& standIn : pellomar::testing::standIns()) {
    std::filesystem::remove(file);
    ASSERT_TRUE(standIn.place(file, elsewhere)) << standIn.name;
    EXPECT_TRUE(replaceFile(file, "new")) << standIn.name;
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)))
        << standIn.name;
    EXPECT_EQ(read(file), "new") << standIn.name;
  }
  EXPECT_EQ(read(elsewhere), "{}");
  std::filesystem::remove(file);
  ASSERT_EQ(::symlink((folder_ / "missing").c_str(), file.c_str()), 0);
  EXPECT_TRUE(replaceFile(file, "new"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder_ / "missing")));
  // Nothing is left behind but the file itself.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data), {}), 1);
}

}  // namespace
}  // namespace pellomar
