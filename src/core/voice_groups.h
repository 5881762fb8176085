// Strict mode's picture of who is heard: every segment's embedding joins the group of the voice
// it is nearest to, and each group counts its speech, this run's and (halved at every start)
// that of earlier runs. The owner is the voice that is there day after day, so what earlier
// runs heard counts as evidence too. Only centroids and seconds are kept, never audio.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "core/samples.h"
#include "core/strict_settings.h"

namespace pellomar {

struct VoiceGroup {
  Embedding centroid;  // unit length
  double seconds = 0;  // speech heard in this run
  double earlier = 0;  // speech remembered from earlier runs, already weighed down
  int members = 0;     // segments of this run
  // The voice's level in this run, dB below full scale averaged over its speech; none before
  // a segment with a level has joined (earlier runs keep no level).
  double levelDb = 0;
  double levelSeconds = 0;
  // This run's speech when the voice now settled was elected: what each voice said since.
  double atSettling = 0;
  // This run's speech said before any other voice was heard in this run. A voice that said
  // settleSeconds alone may as well be a visitor's monologue as the owner: such an opening
  // does not count towards a lead.
  double opening = 0;

  double evidence() const { return seconds + earlier; }
  double sinceSettling() const { return seconds - atSettling; }
  // Evidence without a monologue's opening; of this run alone, or all.
  double counted(const StrictSettings& s) const { return earlier + countedThisRun(s); }
  double countedThisRun(const StrictSettings& s) const;
};

// Segments too short to stand for a voice alone, joined while they sound alike until the
// stretch is long enough to join a group.
struct ShortStretch {
  Embedding sum;  // their embeddings weighed by seconds
  double seconds = 0;
  double levelDb = 0;  // averaged over the seconds that had a level
  double levelSeconds = 0;
};

// Where the election stands: the leading group, its rival, and whether the lead is clear.
// The leader and its rival are the voices with the most counted evidence (VoiceGroup::counted).
struct Lead {
  std::size_t leader = 0;
  double leaderSeconds = 0;  // evidence, in seconds of speech
  double rivalSeconds = 0;   // 0 without a rival
  // How much louder the leader is than the rival in this run, in dB; 0 unless both were heard.
  double louderDb = 0;
  bool clear = false;
  // Evidence the leader would need against this rival for a clear lead; loneSettleSeconds
  // while no other voice has been heard at all.
  double neededSeconds = 0;
};

class VoiceGroups {
 public:
  // Adds one segment's embedding; returns its group, or nothing for an empty or non-finite one.
  std::optional<std::size_t> add(std::span<const float> e, double seconds,
                                 const StrictSettings& settings,
                                 std::optional<double> levelDb = std::nullopt);
  // Adds a segment shorter than `stretchSeconds`: its seconds count for the group it is near
  // (at shortJoinSimilarity; the centroid stays, as one short segment says little), or it
  // joins a stretch of short segments that sound alike, which joins a group once it has
  // `stretchSeconds`. Returns the group it counted for, if any.
  std::optional<std::size_t> addShort(std::span<const float> e, double seconds,
                                      double stretchSeconds, const StrictSettings& settings,
                                      std::optional<double> levelDb = std::nullopt);
  // The group nearest `e` when it is near enough to count as that voice.
  std::optional<std::size_t> nearest(std::span<const float> e,
                                     const StrictSettings& settings) const;
  // The leading group by counted evidence and whether it leads clearly: clearLead over the
  // runner-up's counted evidence, or loneSettleSeconds when no other voice has any evidence.
  // Nothing without groups. With `against`, the lead is measured against that group rather
  // than the runner-up (for re-election: does the leader clearly beat the settled voice?).
  // `thisRunOnly`: as if earlier runs had heard nothing.
  std::optional<Lead> lead(const StrictSettings& settings,
                           std::optional<std::size_t> against = std::nullopt,
                           bool thisRunOnly = false) const;
  // Whether this run's speech alone would elect `group`.
  bool agrees(std::size_t group, const StrictSettings& settings) const;

  // What a new run starts from: this run's speech becomes earlier speech, weighed down, and a
  // voice elected before is provisional.
  void carryOver(const StrictSettings& settings);
  // The strict election settles on `group` (a re-election included): said once, and what
  // every voice says from here on is measured against it. Provisional unless this run's
  // speech agrees.
  void settle(std::size_t group, const StrictSettings& settings);

  const std::vector<VoiceGroup>& groups() const { return groups_; }
  std::vector<VoiceGroup>& groups() { return groups_; }
  bool empty() const { return groups_.empty(); }

  // Strict settlings of this run, a re-election included: each is said once.
  int elections = 0;
  // The group the strict election settled on; nothing for a voice enrolled or settled by the
  // usual election, which no other voice may take the place of.
  std::optional<std::size_t> elected;
  // The elected voice rests on earlier runs' evidence, not on this run's speech: strict mode
  // passes nothing until this run agrees (agrees) or another voice replaces it.
  bool provisional = false;

 private:
  // Counts `seconds` of this run for group `at`, as part of a lone opening when no other
  // voice has been heard in this run.
  void count(std::size_t at, double seconds);

  std::vector<VoiceGroup> groups_;
  std::vector<ShortStretch> stretches_;
};

// Whether `leader` seconds clearly lead `rival` seconds: the leader has at least
// settleSeconds, and either the fixed factor over the rival, or a lead that is sound for the
// amount heard (it shrinks, relative to the speech, as evidence grows), or, for a leader
// `louderDb` louder than the rival by louderLeadDb or more, the smaller louderDominance.
bool clearLead(double leader, double rival, const StrictSettings& settings, double louderDb = 0);
// The least leader evidence that clearly leads `rival`.
double secondsForClearLead(double rival, const StrictSettings& settings, double louderDb = 0);
// The difference in level of two groups in this run; 0 unless both have one.
double louderBy(const VoiceGroup& a, const VoiceGroup& b);
// Whether `other` contests the settled voice: the settled one no longer clearly leads it on
// counted evidence, or it has said more than outgrowSeconds more since the settling (a voice
// that spoke first and alone can lead clearly on what it said before anyone else was heard).
bool contests(const VoiceGroup& other, const VoiceGroup& settled, const StrictSettings& settings);
// Whether `other` takes the settled voice's place: it clearly leads it on counted evidence,
// or it has as much, clearly leads it on what both said since the settling, and earlier runs
// do not back the settled voice more. A provisional settled voice (VoiceGroups::provisional)
// has earlier runs' backing alone: `other` replaces it with as much evidence and a clear lead
// on this run's counted speech.
bool replaces(const VoiceGroup& other, const VoiceGroup& settled, const StrictSettings& settings,
              bool provisional = false);

}  // namespace pellomar
