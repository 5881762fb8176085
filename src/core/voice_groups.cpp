/*
 * Sorts segments into voices and works out which voice leads. Segments enter through add or
 * addShort, which match them to a group by similarity and credit their seconds through count; lead
 * then ranks the groups, and the free functions turn totals of seconds into verdicts. settle marks
 * where every voice stood, which contests and replaces measure from, and carryOver turns a run
 * into remembered evidence. Groups are known by their index, so an eviction in add shifts those
 * behind it.
 */
#include "core/voice_groups.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

namespace pellomar {
namespace {

// One NaN blended into a centroid or a stretch would stay there and spoil every later score.
bool usable(std::span<const float> e) {
  return !e.empty() && std::all_of(e.begin(), e.end(), [](float x) { return std::isfinite(x); });
}

// Folds `seconds` heard at `levelDb` into a level weighted by the seconds behind it.
void addLevel(double& db, double& dbSeconds, std::optional<double> levelDb, double seconds) {
  // Speech without a level adds no seconds to the weight either, so it does not drag the average
  // towards 0 dB. With levels, 6 s at -20 dB and 3 s at -26 dB give -22 dB.
  if (!levelDb || !std::isfinite(*levelDb)) return;
  db = (db * dbSeconds + *levelDb * seconds) / (dbSeconds + seconds);
  dbSeconds += seconds;
}

}  // namespace

// With settleSeconds at 36, a voice with 50 s of which 40 s were its opening counts 10 s; had the
// opening been 30 s, all 50 s would count.
double VoiceGroup::countedThisRun(const StrictSettings& s) const {
  return opening >= s.settleSeconds ? seconds - opening : seconds;
}

bool clearLead(double leader, double rival, const StrictSettings& s, double louderDb) {
  if (leader < s.settleSeconds) return false;
  if (leader >= s.dominance * rival) return true;
  if (louderDb >= s.louderLeadDb && leader >= s.louderDominance * rival) return true;
  // The margin grows with the square root of the speech heard. By default 210 s against 140 s is
  // clear (70 over about 65), though a twofold lead would take 280 s; 60 s against 40 s is not (20
  // under about 35).
  return leader - rival >= s.leadDeviations * std::sqrt(s.turnSeconds * (leader + rival));
}

double secondsForClearLead(double rival, const StrictSettings& s, double louderDb) {
  // The root above `rival` of (x - r)^2 = z^2 tau (x + r).
  const double k = s.leadDeviations * s.leadDeviations * s.turnSeconds;
  // Squaring the condition also yields a root below the rival, hence the plus sign. For a rival of
  // 40 s the defaults give about 77.6 s, just under the twofold 80 s; a louder leader needs 48 s.
  const double sound = (2.0 * rival + k + std::sqrt(k * k + 8.0 * k * rival)) / 2.0;
  double least = std::min(s.dominance * rival, sound);
  if (louderDb >= s.louderLeadDb) least = std::min(least, s.louderDominance * rival);
  return std::max(s.settleSeconds, least);
}

double louderBy(const VoiceGroup& a, const VoiceGroup& b) {
  // A group without a level holds 0 dB, which would otherwise compare as full scale.
  if (a.levelSeconds <= 0.0 || b.levelSeconds <= 0.0) return 0.0;
  return a.levelDb - b.levelDb;
}

bool contests(const VoiceGroup& other, const VoiceGroup& settled, const StrictSettings& s) {
  // The level difference is taken from the side whose lead is tested, so a quieter settled voice
  // gets no louder-leader discount.
  if (!clearLead(settled.counted(s), other.counted(s), s, louderBy(settled, other))) return true;
  return other.sinceSettling() > settled.sinceSettling() + s.outgrowSeconds;
}

bool replaces(const VoiceGroup& other, const VoiceGroup& settled, const StrictSettings& s,
              bool provisional) {
  const double louder = louderBy(other, settled);
  if (clearLead(other.counted(s), settled.counted(s), s, louder)) return true;
  // Past this point the other voice has at least as much counted evidence, so a strong recent
  // stretch alone does not unseat the settled one.
  if (other.counted(s) < settled.counted(s)) return false;
  if (provisional) return clearLead(other.countedThisRun(s), settled.countedThisRun(s), s, louder);
  // What earlier runs heard is not outgrown within one run: the voice they back more keeps
  // its place until it is clearly led on everything.
  return settled.earlier <= other.earlier &&
         clearLead(other.sinceSettling(), settled.sinceSettling(), s, louder);
}

void VoiceGroups::settle(std::size_t group, const StrictSettings& s) {
  elected = group;
  ++elections;
  // Every group is marked, not just the winner, so sinceSettling starts from zero for both sides
  // of a later comparison.
  for (VoiceGroup& g : groups_) g.atSettling = g.seconds;
  provisional = !agrees(group, s);
}

bool VoiceGroups::agrees(std::size_t group, const StrictSettings& s) const {
  // A remembered voice that is the only one heard in this run falls under the lone-voice rule
  // here: 40 s elects it on earlier evidence perhaps, but agreement takes loneSettleSeconds.
  const std::optional<Lead> now = lead(s, std::nullopt, true);
  return now && now->leader == group && now->clear;
}

void VoiceGroups::count(std::size_t at, double seconds) {
  VoiceGroup& g = groups_[at];
  bool alone = true;
  // Remembered groups silent in this run do not end an opening; it stops growing once another
  // group has seconds of this run.
  for (std::size_t i = 0; i < groups_.size() && alone; ++i)
    alone = i == at || groups_[i].seconds <= 0.0;
  g.seconds += seconds;
  if (alone) g.opening += seconds;
  ++g.members;
}

std::optional<std::size_t> VoiceGroups::addShort(std::span<const float> e, double seconds,
                                                 double stretchSeconds, const StrictSettings& s,
                                                 std::optional<double> levelDb) {
  if (!usable(e) || !(seconds > 0.0)) return std::nullopt;
  // Reuses nearest with the stricter bar for short segments by changing a copy of the settings.
  StrictSettings near = s;
  near.joinSimilarity = s.shortJoinSimilarity;
  if (std::optional<std::size_t> at = nearest(e, near)) {
    VoiceGroup& g = groups_[*at];
    count(*at, seconds);
    addLevel(g.levelDb, g.levelSeconds, levelDb, seconds);
    return at;
  }
  std::optional<std::size_t> best;
  float bestScore = s.shortJoinSimilarity;
  for (std::size_t i = 0; i < stretches_.size(); ++i) {
    if (stretches_[i].sum.size() != e.size()) continue;
    // The sum is weighted by seconds, so its direction is the stretch's average voice, compared as
    // a centroid would be.
    const float score = similarity(normalized(stretches_[i].sum), e);
    if (score >= bestScore) {
      bestScore = score;
      best = i;
    }
  }
  if (!best) {
    // The oldest stretch makes room: its voice has not been heard for a while.
    if (stretches_.size() >= s.maxGroups) stretches_.erase(stretches_.begin());
    stretches_.push_back(ShortStretch{Embedding(e.size(), 0.0f)});
    best = stretches_.size() - 1;
  }
  ShortStretch& st = stretches_[*best];
  for (std::size_t k = 0; k < e.size(); ++k) st.sum[k] += static_cast<float>(seconds) * e[k];
  st.seconds += seconds;
  addLevel(st.levelDb, st.levelSeconds, levelDb, seconds);
  if (st.seconds < stretchSeconds) return std::nullopt;
  // Moved out before the erase, which would leave `st` referring to a removed or different
  // element.
  ShortStretch done = std::move(st);
  stretches_.erase(stretches_.begin() + static_cast<std::ptrdiff_t>(*best));
  // A stretch without any level passes none on, rather than its initial 0 dB.
  std::optional<double> doneLevel;
  if (done.levelSeconds > 0.0) doneLevel = done.levelDb;
  // The whole stretch joins as one segment at the ordinary joinSimilarity, and may found a new
  // group.
  return add(normalized(done.sum), done.seconds, s, doneLevel);
}

std::optional<std::size_t> VoiceGroups::nearest(std::span<const float> e,
                                                const StrictSettings& s) const {
  std::optional<std::size_t> best;
  // Starting at the threshold makes it the minimum score; on a tie the later group wins.
  float bestScore = s.joinSimilarity;
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    float score = similarity(groups_[i].centroid, e);
    if (score >= bestScore) {
      bestScore = score;
      best = i;
    }
  }
  return best;
}

std::optional<std::size_t> VoiceGroups::add(std::span<const float> e, double seconds,
                                            const StrictSettings& s,
                                            std::optional<double> levelDb) {
  if (!usable(e) || !(seconds > 0.0)) return std::nullopt;
  std::optional<std::size_t> at = nearest(e, s);
  if (!at) {
    if (groups_.size() >= s.maxGroups) {
      // The least heard voice makes room: a passer-by, most likely.
      std::size_t least = elected && *elected == 0 ? 1 : 0;
      for (std::size_t i = 0; i < groups_.size(); ++i)
        if ((!elected || i != *elected) && groups_[i].evidence() < groups_[least].evidence())
          least = i;
      groups_.erase(groups_.begin() + static_cast<std::ptrdiff_t>(least));
      // Erasing moves later groups down by one: with group 5 elected and group 2 removed, the
      // elected voice is now at 4.
      if (elected && *elected > least) --*elected;
    }
    // Starts with no seconds, so the blend below gives the old centroid no weight and count
    // credits the segment once.
    groups_.push_back(VoiceGroup{Embedding(e.begin(), e.end()), 0.0, 0.0, 0});
    at = groups_.size() - 1;
  }
  VoiceGroup& g = groups_[*at];
  if (g.centroid.size() == e.size()) {
    // The old centroid weighs at most centroidSeconds, so a voice that drifts is followed.
    const float old = static_cast<float>(std::min(g.evidence(), s.centroidSeconds));
    const float add = static_cast<float>(seconds);
    Embedding blend(e.size());
    for (std::size_t k = 0; k < e.size(); ++k) blend[k] = old * g.centroid[k] + add * e[k];
    g.centroid = normalized(blend);
  }
  // Has to follow the blend, which weighs the old centroid by the evidence before this segment.
  count(*at, seconds);
  addLevel(g.levelDb, g.levelSeconds, levelDb, seconds);
  return at;
}

std::optional<Lead> VoiceGroups::lead(const StrictSettings& s, std::optional<std::size_t> against,
                                      bool thisRunOnly) const {
  if (groups_.empty()) return std::nullopt;
  auto heard = [&](const VoiceGroup& g) { return thisRunOnly ? g.seconds : g.evidence(); };
  auto counted = [&](const VoiceGroup& g) {
    return thisRunOnly ? g.countedThisRun(s) : g.counted(s);
  };
  Lead out;
  for (std::size_t i = 1; i < groups_.size(); ++i)
    if (counted(groups_[i]) > counted(groups_[out.leader])) out.leader = i;
  const VoiceGroup& leader = groups_[out.leader];
  out.leaderSeconds = heard(leader);
  std::optional<std::size_t> rival;
  bool alone = true;
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    if (i == out.leader) continue;
    alone = alone && !(heard(groups_[i]) > 0.0);
    if (!against && (!rival || counted(groups_[i]) > counted(groups_[*rival]))) rival = i;
  }
  // When `against` is the leader itself or out of range there is no rival, and the lead is
  // measured against zero seconds.
  if (against && *against < groups_.size() && *against != out.leader) rival = against;
  // A lone voice is judged on seconds heard, because its long opening would count as nothing: 60 s
  // said alone has 0 s counted.
  if (!against && alone) {
    out.neededSeconds = std::max(s.loneSettleSeconds, s.settleSeconds);
    out.clear = out.leaderSeconds >= out.neededSeconds;
    return out;
  }
  double rivalCounted = 0.0;
  if (rival) {
    out.rivalSeconds = heard(groups_[*rival]);
    out.louderDb = louderBy(leader, groups_[*rival]);
    rivalCounted = counted(groups_[*rival]);
  }
  // Measured on counted evidence, said in seconds heard: the part of a lone opening that does
  // not count is needed on top.
  const double uncounted = out.leaderSeconds - counted(leader);
  out.clear = clearLead(counted(leader), rivalCounted, s, out.louderDb);
  out.neededSeconds = uncounted + secondsForClearLead(rivalCounted, s, out.louderDb);
  return out;
}

void VoiceGroups::carryOver(const StrictSettings& s) {
  stretches_.clear();
  provisional = elected.has_value();
  for (VoiceGroup& g : groups_) {
    // Read before the seconds are cleared below. By default 100 s of this run and 200 s remembered
    // become 150 s, and nothing is kept beyond 600 s.
    g.earlier = std::min(g.evidence() * s.rememberFactor, s.rememberSeconds);
    g.seconds = 0.0;
    g.atSettling = 0.0;
    g.opening = 0.0;
    g.members = 0;
    g.levelDb = 0.0;
    g.levelSeconds = 0.0;
  }
}

}  // namespace pellomar
