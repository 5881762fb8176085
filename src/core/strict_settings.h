// The opt-in strict owner mode: nothing is the owner's until the voice has settled, what is
// heard before that is held and decided afterwards, the centroid learns only from segments that
// are the owner's throughout, and owner spans are cut by their weakest window. Every number was
// measured with bench/strict/run on the synthetic test conversations (stand-in speaker model,
// owner at -20 dBFS, visitors at -28 dBFS, one visitor at -14 dBFS in the louder-visitor one).
// Whether the mode is on is the engine's to say, not these settings'.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace pellomar {

struct StrictSettings {
  // Leader speech, in plain seconds, before the strict election settles; the leader must also
  // have `dominance` times its rival's speech, and there is no settling by giving up. Above
  // the 23 to 25 s a visitor talks first in conversation-visitor-first, below the 42 s of the
  // owner's speech the detector cuts in all of conversation (at 45 it never settled there).
  double settleSeconds = 36.0;
  // Most audio held while electing, in seconds (4 bytes a sample at 16 kHz: 7.7 MB). The
  // conversations settled with 37 to 85 s held; past this the oldest held segment is dropped.
  double holdSeconds = 120.0;
  // A cell of a long segment is the owner's when every window over it scores this much (the
  // usual rule takes the mean, at 0.35). On conversation-joined every threshold from 0.35 to
  // 0.6 kept 0.930 of the owner's speech and passed 0.001 of the visitors'; the mean rule
  // passed 0.122 at 0.35 and 0.069 at 0.5. 0.5 lies between the highest window score of
  // another voice (0.48) and the lowest of the same voice (0.64) on held-out sentences.
  float windowThreshold = 0.5f;
  double minSpanSeconds = 0.75;  // shortest owner span kept
  // A segment moves the settled centroid only when every 1.5 s window of it scores this much,
  // as the whole must score adaptThreshold. No value from none at all to 0.8 changed a figure
  // on the test conversations; it guards against a short other voice inside a long owner
  // segment, whose whole still scores high.
  float pureWindowThreshold = 0.6f;
  // The live gate's owner threshold in strict mode (its own default is 0.3). bench-strict_gate,
  // with the enrolled owner: at 0.6 the gate passes 0.142 of the visitors' speech in
  // conversation-joined (0.252 at 0.3) and 0.016 in conversation (0.030), and still 0.993 or
  // more of the owner's everywhere; at 0.7 live-gate loses 3 % of the owner's.
  float gateThreshold = 0.6f;

  // The election over voice groups (core/voice_groups.h), tuned on the election grid's tuning
  // seeds (bench/election/run --seeds 1,2).
  // A segment joins a voice's group at this similarity to its centroid: between the highest
  // score of another voice (0.48) and the lowest of the same voice (0.64) on held-out sentences.
  float joinSimilarity = 0.5f;
  // A twofold lead over the next voice always settles, once the leader has settleSeconds.
  double dominance = 2.0;
  // Or a smaller lead that is sound for the speech heard: leader - rival of leadDeviations
  // standard deviations, speech counted in turns of turnSeconds (the grid's segments average
  // 2.6 s, its turns 2 to 4 s). At 2 deviations no grid point settled on a visitor; at 1.5 the
  // 55 % owner against one visitor settled on the visitor in a tuning seed.
  double leadDeviations = 2.0;
  double turnSeconds = 3.0;
  // Or, for a leader louder than its rival by louderLeadDb in this run, a lead of
  // louderDominance: the owner is nearest the microphone. Tuned on bench/strict/grid seeds 1
  // and 2 (owner at -20 dBFS, visitors at -28; levels equal, and the owner 6 dB quieter):
  // the grid's voices differ by 6 to 9 dB where the owner is nearer, and by under 1 dB at equal
  // levels.
  double louderLeadDb = 4.0;
  double louderDominance = 1.2;
  // A segment shorter than the learning's seedSeconds counts for a group it is this near, or
  // joins a stretch of short ones this near until the stretch has seedSeconds. Without it
  // turns-short (phrases of 0.4 to 1.4 s) never settled. Measured on the grid's seeds 1 and 2
  // (turns-short, base, joined, others-3): 0.5, 0.6 and 0.7 gave the same figures; a short
  // phrase of another voice scored up to 0.49 against a group there, so the bar sits a margin
  // above joinSimilarity.
  float shortJoinSimilarity = 0.6f;
  // A voice heard alone, no other voice heard in this run and none remembered, settles only
  // with this much speech: nothing says a lone voice is the owner rather than a visitor who
  // spoke first, and holding costs only delay. Above the 42 to 47 s a visitor says in
  // first-60's opening monologue (grid seeds 1 to 5), half the hold budget, so the owner
  // dictating alone settles with room to spare. A lone opening as long as settleSeconds does
  // not count towards a lead once another voice is heard (VoiceGroup::opening).
  double loneSettleSeconds = 60.0;
  // A voice that has said this much more than the settled one since the settling contests it
  // (its segments and the settled voice's are held), even while the settled one still leads
  // on everything heard: a visitor's opening monologue leads clearly on what it said before
  // anyone else spoke. One turn (turnSeconds), so a single turn of another voice just after
  // the settling is still decided at once. Grid seeds 1 and 2: at 3 s first-60 kept 0.865 and
  // 0.862 of the owner's speech, at 0 s 0.899 and 0.893 (one owner turn less lost); no other
  // point changed.
  double outgrowSeconds = 3.0;
  // A phrase shorter than the learning's shortSeconds is the owner's only within this many dB
  // of the settled voice's level in this run, and whatever group it is nearest: a phrase
  // under a second says too little about a voice. On turns-short seed 4 the owner's phrases
  // fell into two groups (0.46 apart, both at the owner's level), so the owner's nearer the
  // second were rejected, and seven of a visitor's, 7 dB quieter, scored 0.62 to 0.66 against
  // the owner: owner 0.463, visitor 0.113. With this rule, and no short margin for a phrase at
  // the owner's level, 0.884 of the 0.908 the detector cut and 0.000 (seed 1's visitor 0.018
  // to 0.000); no other point of seeds 1 to 5 changed. The grid's voices differ by 6 to 12 dB
  // where levels differ, by under 1.5 dB within one voice; an owner's phrase said much louder
  // or softer than their sentences is lost.
  double shortLevelDb = 4.0;
  // Voices kept apart at most; the least heard makes room for a new one.
  std::size_t maxGroups = 16;
  // The most speech a group's centroid weighs against a new segment, so it follows a drift.
  double centroidSeconds = 120.0;
  // At a new run every group's speech counts this much, up to rememberSeconds: the owner, who
  // is there day after day, keeps a lead that one visitor's long visit does not undo.
  double rememberFactor = 0.5;
  double rememberSeconds = 600.0;

  // Why the record cannot be used, in words for the user; nothing when it can.
  std::optional<std::string> validate() const;
  std::string toString() const;
};

}  // namespace pellomar
