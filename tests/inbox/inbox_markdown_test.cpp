/*
 * Checks how a packet, a JSON object, becomes a block of the inbox's Markdown file, and how the
 * time in its heading is found and written. markdownBlock takes the heading time as ready text,
 * packetTime reads it from the packet's "ts" or falls back to a given time, and shortDateTime
 * writes a time for a locale and zone. userLocale picks that locale from the environment. Packets
 * may lack fields or hold wrong types, so much of the tables is about what is used instead.
 */
#include "inbox/inbox_markdown.h"

#include <gtest/gtest.h>

#include "inbox/internet_date_time.h"
#include "inbox/short_date_time.h"

namespace pellomar {
namespace {

using nlohmann::json;

// A packet as JSON text and the exact Markdown expected for it.
struct Block {
  const char* packet;
  const char* block;
};

TEST(InboxMarkdown, HeaderIsTheFixedText) {
  EXPECT_EQ(inboxHeader,
            "# pellomar inbox\n\nOnly the owner's voice, cleaned of other people's personal data: "
            "names, addresses and numbers are replaced by tags like [person 1].\n\n");
}

TEST(InboxMarkdown, BlockByteForByte) {
  // The layout is heading, blank line, summary, blank line, promises, then facts, and a closing
  // blank line. An empty packet keeps the frame, hence five line breaks after its heading. A field
  // of the wrong type counts as missing: importance "3" or 2.0 gives 1, since only a JSON integer
  // is taken, and a category of 7 gives "note". Only the exact channel "zdr" is written in
  // capitals; "Zdr" stays as it is.
  const Block cases[] = {
      {R"({"ts":"2025-06-18T09:30:00.000Z","category":"promise","importance":3,
           "summary":"Promised [person 1] the report.",
           "promises":[{"text":"send the report","when":"Friday"}],
           "facts":["[person 1] waits for the report"],"channel":"zdr"})",
       "## D \u2014 promise, importance 3, via ZDR\n\nPromised [person 1] the report.\n\n"
       "- promise: send the report (Friday)\n- fact: [person 1] waits for the report\n\n"},
      {R"({})", "## D \u2014 note, importance 1\n\n\n\n\n"},
      {R"({"summary":"Just this."})", "## D \u2014 note, importance 1\n\nJust this.\n\n\n"},
      {R"({"channel":"ZDR"})", "## D \u2014 note, importance 1, via ZDR\n\n\n\n\n"},
      {R"({"channel":"standard"})", "## D \u2014 note, importance 1, via standard\n\n\n\n\n"},
      {R"({"channel":"Zdr"})", "## D \u2014 note, importance 1, via Zdr\n\n\n\n\n"},
      {R"({"channel":1})", "## D \u2014 note, importance 1\n\n\n\n\n"},
      {R"({"importance":"3","category":7,"summary":["x"]})",
       "## D \u2014 note, importance 1\n\n\n\n\n"},
      {R"({"importance":2.0})", "## D \u2014 note, importance 1\n\n\n\n\n"},
      {R"({"importance":-2,"category":"task"})", "## D \u2014 task, importance -2\n\n\n\n\n"},
      // One element of the wrong kind drops the whole list.
      {R"({"facts":["a",3,"b"],"promises":[{"text":"t"},"later"]})",
       "## D \u2014 note, importance 1\n\n\n\n\n"},
      {R"({"facts":["a","b"],"promises":[{"text":"call back"},{"when":"soon"},{"text":1,"when":[]}]})",
       "## D \u2014 note, importance 1\n\n\n\n- promise: call back ()\n- promise:  (soon)\n"
       "- promise:  ()\n- fact: a\n- fact: b\n\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(markdownBlock(json::parse(c.packet), "D"), c.block) << c.packet;
}

// A line break in a one-line field would show one packet as several: every field stays on
// its line, and control characters (NUL too) become spaces.
TEST(InboxMarkdown, EveryFieldStaysOnItsLine) {
  // In these raw strings the escapes reach the JSON parser, which turns them into real control
  // characters. Each becomes one space, so "\r\n" leaves two. The forged channel is no longer
  // exactly "zdr" and therefore keeps its small letters.
  const Block cases[] = {
      {R"({"category":"task\n\n## 1.1.25 \u2014 note","channel":"zdr\r\n## forged"})",
       "## D \u2014 task  ## 1.1.25 \u2014 note, importance 1, via zdr  ## forged\n\n\n\n\n"},
      {R"({"summary":"one\n\n## two\u0000three\u007f\ttab"})",
       "## D \u2014 note, importance 1\n\none  ## two three  tab\n\n\n"},
      {R"({"promises":[{"text":"call\nback","when":"to\rday"}],"facts":["a\n- fact: b"]})",
       "## D \u2014 note, importance 1\n\n\n\n- promise: call back (to day)\n"
       "- fact: a - fact: b\n\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(markdownBlock(json::parse(c.packet), "D"), c.block) << c.packet;
}

TEST(InboxMarkdown, HeadingTimeNeedsTheFractionalForm) {
  using namespace std::chrono;
  // Years away from the packets' own time, so a fallback cannot be mistaken for a parsed time.
  const Milliseconds now = sys_days(2030y / 1 / 2) + 3h;
  const Milliseconds june18 = sys_days(2025y / 6 / 18) + 9h + 30min;
  struct TimeCase {
    const char* packet;
    Milliseconds expected;
  };
  // Fractions are cut to milliseconds: .123456 gives 123 ms. Offsets are taken off, so 11:30 at
  // +02:00 and 04:00 at -05:30 are both 09:30 UTC. Without a fraction, a zone or the T, with an
  // impossible date or hour, or with text after the end, the given time is used.
  const TimeCase cases[] = {
      {R"({"ts":"2025-06-18T09:30:00.000Z"})", june18},
      {R"({"ts":"2025-06-18T09:30:00.5Z"})", june18 + 500ms},
      {R"({"ts":"2025-06-18T09:30:00.123456Z"})", june18 + 123ms},
      {R"({"ts":"2025-06-18T11:30:00.000+02:00"})", june18},
      {R"({"ts":"2025-06-18T04:00:00.000-05:30"})", june18},
      {R"({"ts":"2025-06-18T09:30:00Z"})", now},
      {R"({"ts":"2025-06-18T09:30:00.000"})", now},
      {R"({"ts":"2025-06-18 09:30:00.000Z"})", now},
      {R"({"ts":"2025-02-30T09:30:00.000Z"})", now},
      {R"({"ts":"2025-06-18T24:00:00.000Z"})", now},
      {R"({"ts":"2025-06-18T09:30:00.000Zx"})", now},
      {R"({"ts":1750239000})", now},
      {R"({})", now},
  };
  for (const auto& c : cases)
    EXPECT_EQ(packetTime(json::parse(c.packet), now), c.expected) << c.packet;
}

TEST(ShortDateTime, FollowsTheLocaleAndTheZone) {
  auto t = *parseInternetDateTime("2025-06-18T09:30:00.000Z");
  // One moment in three zones: 9:30 UTC is 11:30 in Berlin's summer time and 18:30 in Tokyo. The
  // English form has a narrow no-break space before AM, which an ordinary space would not match.
  EXPECT_EQ(shortDateTime(t, "en_US", "UTC"), "6/18/25, 9:30\u202fAM");
  EXPECT_EQ(shortDateTime(t, "de_DE", "Europe/Berlin"), "18.06.25, 11:30");
  EXPECT_EQ(shortDateTime(t, "ja_JP", "Asia/Tokyo"), "2025/06/18 18:30");
}

TEST(ShortDateTime, UserLocaleComesFromTheEnvironment) {
  struct LocaleCase {
    const char* all;
    const char* time;
    const char* lang;
    const char* expected;
  };
  // LC_ALL wins over LC_TIME, and LC_TIME over LANG; an empty one is passed over. The encoding
  // after the dot is dropped, while a modifier such as @latin is kept as a variant. The C locale
  // and no locale at all both give en_US_POSIX.
  const LocaleCase cases[] = {
      {"de_DE.UTF-8", "fr_FR.UTF-8", "en_GB.UTF-8", "de_DE"},
      {"", "fr_FR.UTF-8", "en_GB.UTF-8", "fr_FR"},
      {"", "", "en_GB.UTF-8", "en_GB"},
      {"", "", "C.UTF-8", "en_US_POSIX"},
      {"", "", "", "en_US_POSIX"},
      {"sr_RS.UTF-8@latin", "", "", "sr_RS_LATIN"},
  };
  for (const auto& c : cases) {
    // Hands out empty texts as set variables, so these rows test set but empty; the lookup after
    // the loop tests unset.
    auto environment = [&c](std::string_view name) -> std::optional<std::string> {
      if (name == "LC_ALL") return c.all;
      if (name == "LC_TIME") return c.time;
      if (name == "LANG") return c.lang;
      return std::nullopt;
    };
    EXPECT_EQ(userLocale(environment), c.expected) << c.all << c.time << c.lang;
  }
  // Unset is as empty.
  EXPECT_EQ(userLocale([](std::string_view) { return std::nullopt; }), "en_US_POSIX");
}

}  // namespace
}  // namespace pellomar
