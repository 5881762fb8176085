#include <gtest/gtest.h>
#include <signal.h>
#include <simdjson.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "common/files.h"
#include "inbox/inbox.h"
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

// A record that is there but cannot be read would, replaced, lose every agent in it: it is left
// exactly as it is, and nothing is recorded. Only a file holding nothing at all is replaced.
TEST_F(Remember, LeavesARecordItCannotReadAsItIs) {
  ASSERT_TRUE(std::filesystem::create_directory(folder_ / "pellomar"));
  std::string tooLarge =
      R"({"a":"2025-06-18T09:30:00Z","big":")" + std::string(recordFileLimit, 'x') + R"("})";
  const std::vector<std::string> unreadable = {R"({"a":"2025-06-18T09:30:00Z","b":5})",
                                               R"({"a":"2025-06-18T09)",
                                               "[]",
                                               "null",
                                               "{\"a\":\"\xff\"}",
                                               R"({"a":"\ud800"})",
                                               tooLarge};
  for (const std::string& bad : unreadable) {
    ASSERT_TRUE(replaceFile(file(), bad));
    tools_.remember("new");
    EXPECT_EQ(readFile(file(), 2 * recordFileLimit), bad) << bad.substr(0, 60);
  }
  for (std::string empty : {"", " \n"}) {
    ASSERT_TRUE(replaceFile(file(), empty));
    tools_.remember("new");
    Agents got = readAgents(file());
    EXPECT_EQ(got.size(), 1u);
    EXPECT_TRUE(got.count("new"));
  }
  // A record the server may not read is not one it may replace either.
  if (::geteuid() != 0) {
    const std::string theirs = R"({"a":"2025-06-18T09:30:00Z"})";
    ASSERT_TRUE(replaceFile(file(), theirs, 0200));
    tools_.remember("new");
    ASSERT_EQ(::chmod(file().c_str(), 0600), 0);
    EXPECT_EQ(readFile(file()), theirs);
  }
}

// A name is cut to a bounded length, never inside a character, so the record stays valid UTF-8
// and the app can read it; the same long name cuts the same way each time and stays one agent.
TEST_F(Remember, CutsLongNamesAtACharacterBoundary) {
  std::string name = "h" + std::string(InboxTools::nameLimit, '\0');
  for (size_t k = 1; k < name.size(); k += 2) name.replace(k, 2, "\xc3\xa9");  // é, two bytes
  name += std::string(10 << 20, 'x');
  tools_.remember(name);
  tools_.remember(name);
  Agents got = readAgents(file());
  ASSERT_EQ(got.size(), 1u);
  const std::string& kept = got.begin()->first;
  EXPECT_EQ(kept.size(), InboxTools::nameLimit - 1) << "a cut inside the last é";
  EXPECT_EQ(kept, name.substr(0, kept.size()));
  EXPECT_LT(std::filesystem::file_size(file()), 1024u);

  // Four-byte characters from the third byte on: the last whole one ends two bytes early.
  std::string faces = "ab";
  while (faces.size() <= InboxTools::nameLimit) faces += "\xf0\x9f\x98\x80";  // 😀
  tools_.remember(faces);
  got = readAgents(file());
  ASSERT_EQ(got.size(), 2u);
  EXPECT_TRUE(got.count(faces.substr(0, InboxTools::nameLimit - 2)));
}

// However many names clients give, the record keeps the most recent ones only: an endless
// stream of new names cannot grow it past what its readers take.
TEST_F(Remember, KeepsTheNewestAgentsDroppingTheOldest) {
  ASSERT_TRUE(std::filesystem::create_directory(folder_ / "pellomar"));
  std::string record = "{";
  const size_t earlier = InboxTools::agentsKept + 50;
  for (size_t k = 0; k < earlier; ++k) {
    // Older first in time, but written in a shuffled order.
    size_t minute = (k * 37) % earlier;
    char time[32];
    std::snprintf(time, sizeof time, "2025-06-%02zuT%02zu:%02zu:00Z", 1 + minute / 1440,
                  minute / 60 % 24, minute % 60);
    record += (k ? ",\"" : "\"") + std::to_string(minute) + "\":\"" + time + "\"";
  }
  record += "}";
  ASSERT_TRUE(replaceFile(file(), record));
  tools_.remember("new");
  Agents got = readAgents(file());
  EXPECT_EQ(got.size(), InboxTools::agentsKept);
  EXPECT_TRUE(got.count("new"));
  // The oldest go: of the earlier agents, the newest agentsKept - 1 stay.
  std::vector<size_t> stayed, expected;
  for (size_t minute = 0; minute < earlier; ++minute) {
    if (got.count(std::to_string(minute))) stayed.push_back(minute);
    if (minute >= earlier - (InboxTools::agentsKept - 1)) expected.push_back(minute);
  }
  EXPECT_EQ(stayed, expected);

  for (int k = 0; k < 300; ++k) tools_.remember("flood " + std::to_string(k));
  got = readAgents(file());
  EXPECT_EQ(got.size(), InboxTools::agentsKept);
  EXPECT_TRUE(got.count("flood 299"));
}

// The fault as it was met: a client named with tens of megabytes grew the record past the
// readers' bound, and the next connection replaced it with itself alone.
TEST_F(Remember, AHostileNameLosesNoEarlierAgent) {
  ASSERT_TRUE(std::filesystem::create_directory(folder_ / "pellomar"));
  ASSERT_TRUE(
      replaceFile(file(), R"({"desk":"2025-06-18T09:30:00Z","laptop":"2025-06-19T09:30:00Z"})"));
  tools_.remember(std::string(20 << 20, 'h'));
  tools_.remember("next");
  Agents got = readAgents(file());
  EXPECT_EQ(got.size(), 4u);
  EXPECT_EQ(got["desk"], "2025-06-18T09:30:00Z");
  EXPECT_EQ(got["laptop"], "2025-06-19T09:30:00Z");
  EXPECT_TRUE(got.count("next"));
  EXPECT_TRUE(got.count(std::string(InboxTools::nameLimit, 'h')));
}

// The desktop app reads the record with a parser of its own (Inbox::agents): whatever clients
// send, it takes the record whole, every name valid UTF-8, most recent first.
TEST_F(Remember, TheAppReadsWhatIsRecorded) {
  ASSERT_TRUE(std::filesystem::create_directory(folder_ / "pellomar"));
  ASSERT_TRUE(replaceFile(file(), R"({"desk":"2025-06-18T09:30:00Z"})"));
  std::string controls(InboxTools::nameLimit + 10, '\x01');
  std::string cutInsideCharacter = std::string(InboxTools::nameLimit - 1, 'a') + "\xe2\x82\xac";
  for (const std::string& name :
       {std::string(20 << 20, 'h'), controls, cutInsideCharacter, std::string("\"quoted\" \\ é")})
    tools_.remember(name);
  Inbox inbox(folder_ / "pellomar", "en");
  std::vector<std::string> agents = inbox.agents();
  ASSERT_EQ(agents.size(), 5u);
  EXPECT_EQ(agents.back(), "desk");
  EXPECT_EQ(std::count(agents.begin(), agents.end(), std::string(InboxTools::nameLimit, 'h')), 1);
  EXPECT_EQ(std::count(agents.begin(), agents.end(), controls.substr(0, InboxTools::nameLimit)), 1);
  EXPECT_EQ(std::count(agents.begin(), agents.end(),
                       cutInsideCharacter.substr(0, InboxTools::nameLimit - 1)),
            1);
  EXPECT_EQ(std::count(agents.begin(), agents.end(), "\"quoted\" \\ é"), 1);

  for (size_t k = 0; k < InboxTools::agentsKept; ++k) tools_.remember(std::to_string(k));
  agents = inbox.agents();
  EXPECT_EQ(agents.size(), InboxTools::agentsKept);
  EXPECT_EQ(std::count(agents.begin(), agents.end(), "desk"), 0);
}

// What an earlier server or another writer left too long is cut as well when the record is
// next written, so a record at its bound never grows.
TEST_F(Remember, CutsWhatTheRecordAlreadyHeld) {
  ASSERT_TRUE(std::filesystem::create_directory(folder_ / "pellomar"));
  std::string longName(1000, 'n'), longTime(1000, '9');
  ASSERT_TRUE(replaceFile(file(), "{\"" + longName + "\":\"2025-06-18T09:30:00Z\",\"t\":\"" +
                                      longTime + "\",\"" + longName + "x\":\"x\"}"));
  tools_.remember("new");
  Agents got = readAgents(file());
  EXPECT_EQ(got.size(), 3u);
  // The two long names cut to the same one, which keeps the later entry's time.
  EXPECT_EQ(got[longName.substr(0, InboxTools::nameLimit)], "x");
  EXPECT_EQ(got["t"], longTime.substr(0, InboxTools::timeLimit));
  EXPECT_TRUE(got.count("new"));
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

// The desktop app and pellomar-listen hold an exclusive lock on the data folder for as long as
// their voiceprint lives, days for the app. A server that waited for it never answered its
// agent's first call while the app ran: it must record the agent beside them and go on.
TEST_F(Remember, ServersRecordBesideTheVoiceprintsWriter) {
  ::signal(SIGPIPE, SIG_IGN);
  ASSERT_TRUE(std::filesystem::create_directory(folder_ / "pellomar"));
  int voiceprintWriter = lockFolder(folder_ / "pellomar");
  ASSERT_GE(voiceprintWriter, 0);
  for (bool recordThere : {false, true}) {
    std::string name = recordThere ? "second" : "first";
    auto done = pellomar::testing::runProcess(
        PELLOMAR_MCP,
        R"({"id":1,"method":"initialize","params":{"clientInfo":{"name":")" + name +
            R"("}}})"
            "\n"
            R"({"id":2,"method":"tools/call","params":{"name":"get_inbox"}})"
            "\n",
        {"XDG_DATA_HOME=" + folder_.path().string()});
    EXPECT_EQ(done.status, 0) << name;
    EXPECT_NE(done.out.find(R"("id":2,"result")"), std::string::npos) << done.out;
    EXPECT_TRUE(readAgents(file()).count(name)) << name;
  }
  EXPECT_EQ(readAgents(file()).size(), 2u);
  // The folder's lock is still the writer's alone.
  EXPECT_LT(lockFolder(folder_ / "pellomar"), 0);
  EXPECT_EQ(errno, EWOULDBLOCK);
  ::close(voiceprintWriter);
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
