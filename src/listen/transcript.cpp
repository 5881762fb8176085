/*
 * Turns engine events into lines for a person and keeps the tallies for the closing summary.
 * line() is stateful: it takes events in the order they happen, since the wording of progress and
 * Ready lines depends on what was said before. Each decided or dropped segment also adds to a
 * counter that summary() reads at the end. Helpers at the top keep times and scores in a fixed
 * shape.
 */
#include "listen/transcript.h"

#include <algorithm>
#include <cmath>

#include "common/fixed_text.h"
#include "engine/event_message.h"

namespace pellomar::listen {
namespace {

// Stream time as m:ss, whole seconds down, so 59.9 s is still 0:59.
std::string clock(double seconds) {
  // Negative times count as zero. 75.9 becomes 75, which gives "1:15"; 65 needs the added zero for
  // "1:05".
  long whole = static_cast<long>(std::floor(std::max(seconds, 0.0)));
  std::string ss = std::to_string(whole % 60);
  return std::to_string(whole / 60) + ":" + (ss.size() < 2 ? "0" : "") + ss;
}

// Five columns: " 0.97", "-0.31", or a dash when the segment was not scored.
std::string score(const std::optional<float>& value) {
  // Four spaces and the dash fill the same five columns as a number; NaN and infinity count as not
  // scored.
  if (!value || !std::isfinite(*value)) return "    \u2014";
  std::string text = fixedText(*value, 2);
  // A tiny negative such as -0.004 rounds to "-0.00"; the sign would suggest a value below zero.
  if (text == "-0.00") text = "0.00";
  // The test comes before the subtraction because size() is unsigned: a text longer than five
  // would otherwise wrap to a huge count.
  return std::string(text.size() < 5 ? 5 - text.size() : 0, ' ') + text;
}

std::string learning(double seconds, double needed) {
  return "learning the owner's voice: " + std::to_string(static_cast<int>(seconds)) + " of " +
         std::to_string(static_cast<int>(needed)) + " s";
}

}  // namespace

std::optional<std::string> Transcript::line(const EngineEvent& event) {
  if (const auto* e = std::get_if<engine_event::Heard>(&event)) {
    const Heard& h = e->heard;
    std::string said;
    if (h.accepted) {
      ++kept_;
      // Sums the spans, not the segment's duration: spans 1.0 to 2.5 and 3.0 to 4.0 add 2.5 s,
      // without the gap between them.
      for (const Span& s : h.spans) keptSeconds_ += s.hi - s.lo;
      said = h.text.empty() ? "(no text)" : validUtf8(h.text);
    } else {
      ++rejected_;
      said = "(not kept, " + fixedText(h.duration, 1) + " s)";
    }
    return clock(h.start) + "  " + (h.accepted ? "owner" : "other") + "  " + score(h.score) + "  " +
           said;
  }
  if (const auto* e = std::get_if<engine_event::Dropped>(&event)) {
    ++(e->unsettled ? unsettled_ : overBudget_);
    return clock(e->start) + "  held   " + score(std::nullopt) + "  (not decided: " +
           (e->unsettled ? "the voice had not settled" : "over the held audio's budget") + ", " +
           fixedText(e->duration, 1) + " s)";
  }
  if (const auto* e = std::get_if<engine_event::EnrollProgress>(&event)) {
    // Capped so the line does not read "25 of 20 s" while the voice still waits for its lead.
    const double seconds = std::min(e->seconds, e->needed);
    const int whole = static_cast<int>(seconds);
    std::string text = learning(seconds, e->needed);
    // Only the first progress line after the voice was known says "again", placed before the
    // colon; clearing known_ keeps later lines plain.
    if (known_) text.insert(text.find(':'), " again");
    known_ = false;
    // What still holds the voice back once the leader has its seconds: a lone voice (strict
    // mode) needs more speech of its own, any other its lead.
    if (e->leadNeeded > 0 && e->strict && e->rival <= 0)
      text += "; no other voice heard yet, a lone voice needs more: " +
              std::to_string(static_cast<int>(e->leader)) + " of " +
              std::to_string(static_cast<int>(std::ceil(e->leadNeeded))) + " s";
    else if (e->leadNeeded > 0)
      text += "; it must lead the next voice: " + std::to_string(static_cast<int>(e->leader)) +
              " of " + std::to_string(static_cast<int>(std::ceil(e->leadNeeded))) +
              " s against its " + std::to_string(static_cast<int>(e->rival)) + " s";
    else if (lastLearned_ && whole < *lastLearned_)
      text += " (fewer than before: the voices heard were grouped anew)";
    // Stored whichever ending was chosen above, so the next line compares with the number last
    // shown. After 12, a 9 gets the note about grouping anew; another 12 does not.
    lastLearned_ = whole;
    return text;
  }
  if (const auto* e = std::get_if<engine_event::Enrolled>(&event)) {
    known_ = true;
    // A new round of learning starts with nothing to compare, so its lower first count is not
    // reported as a drop.
    lastLearned_.reset();
    if (!e->again) return "owner's voice settled";
    if (e->strict) return "owner's voice settled anew, on the voice that now clearly leads";
    return "owner's voice trusted again: it has twice the next voice's speech";
  }
  if (const auto* e = std::get_if<engine_event::Ready>(&event)) {
    // The first comes with the models; later ones follow a reset or an enrolment.
    bool first = !ready_;
    ready_ = true;
    known_ = e->enrolled;
    lastLearned_.reset();
    if (!first) return e->enrolled ? "owner's voice settled" : "the owner's voice is forgotten";
    if (e->enrolled) return "ready: the owner's voice is known";
    if (e->learned > 0) return "ready: " + learning(e->learned, learnSeconds_);
    return "ready: learning the owner's voice from what it hears";
  }
  if (const auto* e = std::get_if<engine_event::Error>(&event))
    return "error: " + validUtf8(e->text);
  if (const auto* e = std::get_if<engine_event::Recording>(&event)) {
    // Every five seconds: a line per progress event would bury the rest.
    if (e->seconds == 0)
      return "recording the owner's voice: read aloud for " + fixedText(e->needed, 0) + " s";
    // Multiples of five pass, and so does the end: with 12 s needed, lines come at 5, 10 and 12.
    if (std::fmod(e->seconds, 5.0) != 0 && e->seconds < e->needed) return std::nullopt;
    return "recording the owner's voice: " + fixedText(e->seconds, 0) + " of " +
           fixedText(e->needed, 0) + " s";
  }
  if (const auto* e = std::get_if<engine_event::Listening>(&event))
    return e->on ? "listening to the microphone" : "not listening";
  return std::nullopt;
}

std::string Transcript::fileLine(std::string_view name) { return validUtf8(name) + ":"; }

std::string Transcript::summary(double seconds) const {
  std::string undecided;
  if (overBudget_ + unsettled_ > 0) {
    undecided = ", " + std::to_string(overBudget_ + unsettled_) + " not decided (";
    if (overBudget_ > 0) undecided += std::to_string(overBudget_) + " over the held budget";
    // The comma appears only between two reasons, as in "3 not decided (2 over the held budget, 1
    // before the voice settled)".
    if (overBudget_ > 0 && unsettled_ > 0) undecided += ", ";
    if (unsettled_ > 0) undecided += std::to_string(unsettled_) + " before the voice settled";
    undecided += ")";
  }
  return std::to_string(kept_) + (kept_ == 1 ? " segment" : " segments") + " kept (" +
         fixedText(keptSeconds_, 1) + " s of speech), " + std::to_string(rejected_) + " rejected" +
         undecided + ", in " + fixedText(seconds, 1) + " s";
}

}  // namespace pellomar::listen
