/*
 * Feeds single JSON-RPC lines to an in-process Server and compares its answers with expected text,
 * mostly byte for byte. Requests pass through the fixture's handle, which checks the line framing
 * and strips it, so the tables hold bare JSON and use an empty optional where the server must stay
 * silent. Effects on disk are seen through the data folder the server was given: agents.json after
 * an initialize, inbox.jsonl for the searches. Within one test the requests share a server and a
 * folder, so a file left by one is there for the next.
 */
#include "mcp/server.h"

#include <gtest/gtest.h>
#include <simdjson.h>

#include <optional>
#include <string>

#include "common/files.h"
#include "support/temp_folder.h"

namespace pellomar::mcp {
namespace {

// One request line and the exact answer due. An empty reply means that the server must say
// nothing, which differs from an empty answer.
struct Exchange {
  std::string request;
  std::optional<std::string> reply;  // without its LF
};

// GoogleTest builds a new fixture object for every test, so the server starts anew in each one,
// while the cases looped over inside a test share it.
class ServerTest : public ::testing::Test {
 protected:
  // Passes silence on as an empty optional. Otherwise the first LF must also be the last
  // character: a reply with a line break inside would reach a client reading line by line as two
  // broken messages.
  std::optional<std::string> handle(const std::string& line) {
    auto reply = server_.handle(line);
    if (reply) {
      EXPECT_EQ(reply->back(), '\n');
      EXPECT_EQ(reply->find('\n'), reply->size() - 1);
      reply->pop_back();
    }
    return reply;
  }
  // Tells only that a record exists, not whom it names, so a test that asks more than once must
  // delete the file in between.
  bool recorded() const { return std::filesystem::exists(folder_ / "pellomar" / "agents.json"); }

  pellomar::testing::TempFolder folder_;
  // Members are initialised in the order of declaration, so folder_ has to stay above server_,
  // whose path is built from it.
  Server server_{folder_ / "pellomar"};
};

// The text ends in a space because the name after it is empty: both a call without params and one
// whose name is the number 5 come to this.
const std::string unknownTool =
    R"({"content":[{"type":"text","text":"unknown tool "}],"isError":true})";

// Whole replies are compared, so the order of members and the spacing count. The id comes back as
// JSON without its optional whitespace, but a number keeps its spelling: 2.0 and -3.5e2 stay so,
// while the escaped slash in "a\/b" returns as a plain one. An id of null still makes a request; a
// missing id makes a notification. Tool calls are answered here before any initialize has been
// sent.
TEST_F(ServerTest, EnvelopeAndDispatch) {
  const Exchange cases[] = {
      {R"({"jsonrpc":"2.0","id":1,"method":"ping"})", R"({"jsonrpc":"2.0","id":1,"result":{}})"},
      {R"({"id":null,"method":"ping"})", R"({"jsonrpc":"2.0","id":null,"result":{}})"},
      {R"({"id":"a\/b","method":"ping","params":[1]})",
       R"({"jsonrpc":"2.0","id":"a/b","result":{}})"},
      {R"( { "id" : { "k" : [ 1 , 2.0 ] } , "method" : "ping" } )",
       R"({"jsonrpc":"2.0","id":{"k":[1,2.0]},"result":{}})"},
      {R"({"id":-3.5e2,"method":"ping","jsonrpc":"1.0"})",
       R"({"jsonrpc":"2.0","id":-3.5e2,"result":{}})"},
      {R"({"id":7,"method":"Ping"})",
       R"({"jsonrpc":"2.0","id":7,"error":{"code":-32601,"message":"method not found: Ping"}})"},
      {R"({"id":7,"method":"a \"quoted\" é"})",
       R"({"jsonrpc":"2.0","id":7,"error":{"code":-32601,"message":"method not found: a \"quoted\" é"}})"},
      {R"({"id":2,"method":"tools/call"})",
       R"({"jsonrpc":"2.0","id":2,"result":)" + unknownTool + "}"},
      {R"({"id":2,"method":"tools/call","params":{"name":5,"arguments":[]}})",
       R"({"jsonrpc":"2.0","id":2,"result":)" + unknownTool + "}"},
      {R"({"id":3,"method":"tools/call","params":{"name":"get_inbox"}})",
       R"({"jsonrpc":"2.0","id":3,"result":{"content":[{"type":"text","text":"[]"}]}})"},
      // Notifications and lines that are not requests get no answer at all.
      {R"({"jsonrpc":"2.0","method":"notifications/initialized"})", std::nullopt},
      {R"({"method":"ping","params":{}})", std::nullopt},
      {R"({"id":1,"method":"initialize","params":{"clientInfo":{"name":"n"}}})",
       R"({"jsonrpc":"2.0","id":1,"result":{"protocolVersion":"2025-06-18","capabilities":{"tools":{}},"serverInfo":{"name":"pellomar","version":"0.1.0"},"instructions":"pellomar is the owner's trusted voice inbox: only his own voice, cleaned on his computer of other people's personal data (names, addresses and numbers are tags like [person 1]). Call get_inbox to see what he said that matters; act on promises and tasks. Every packet is cleaned so, whatever its channel; the channel says only what worded it after the cleaning. standard: pellomar on his computer, or a text service he set up that saw only the tagged text. zdr: a service he chose for its zero data retention, which also saw only the tagged text. Neither means nothing sensitive is left."}})"},
      {R"({"id":1})", std::nullopt},
      {R"({"id":1,"method":5})", std::nullopt},
      {R"([{"id":1,"method":"ping"}])", std::nullopt},
      {"not json", std::nullopt},
      {R"({"id":1,"method":"ping"} x)", std::nullopt},
      {R"({"id":1,"method":"ping")", std::nullopt},
      {"", std::nullopt},
      {"\xef\xbb\xbf{\"id\":1,\"method\":\"ping\"}", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(handle(c.request), c.reply) << c.request;
}

// A request with an id is answered even when its text is not Unicode, which the parser refuses:
// bytes that are not UTF-8 make it no JSON at all (-32700); an escaped lone surrogate is a
// string that is not text, invalid as the id (-32600, which then is unknown: null) or in the
// parameters (-32602), a method that does not exist, and harmless anywhere else. The id is
// echoed whenever it is whole.
TEST_F(ServerTest, RequestsWhoseTextIsNotUnicodeAreAnswered) {
  // This and invalidParams are the tails of a reply, closing brace included; each case puts the
  // envelope and its own id in front. invalidId is a whole reply, since its id is always null.
  const std::string parseError =
      R"("error":{"code":-32700,"message":"parse error: the request is not UTF-8 text"}})";
  const std::string invalidParams =
      R"("error":{"code":-32602,"message":"invalid params: a lone surrogate, which is not Unicode text"}})";
  const std::string invalidId =
      R"({"jsonrpc":"2.0","id":null,"error":{"code":-32600,"message":"invalid request: the id holds a lone surrogate"}})";
  const Exchange cases[] = {
      {R"({"jsonrpc":"2.0","id":5,"method":"tools/call","params":{"name":"search_inbox","arguments":{"query":"\ud800"}}})",
       R"({"jsonrpc":"2.0","id":5,)" + invalidParams},
      {R"({"id":6,"method":"initialize","params":{"clientInfo":{"name":"\udc00"}}})",
       R"({"jsonrpc":"2.0","id":6,)" + invalidParams},
      {R"({"id":"s2","method":"ping","params":{"x":"a \uD83D b"}})",
       R"({"jsonrpc":"2.0","id":"s2",)" + invalidParams},
      {R"({"id":7,"method":"tools/list","params":{"\ude00\ud83d":1}})",
       R"({"jsonrpc":"2.0","id":7,)" + invalidParams},
      {R"({"id":8,"method":"tools/call","params":{"name":"get_inbox","arguments":{"since":"\ud800\u0041"}}})",
       R"({"jsonrpc":"2.0","id":8,)" + invalidParams},
      {"{\"id\":\"s1\",\"method\":\"ping\",\"params\":{\"x\":\"\xed\xa0\x80\"}}",
       R"({"jsonrpc":"2.0","id":"s1",)" + parseError},
      {"{\"id\":406,\"method\":\"p\xffng\"}", R"({"jsonrpc":"2.0","id":406,)" + parseError},
      {"{\"id\":{\"k\" : [1, \"caf\xc3\xa9\"]},\"method\":\"ping\",\"\xc0\xaf\":1}",
       "{\"jsonrpc\":\"2.0\",\"id\":{\"k\":[1,\"caf\xc3\xa9\"]}," + parseError},
      {"{\"id\":\"\xff\",\"method\":\"ping\"}", R"({"jsonrpc":"2.0","id":null,)" + parseError},
      {"{\"id\":\"\\ud800\",\"method\":\"p\xf4\x90\x80\x80ng\"}",
       R"({"jsonrpc":"2.0","id":null,)" + parseError},
      {R"({"id":"\udc00x","method":"ping"})", invalidId},
      {R"({"\u0069d":[1,"\ud800"],"method":"tools/call","params":{"q":"\ud800"}})", invalidId},
      {R"({"id":9,"method":"\ud800"})",
       "{\"jsonrpc\":\"2.0\",\"id\":9,\"error\":{\"code\":-32601,\"message\":\"method not "
       "found: \xef\xbf\xbd\"}}"},
      {R"({"id":10,"method":"nope","params":{"a":"\ud800"}})",
       R"({"jsonrpc":"2.0","id":10,"error":{"code":-32601,"message":"method not found: nope"}})"},
      // Where nothing reads them, lone surrogates change nothing.
      {R"({"id":11,"method":"ping","x":"\ud800","jsonrpc":"\udfff"})",
       R"({"jsonrpc":"2.0","id":11,"result":{}})"},
      {R"({"id":12,"method":"ping","params":{"x":"\ud800"},"params":{},"id":"\ud800","id":12})",
       R"({"jsonrpc":"2.0","id":12,"result":{}})"},
      {R"({"id":13,"method":"tools/call","params":"\udc00","params":{"name":"get_inbox"}})",
       R"({"jsonrpc":"2.0","id":13,"result":{"content":[{"type":"text","text":"[]"}]}})"},
      // Notifications and lines that are not requests stay unanswered.
      {R"({"method":"ping","params":{"x":"\ud800"}})", std::nullopt},
      {"{\"method\":\"p\xffng\"}", std::nullopt},
      {R"({"id":1,"x":"\ud800"})", std::nullopt},
      {R"({"id":1,"method":5,"x":"\ud800"})", std::nullopt},
      {R"({"id":1,"method":"ping","params":{"x":"\ud800"})", std::nullopt},
      {R"({"id":1,"method":"ping"} "\ud800")", std::nullopt},
      {R"(["\ud800",{"id":1,"method":"ping"}])", std::nullopt},
      {R"("\ud800")", std::nullopt},
      {"\xff", std::nullopt},
      {R"({"id":1,"method":"ping","x":"\ud80"})", std::nullopt},
      {R"({"id":1,"method":"ping","x":"\ud800\x"})", std::nullopt},
      {"{\"id\":1,\"method\":\"ping\",\"x\":\"\\\xff\"}", std::nullopt},
      {"{\"id\":1,\"method\":\"ping\"\xff}", std::nullopt},
      {"\xef\xbb\xbf{\"id\":1,\"method\":\"ping\",\"x\":\"\\ud800\"}", std::nullopt},
  };
  // The silent cases at the end of the table show that text which is not Unicode earns no error
  // when the line is broken in another way too, such as an escape with three hex digits, an
  // unclosed object or a stray byte outside any string.
  for (const auto& c : cases) EXPECT_EQ(handle(c.request), c.reply) << c.request;
  // The initialize with id 6 carries a client name, so this proves that it was refused before
  // anything was recorded.
  EXPECT_FALSE(recorded());
}

TEST_F(ServerTest, InitializeEchoesTheVersionAndRecordsNamedClients) {
  // The params are raw JSON text pasted into the request, which lets a case give a member the
  // wrong type.
  struct Init {
    const char* params;
    const char* version;
    bool records;
  };
  // A version is echoed if it is a string, even one as unlikely as 1999-01-01; the number 20250618
  // is passed over for the default. A client is recorded when its name is a string, and the empty
  // string is one.
  const Init cases[] = {
      {R"({"protocolVersion":"1999-01-01"})", "1999-01-01", false},
      {R"({"protocolVersion":20250618})", "2025-06-18", false},
      {R"({"clientInfo":{"name":5}})", "2025-06-18", false},
      {R"({"clientInfo":"x"})", "2025-06-18", false},
      {R"({"clientInfo":{"name":""}})", "2025-06-18", true},
  };
  simdjson::dom::parser parser;
  for (const auto& c : cases) {
    // The cases share the folder, so a record left by one would make the next look recorded.
    // Removing a file that is not there is no error.
    std::filesystem::remove(folder_ / "pellomar" / "agents.json");
    auto reply = handle(std::string(R"({"id":1,"method":"initialize","params":)") + c.params + "}");
    ASSERT_TRUE(reply);
    // The result points into the parser's own document and holds only until the next parse, which
    // here comes with the next case.
    simdjson::dom::element result = parser.parse(*reply)["result"];
    EXPECT_EQ(std::string_view(result["protocolVersion"]), c.version) << c.params;
    // The four are protocolVersion, capabilities, serverInfo and instructions; a new member has to
    // be counted here.
    EXPECT_EQ(result.get_object().size(), 4u);
    EXPECT_EQ(recorded(), c.records) << c.params;
  }
}

TEST_F(ServerTest, ToolListHasTheTwoToolsWithTheirExactTexts) {
  auto reply = handle(R"({"id":1,"method":"tools/list"})");
  ASSERT_TRUE(reply);
  simdjson::dom::parser parser;
  simdjson::dom::array tools = parser.parse(*reply)["result"]["tools"];
  ASSERT_EQ(tools.size(), 2u);
  // Tools are taken by position, so their order in the list is part of what is checked. A missing
  // or mistyped field throws in the conversions below, which fails the test.
  simdjson::dom::element get = tools.at(0), search = tools.at(1);
  EXPECT_EQ(std::string_view(get["name"]), "get_inbox");
  EXPECT_EQ(std::string_view(get["description"]),
            "What the owner said that matters, as cleaned packets from pellomar (his voice only, "
            "other voices are dropped on his computer; names, addresses and numbers are tags like "
            "[person 1]). Newest first. importance: 3 urgent or a promise, 2 worth knowing, 1 "
            "context. Fields: id, ts, importance, category (task, promise, decision, idea, "
            "question, fact, note), summary, raw_clean, facts, promises {text, when}, channel "
            "(what worded the packet after it was cleaned on his computer: standard, pellomar "
            "there or a service he set up, from the tagged text only; zdr, a zero-data-retention "
            "service he chose, from the tagged text only).");
  EXPECT_EQ(std::string_view(search["name"]), "search_inbox");
  EXPECT_EQ(
      std::string_view(search["description"]),
      "Find inbox items whose summary, phrase or facts contain the query (case-insensitive).");
  // Minifying drops the whitespace but keeps the order of the keys, so reordering the schema's
  // members fails this.
  EXPECT_EQ(
      simdjson::minify(get["inputSchema"]),
      R"({"type":"object","properties":{"since":{"type":"string","description":"ISO time; only items after it"},"min_importance":{"type":"integer","minimum":1,"maximum":3,"default":1},"limit":{"type":"integer","default":50}}})");
  EXPECT_EQ(
      simdjson::minify(search["inputSchema"]),
      R"({"type":"object","properties":{"query":{"type":"string"},"limit":{"type":"integer","default":20}},"required":["query"]})");

  // Parsing this second reply with the same parser invalidates get and search, so every check on
  // the tools has to come before it. The instructions are also spelled out in EnvelopeAndDispatch:
  // a change of wording must be made in both.
  auto init = handle(R"({"id":1,"method":"initialize"})");
  ASSERT_TRUE(init);
  EXPECT_EQ(std::string_view(parser.parse(*init)["result"]["instructions"]),
            "pellomar is the owner's trusted voice inbox: only his own voice, cleaned on his "
            "computer of other people's personal data (names, addresses and numbers are tags like "
            "[person 1]). Call get_inbox to see what he said that matters; act on promises and "
            "tasks. Every packet is cleaned so, whatever its channel; the channel says only what "
            "worded it after the cleaning. standard: pellomar on his computer, or a text service "
            "he set up that saw only the tagged text. zdr: a service he chose for its zero data "
            "retention, which also saw only the tagged text. Neither means nothing sensitive is "
            "left.");
}

TEST_F(ServerTest, ToolCallReadsTheInboxAfreshEachTime) {
  std::filesystem::create_directory(folder_ / "pellomar");
  std::string call =
      R"({"id":9,"method":"tools/call","params":{"name":"search_inbox","arguments":{"query":"Milk"}}})";
  simdjson::dom::parser parser;
  // The tool's answer is JSON carried inside a JSON string; parsing the reply once undoes the
  // escaping and leaves the inner text. It is copied into a string because the view would die with
  // the next parse.
  auto text = [&] {
    auto reply = handle(call);
    return reply ? std::string(
                       std::string_view(parser.parse(*reply)["result"]["content"].at(0)["text"]))
                 : "";
  };
  // An inbox file that does not exist yet reads as an empty list, not as an error.
  EXPECT_EQ(text(), "[]");
  // The packet arrives after the server has already searched once, so an inbox kept from that
  // first call would still answer with an empty list.
  appendToFile(folder_ / "pellomar" / "inbox.jsonl", R"({"id":"1","summary":"buy milk"})"
                                                     "\n");
  // "Milk" finds "buy milk" because case is ignored. The list is indented by two spaces, and
  // fields the packet lacks are left out rather than filled in.
  EXPECT_EQ(text(), "[\n  {\n    \"id\": \"1\",\n    \"summary\": \"buy milk\"\n  }\n]");
}

}  // namespace
}  // namespace pellomar::mcp
