#include "engine/event_message.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace pellomar {
namespace {

using nlohmann::json;

struct Message {
  json operator()(const engine_event::Level& e) const {
    return {{"type", "level"}, {"rms", floatNumber(e.rms)}};
  }
  json operator()(const engine_event::Speech& e) const {
    return {{"type", "speech"}, {"on", e.on}};
  }
  json operator()(const engine_event::Heard& e) const {
    const Heard& h = e.heard;
    json m = {{"type", h.accepted ? "heard" : "rejected"},
              {"text", validUtf8(h.text)},
              {"start", h.start},
              {"duration", h.duration},
              {"gate_ms", h.gateMs},
              {"asr_ms", h.asrMs}};
    if (h.score) m["score"] = floatNumber(*h.score);
    return m;
  }
  json operator()(const engine_event::EnrollProgress& e) const {
    json m = {{"type", "enroll_progress"}, {"seconds", e.seconds}, {"needed", e.needed}};
    // What holds the voice back once the leader has its seconds: its lead over the next voice.
    if (e.strict && e.leadNeeded > 0) {
      m["leader"] = e.leader;
      m["rival"] = e.rival;
      m["lead_needed"] = e.leadNeeded;
    }
    return m;
  }
  json operator()(const engine_event::Enrolled& e) const {
    json m = {{"type", "enrolled"}, {"windows", e.windows}};
    if (e.strict && e.again) m["again"] = true;
    return m;
  }
  json operator()(const engine_event::Dropped& e) const {
    return {{"type", "dropped"},
            {"start", e.start},
            {"duration", e.duration},
            {"reason", e.unsettled ? "unsettled" : "budget"}};
  }
  json operator()(const engine_event::Ready& e) const {
    return {{"type", "ready"}, {"enrolled", e.enrolled}, {"learned", e.learned}};
  }
  json operator()(const engine_event::Listening& e) const {
    return {{"type", "listening"}, {"on", e.on}};
  }
  json operator()(const engine_event::Strict& e) const {
    return {{"type", "strict"}, {"on", e.on}};
  }
  json operator()(const engine_event::Recording& e) const {
    return {{"type", "recording"}, {"seconds", e.seconds}, {"needed", e.needed}};
  }
  json operator()(const engine_event::Error& e) const {
    return {{"type", "error"}, {"text", validUtf8(e.text)}};
  }
};

// How many bytes a sequence that starts with `lead` takes, and the range its second byte must
// lie in (the rest lie in 80..BF); 0 for a byte that starts none. The narrowed second-byte
// ranges rule out overlong forms, surrogates and code points above U+10FFFF.
struct Lead {
  int length;
  unsigned char low, high;
};

Lead leadOf(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

}  // namespace

std::string validUtf8(std::string_view text) {
  constexpr std::string_view replacement = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    if (byte(i) < 0x80) {
      out += text[i++];
      continue;
    }
    Lead lead = leadOf(byte(i));
    size_t end = i + 1;
    int missing = lead.length - 1;
    for (; missing > 0 && end < text.size(); ++end, --missing) {
      unsigned char low = end == i + 1 ? lead.low : 0x80;
      unsigned char high = end == i + 1 ? lead.high : 0xBF;
      if (byte(end) < low || byte(end) > high) break;
    }
    if (lead.length > 0 && missing == 0)
      out.append(text.substr(i, end - i));
    else
      out += replacement;  // for the bytes that fitted; the one that broke off starts anew
    i = end;
  }
  return out;
}

json floatNumber(float value) {
  // Non-finite values have no JSON form; the serialiser writes them as null.
  if (!std::isfinite(value)) return static_cast<double>(value);
  char buf[32];
  auto end = std::to_chars(buf, buf + sizeof buf - 1, value).ptr;
  *end = '\0';
  // The double nearest the float's shortest text prints back as that same text.
  return std::strtod(buf, nullptr);
}

json eventMessage(const EngineEvent& event) { return std::visit(Message{}, event); }

const char* errorKindName(engine_event::ErrorKind kind) {
  using engine_event::ErrorKind;
  switch (kind) {
    case ErrorKind::models:
      return "models";
    case ErrorKind::microphone:
      return "microphone";
    case ErrorKind::soundFile:
      return "sound_file";
    case ErrorKind::autostart:
      return "autostart";
    case ErrorKind::enrollment:
      return "enrollment";
    case ErrorKind::other:
      break;
  }
  return "other";
}

json eventMessageWithSpans(const EngineEvent& event) {
  json m = eventMessage(event);
  if (const auto* e = std::get_if<engine_event::Heard>(&event)) {
    json spans = json::array();
    for (const Span& s : e->heard.spans) spans.push_back({s.lo, s.hi});
    m["spans"] = std::move(spans);
  }
  return m;
}

}  // namespace pellomar
