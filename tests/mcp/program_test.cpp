// The real pellomar-mcp program over pipes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include "common/files.h"
#include "run_process.h"
#include "support/temp_folder.h"

namespace pellomar::mcp {
namespace {

using pellomar::testing::runProcess;

// Each run starts a new process whose data folder lies inside the test's own temporary folder. Two
// runs in one test therefore share only what the first left in store().
class Program : public ::testing::Test {
 protected:
  // A write to a program that has already ended would otherwise kill the test program by signal;
  // ignored, it only makes the write fail.
  void SetUp() override { ::signal(SIGPIPE, SIG_IGN); }
  pellomar::testing::Finished run(const std::string& input) {
    return runProcess(PELLOMAR_MCP, input, {"XDG_DATA_HOME=" + folder_.path().string()});
  }
  std::filesystem::path store() const { return folder_ / "pellomar"; }

  pellomar::testing::TempFolder folder_;
};

TEST_F(Program, NoInputMeansNoOutputAndStatusZero) {
  auto done = run("");
  EXPECT_EQ(done.status, 0);
  EXPECT_EQ(done.out, "");
  EXPECT_EQ(done.err, "");
  EXPECT_FALSE(std::filesystem::exists(store()));  // nothing is created at start
}

// Six lines go in and three answers come out: the broken line, the notification and the blank line
// get none. In "\r\r\n" one CR may belong to the line end, and the other is plain JSON white
// space.
TEST_F(Program, AnswersCrLfLinesInOrderAndSkipsWhatIsNotARequest) {
  auto done =
      run("{oops\r\n"
          "{\"id\":1,\"method\":\"tools/list\"}\r\n"
          "{\"method\":\"notifications/initialized\"}\n"
          "\r\n"
          "{\"id\":2,\"method\":\"ping\"}\r\r\n"
          "{\"id\":3,\"method\":\"ping\"}");  // the last line has no LF
  EXPECT_EQ(done.status, 0);
  EXPECT_EQ(done.err, "");
  std::string_view out = done.out;
  ASSERT_EQ(std::count(out.begin(), out.end(), '\n'), 3) << out;
  EXPECT_EQ(out.substr(0, 30), R"({"jsonrpc":"2.0","id":1,"resul)");
  EXPECT_TRUE(
      out.ends_with("{\"jsonrpc\":\"2.0\",\"id\":2,\"result\":{}}\n"
                    "{\"jsonrpc\":\"2.0\",\"id\":3,\"result\":{}}\n"))
      << out;
}

TEST_F(Program, ServesTheInboxOfItsDataFolderAndStaysSilentOnGarbage) {
  ASSERT_TRUE(std::filesystem::create_directories(store()));
  // The second record breaks off inside a key and has no LF, like a line only half written.
  ASSERT_TRUE(replaceFile(store() / "inbox.jsonl",
                          R"({"id":"1","ts":"2025-06-18T09:30:00.000Z","importance":2})"
                          "\n"
                          R"({"id":"2","ts":"2025-06-18T09:31:00.000Z","impo)"));
  std::string garbage(100000, '\0');
  // 251 is a prime that does not divide 7919, so the bytes run through all values from 0 to 250
  // and repeat. That includes NUL, bytes that are not UTF-8, and an LF in every 251, so the
  // garbage arrives as hundreds of lines.
  for (size_t k = 0; k < garbage.size(); ++k) garbage[k] = static_cast<char>((k * 7919) % 251);
  // The LF after the garbage ends its last line, so that initialize starts on a line of its own.
  auto done = run(garbage + "\n" +
                  R"({"id":1,"method":"initialize","params":{"clientInfo":{"name":"host"}}})"
                  "\n"
                  R"({"id":2,"method":"tools/call","params":{"name":"get_inbox","arguments":{}}})"
                  "\n");
  EXPECT_EQ(done.status, 0);
  EXPECT_EQ(done.err, "");
  // The packets are indented JSON inside a JSON string, hence the escaped line ends and quotes.
  // The newest packet comes first, so the broken record would show up ahead of "1" if it were
  // served.
  EXPECT_NE(
      done.out.find(
          R"({"jsonrpc":"2.0","id":2,"result":{"content":[{"type":"text","text":"[\n  {\n    \"id\": \"1\",)"),
      std::string::npos)
      << done.out;
  // One line for each of the two requests, so the garbage got no answer at all.
  EXPECT_EQ(std::count(done.out.begin(), done.out.end(), '\n'), 2);
  EXPECT_NE(readFile(store() / "agents.json").value_or("").find("\"host\":"), std::string::npos);
}

// Every request with an id gets its answer, in order, even one whose text is not Unicode.
TEST_F(Program, AnswersEveryRequestEvenWhenItsTextIsNotUnicode) {
  auto done = run(
      R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"search_inbox","arguments":{"query":"\ud800"}}})"
      "\n"
      R"({"jsonrpc":"2.0","id":2,"method":"initialize","params":{"clientInfo":{"name":"\udc00"}}})"
      "\n"
      "{\"jsonrpc\":\"2.0\",\"id\":3,\"method\":\"ping\",\"params\":{\"x\":\"\xed\xa0\x80\"}}\n"
      R"({"jsonrpc":"2.0","method":"notifications/x","params":{"x":"\ud800"}})"
      "\n"
      R"({"jsonrpc":"2.0","id":4,"method":"ping"})"
      "\n");
  EXPECT_EQ(done.status, 0);
  EXPECT_EQ(done.err, "");
  EXPECT_EQ(
      done.out,
      R"({"jsonrpc":"2.0","id":1,"error":{"code":-32602,"message":"invalid params: a lone surrogate, which is not Unicode text"}})"
      "\n"
      R"({"jsonrpc":"2.0","id":2,"error":{"code":-32602,"message":"invalid params: a lone surrogate, which is not Unicode text"}})"
      "\n"
      R"({"jsonrpc":"2.0","id":3,"error":{"code":-32700,"message":"parse error: the request is not UTF-8 text"}})"
      "\n"
      R"({"jsonrpc":"2.0","id":4,"result":{}})"
      "\n");
  // The refused initialize must not record an agent either.
  EXPECT_FALSE(std::filesystem::exists(store() / "agents.json"));
}

// A client named with tens of megabytes, then another client: the record stays small and
// every agent recorded before is still in it.
TEST_F(Program, AHostileClientNameLosesNoEarlierAgent) {
  ASSERT_TRUE(std::filesystem::create_directories(store()));
  ASSERT_TRUE(replaceFile(store() / "agents.json",
                          R"({"desk":"2025-06-18T09:30:00Z","laptop":"2025-06-19T09:30:00Z"})"));
  // The name goes into the JSON unescaped, so it must not contain quotes or backslashes.
  auto initialize = [](const std::string& name) {
    return R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"clientInfo":{"name":")" +
           name + "\"}}}\n";
  };
  // 32 << 20 is 33,554,432 bytes of name, all in one request line.
  auto hostile = run(initialize(std::string(32 << 20, 'h')));
  EXPECT_EQ(hostile.status, 0);
  // The long name must still get a result, not an error.
  EXPECT_TRUE(hostile.out.starts_with(R"({"jsonrpc":"2.0","id":1,"result":)")) << hostile.out;
  EXPECT_LT(std::filesystem::file_size(store() / "agents.json"), 4096u);
  // A new process, which has to read back the record that the first one wrote.
  auto next = run(initialize("next"));
  EXPECT_EQ(next.status, 0);
  std::string agents = readFile(store() / "agents.json").value_or("");
  // The two earlier agents must keep their exact times. For the new one only the start is
  // compared, because its time is that of the run.
  for (const char* kept :
       {R"("desk":"2025-06-18T09:30:00Z")", R"("laptop":"2025-06-19T09:30:00Z")", R"("next":")"})
    EXPECT_NE(agents.find(kept), std::string::npos) << kept;
  EXPECT_LT(agents.size(), 4096u);
}

// A FIFO where a data file belongs would block its opener for ever: the server must go on
// answering, with an empty inbox, and record the agent in a file of its own.
TEST_F(Program, FifosInPlaceOfTheDataFilesBlockNothing) {
  ASSERT_TRUE(std::filesystem::create_directories(store()));
  // Nobody opens the other end of either FIFO, so a plain blocking open would never return.
  ASSERT_EQ(::mkfifo((store() / "inbox.jsonl").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((store() / "agents.json").c_str(), 0600), 0);
  auto done = run(R"({"id":1,"method":"initialize","params":{"clientInfo":{"name":"host"}}})"
                  "\n"
                  R"({"id":2,"method":"tools/call","params":{"name":"get_inbox","arguments":{}}})"
                  "\n"
                  R"({"id":3,"method":"ping"})"
                  "\n");
  EXPECT_EQ(done.status, 0);
  // An inbox that is not a regular file reads as empty, not as a tool error.
  EXPECT_NE(
      done.out.find(R"({"jsonrpc":"2.0","id":2,"result":{"content":[{"type":"text","text":"[]"}])"),
      std::string::npos)
      << done.out;
  EXPECT_TRUE(done.out.ends_with("{\"jsonrpc\":\"2.0\",\"id\":3,\"result\":{}}\n")) << done.out;
  // The inbox is only read, so its FIFO stays. The agents' record is written, and a regular file
  // has to take the FIFO's place.
  EXPECT_TRUE(std::filesystem::is_fifo(store() / "inbox.jsonl"));
  EXPECT_TRUE(std::filesystem::is_regular_file(store() / "agents.json"));
  EXPECT_NE(readFile(store() / "agents.json").value_or("").find("\"host\":"), std::string::npos);
}

}  // namespace
}  // namespace pellomar::mcp
