/*
 * Turns engine events into JSON messages. A visitor with one overload per event type builds the
 * plain message, so a new event type without an overload does not compile. The variant with spans
 * starts from that same message and adds to it for results only.
 */
#include "app/event_message.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace pellomar {
namespace {

using nlohmann::json;

struct Message {
  json operator()(const engine_event::Level& e) const {
    // The braces make an object because each inner pair starts with a string; otherwise the
    // library would build an array.
    return {{"type", "level"}, {"rms", floatNumber(e.rms)}};
  }
  json operator()(const engine_event::Speech& e) const {
    return {{"type", "speech"}, {"on", e.on}};
  }
  json operator()(const engine_event::Heard& e) const {
    const Heard& h = e.heard;
    // Accepted and rejected segments carry the same fields and differ only in their type.
    json m = {{"type", h.accepted ? "heard" : "rejected"},
              {"text", h.text},
              {"start", h.start},
              {"duration", h.duration},
              {"gate_ms", h.gateMs},
              {"asr_ms", h.asrMs}};
    if (h.score) m["score"] = floatNumber(*h.score);
    return m;
  }
  json operator()(const engine_event::EnrollProgress& e) const {
    return {{"type", "enroll_progress"}, {"seconds", e.seconds}, {"needed", e.needed}};
  }
  json operator()(const engine_event::Enrolled& e) const {
    return {{"type", "enrolled"}, {"windows", e.windows}};
  }
  json operator()(const engine_event::Ready& e) const {
    return {{"type", "ready"}, {"enrolled", e.enrolled}, {"learned", e.learned}};
  }
  json operator()(const engine_event::Listening& e) const {
    return {{"type", "listening"}, {"on", e.on}};
  }
  json operator()(const engine_event::Error& e) const {
    return {{"type", "error"}, {"text", e.text}};
  }
};

}  // namespace

json floatNumber(float value) {
  // Non-finite values have no JSON form; the serialiser writes them as null.
  if (!std::isfinite(value)) return static_cast<double>(value);
  char buf[32];
  // to_chars writes no terminator, so one byte is held back for the one strtod needs. The shortest
  // text of a float is far below 31 characters.
  auto end = std::to_chars(buf, buf + sizeof buf - 1, value).ptr;
  *end = '\0';
  // The double nearest the float's shortest text prints back as that same text.
  return std::strtod(buf, nullptr);
}

json eventMessage(const EngineEvent& event) { return std::visit(Message{}, event); }

json eventMessageWithSpans(const EngineEvent& event) {
  json m = eventMessage(event);
  if (const auto* e = std::get_if<engine_event::Heard>(&event)) {
    json spans = json::array();
    // Two numbers become an inner array here, as the first is not a string key.
    for (const Span& s : e->heard.spans) spans.push_back({s.lo, s.hi});
    m["spans"] = std::move(spans);
  }
  return m;
}

}  // namespace pellomar
