#include <gtest/gtest.h>
#include <signal.h>
#include <simdjson.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <regex>
#include <string>

#include "common/files.h"
#include "mcp/inbox_tools.h"
#include "run_process.h"
#include "support/stand_ins.h"
#include "support/temp_folder.h"

namespace pellomar::mcp {
namespace {

using Agents = std::map<std::string, std::string>;

// agents.json as a map; fails the test when it is not an object of strings.
Agents readAgents(const std::filesystem::path& file) {
  Agents agents;
  auto content = readFile(file);
  EXPECT_TRUE(content) << file;
  if (!content) return agents;
  simdjson::dom::parser parser;
  simdjson::dom::object object;
  EXPECT_EQ(parser.parse(*content).get_object().get(object), simdjson::SUCCESS) << *content;
  for (auto [key, value] : object) {
    std::string_view time;
    EXPECT_EQ(value.get_string().get(time), simdjson::SUCCESS);
    agents[std::string(key)] = time;
  }
  return agents;
}

class Remember : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return folder_ / "pellomar" / "agents.json"; }

  pellomar::testing::TempFolder folder_;
  InboxTools tools_{folder_ / "pellomar"};
};

TEST_F(Remember, CreatesTheFolderAndRecordsUtcSeconds) {
  tools_.remember("desk \"host\" é");
  struct stat folder {
  }, agents{};
  ASSERT_EQ(::stat((folder_ / "pellomar").c_str(), &folder), 0);
  ASSERT_EQ(::stat(file().c_str(), &agents), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  EXPECT_EQ(agents.st_mode & 0777, 0600u);
  Agents got = readAgents(file());
  ASSERT_EQ(got.size(), 1u);
  EXPECT_TRUE(
      std::regex_match(got["desk \"host\" é"], std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)")));
  // Nothing but the record itself is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_ / "pellomar"), {}), 1);
}

TEST_F(Remember, UpdatesOneNameAndKeepsTheOthers) {
  ASSERT_TRUE(std::filesystem::create_directory(folder_ / "pellomar"));
  ASSERT_TRUE(
      replaceFile(file(), R"({"a":"2025-06-18T09:30:00Z","":"x","b":"2025-06-19T09:30:00Z"})"));
  tools_.remember("b");
  tools_.remember("b");
  tools_.remember("c");
  Agents got = readAgents(file());
  EXPECT_EQ(got.size(), 4u);
  EXPECT_EQ(got["a"], "2025-06-18T09:30:00Z");
  EXPECT_EQ(got[""], "x");
  EXPECT_GT(got["b"], "2025-06-19T09:30:00Z");
}

TEST_F(Remember, StartsAfreshFromAFileThatIsNotAnObjectOfStrings) {
  ASSERT_TRUE(std::filesystem::create_directory(folder_ / "pellomar"));
  for (std::string bad : {R"({"a":"2025-06-18T09:30:00Z","b":5})", R"({"a":"2025-06-18T09)", "[]",
                          "", "{\"a\":\"\xff\"}"}) {
    ASSERT_TRUE(replaceFile(file(), bad));
    tools_.remember("new");
    Agents got = readAgents(file());
    EXPECT_EQ(got.size(), 1u) << bad;
    EXPECT_TRUE(got.count("new")) << bad;
  }
}

TEST_F(Remember, FailsQuietlyWhenTheFolderCannotBeMade) {
  ASSERT_TRUE(replaceFile(folder_ / "pellomar", "a file where the folder should be"));
  tools_.remember("x");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "pellomar" / "agents.json"));
}

// While one server records clients over and over, a reader must always find a whole file:
// one that met a torn file would write back its own client only and erase all the others.
TEST_F(Remember, ReadersNeverMeetAHalfWrittenFile) {
  tools_.remember("first");
  pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    InboxTools other(folder_ / "pellomar");
    for (int k = 0; k < 400; ++k) other.remember("agent " + std::to_string(k % 40));
    ::_exit(0);
  }
  int status = 0;
  size_t reads = 0;
  simdjson::dom::parser parser;
  while (::waitpid(writer, &status, WNOHANG) == 0) {
    auto content = readFile(file());
    ASSERT_TRUE(content);
    simdjson::dom::object object;
    ASSERT_EQ(parser.parse(*content).get_object().get(object), simdjson::SUCCESS) << *content;
    ++reads;
  }
  EXPECT_GT(reads, 0u);
  EXPECT_EQ(readAgents(file()).size(), 41u);
}

// Agent hosts often start their servers together. Each server reads agents.json, adds its
// client and replaces the file: without serialising that, one server's write erases another's.
TEST_F(Remember, ServersStartedTogetherKeepEveryAgent) {
  ::signal(SIGPIPE, SIG_IGN);
  constexpr int count = 20;
  std::vector<pellomar::testing::Started> servers;
  for (int k = 0; k < count; ++k) {
    servers.push_back(pellomar::testing::startProcess(
        PELLOMAR_MCP, {"XDG_DATA_HOME=" + folder_.path().string()}));
    ASSERT_GE(servers.back().pid, 0);
  }
  // Every server is running before any of them is asked to record its client.
  for (int k = 0; k < count; ++k) {
    std::string initialize =
        R"({"id":1,"method":"initialize","params":{"clientInfo":{"name":"host )" +
        std::to_string(k) + "\"}}}\n";
    EXPECT_TRUE(writeAll(servers[k].input, initialize));
    ::close(servers[k].input);
  }
  for (const auto& server : servers) EXPECT_EQ(pellomar::testing::waitProcess(server.pid), 0);
  Agents got = readAgents(file());
  for (int k = 0; k < count; ++k) EXPECT_TRUE(got.count("host " + std::to_string(k))) << k;
  EXPECT_EQ(got.size(), size_t{count});
}

// agents.json is read only as a regular file, never through a link: whatever stands in its
// place is replaced by a record of its own, and a file a link points at is never written.
TEST_F(Remember, ReplacesWhatStandsInPlaceOfTheRecord) {
  ASSERT_TRUE(std::filesystem::create_directory(folder_ / "pellomar"));
  auto elsewhere = folder_ / "elsewhere.json";
  const std::string theirs = R"({"old":"2025-06-18T09:30:00Z"})";
  ASSERT_TRUE(replaceFile(elsewhere, theirs));
  for (const auto& standIn : pellomar::testing::standIns()) {
    std::filesystem::remove(file());
    ASSERT_TRUE(standIn.place(file(), elsewhere)) << standIn.name;
    tools_.remember("new");
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file())))
        << standIn.name;
    Agents got = readAgents(file());
    EXPECT_EQ(got.size(), 1u) << standIn.name;
    EXPECT_TRUE(got.count("new")) << standIn.name;
  }
  EXPECT_EQ(readFile(elsewhere), theirs);
}

}  // namespace
}  // namespace pellomar::mcp
