// Inbox files and tool calls whose answers were recorded from the reader that read the whole
// file into memory (reader_expected.json): the block reader must answer them byte for byte alike.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace pellomar::testing {

// Builds a grid of inbox texts and tool calls for comparing a reader's answers with recorded ones.
// The reader test writes each inbox to a file, reads it under its limit at several block sizes and
// puts every call to the result. A case finds its recorded answers by name and a call finds its
// own by position, so renaming a case or reordering the calls breaks the match until the recording
// follows.
struct ReaderCase {
  std::string name;
  std::string inbox;
  // In bytes, counted back from the end of the file, so a small limit keeps the newest lines; it
  // may exceed the file's size.
  size_t limit;  // how much of the file may be read
};

struct ReaderCall {
  const char* tool;
  const char* arguments;
};

inline const std::vector<ReaderCall>& readerCalls() {
  // The upper-case query equals no stored text: record 1 has "café" and record 4 "Café", so an
  // answer naming them depends on matching É with é.
  static const std::vector<ReaderCall> calls = {
      {"get_inbox", "{}"},
      {"get_inbox", R"({"min_importance":0,"limit":1000})"},
      {"get_inbox", R"({"limit":2})"},
      {"search_inbox", R"({"query":"CAFÉ"})"},
      {"search_inbox", R"({"query":"e","limit":1000})"},
  };
  return calls;
}

inline std::vector<ReaderCase> readerCases() {
  constexpr size_t whole = size_t{256} << 20;
  // Between the four records stand an empty line, an array and a null: the last two are valid JSON
  // but not objects.
  const std::string good =
      R"({"id":"1","ts":"2025-06-18T09:30:00.000Z","importance":1,"summary":"Call the café"})"
      "\n"
      R"({"id":"2","ts":"2025-06-18T09:31:00.000Z","importance":3,"facts":["Ångström","Ε"]})"
      "\n"
      "\n"
      R"([{"id":"array","ts":"2025-06-18T09:32:00.000Z","importance":3}])"
      "\n"
      R"({"id":"3","ts":"2025-06-18T09:33:00.000Z","importance":2,"summary":"See 😀 there",)"
      R"("raw_clean":"a longer line that spans more than a few small blocks of the reader"})"
      "\n"
      "null\n"
      R"({"id":"4","ts":"2025-06-18T09:34:00.000Z","importance":2,"summary":"Straße Café"})"
      "\n";
  // Has no line break, so each case chooses how the file ends. Dropping its last 9 bytes removes
  // the whole value "Naïve" with its quotes and the brace, as ï takes two bytes.
  const std::string last =
      R"({"id":"5","ts":"2025-06-18T09:35:00.000Z","importance":3,"summary":"Naïve"})";
  std::string crlf;
  // Works byte by byte, which leaves multi-byte characters intact because none contains the byte
  // of a line break.
  for (char c : good + last + "\n") crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  // The oldest line of `good` ends at its first line break.
  const size_t oldest = good.find('\n') + 1;
  // The byte 0xFF never occurs in UTF-8, so this line is invalid while the rest of the file is
  // valid.
  const std::string older =
      R"({"id":"0","ts":"2025-06-18T09:29:00.000Z","importance":3,"summary":")"
      "caf\xc3\xa9 \xff\"}\n";
  const std::string bounded = older + good + last + "\n";
  // With a limit of size minus n, reading starts at byte n. Taking off older.size() starts it
  // exactly at record 1, and one more byte starts it inside that record, which is then no longer
  // whole. Likewise last.size() + 1 covers the newest line and its line break, while last.size()
  // already misses that line's first byte.
  return {
      {"valid", good + last + "\n", whole},
      {"no line break at the end", good + last, whole},
      {"empty", "", whole},
      {"only line breaks", "\n\n\n", whole},
      {"invalid byte in an old line", older + good + last + "\n", whole},
      {"lone continuation byte", good + "\x80\n" + last + "\n", whole},
      {"overlong form", good + "{\"id\":\"x\",\"summary\":\"\xc0\xaf\"}\n" + last, whole},
      {"surrogate", good + "{\"id\":\"x\",\"summary\":\"\xed\xa0\x80\"}\n" + last, whole},
      {"past U+10FFFF", good + "{\"id\":\"x\",\"summary\":\"\xf4\x90\x80\x80\"}\n" + last, whole},
      {"character cut short inside the file",
       good + "{\"id\":\"x\",\"summary\":\"\xe2\x82\n" + last, whole},
      {"half-written last line", good + last.substr(0, last.size() - 9), whole},
      {"half-written inside a two-byte character", good + "{\"id\":\"x\",\"summary\":\"caf\xc3",
       whole},
      {"half-written inside a four-byte character",
       good + "{\"id\":\"x\",\"summary\":\"\xf0\x9f\x98", whole},
      {"half-written line that is all of the file", "{\"id\":\"x\",\"summary\":\"\xe2\x82", whole},
      {"ends in a byte no character starts with", good + "{\"id\":\"x\",\"summary\":\"\xc1", whole},
      {"ends in a byte past U+10FFFF", good + "{\"id\":\"x\",\"summary\":\"\xf5", whole},
      {"ends in four continuation bytes", good + "{\"id\":\"x\",\"summary\":\"\xf0\x9f\x98\x80\x80",
       whole},
      {"CR LF", crlf, whole},
      {"CR LF, half-written", crlf + "{\"id\":\"x\",\"summary\":\"\xc3", whole},
      // Past the bound only whole lines of the tail count, and bytes before it are never checked.
      {"bound cuts the invalid oldest line", bounded, bounded.size() - 1},
      {"bound on a line boundary", bounded, bounded.size() - older.size()},
      {"bound one byte inside a line", bounded, bounded.size() - older.size() - 1},
      {"bound inside a character", bounded, bounded.size() - older.size() + 5},
      {"bound on an invalid byte", bounded, bounded.size() - older.size() + 3},
      {"bound below the oldest line kept", bounded, bounded.size() - older.size() - oldest},
      {"bound keeps only the newest line", bounded, last.size() + 1},
      {"bound smaller than the newest line", bounded, last.size()},
      {"bound over a half-written line", bounded + "{\"id\":\"x\",\"summary\":\"\xc3",
       bounded.size() - older.size() + 4},
      {"bound over CR LF lines", crlf, crlf.size() - 10},
      {"bound equal to the size", bounded, bounded.size()},
      {"bound past the size", bounded, bounded.size() + 1},
  };
}

}  // namespace pellomar::testing
