#include "core/speakers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace pellomar {
namespace {

// Two embeddings at least this similar are taken for the same voice.
constexpr float neighbourSimilarity = 0.4f;
// Keeps a silent median from turning every level ratio into a division by zero.
constexpr float rmsFloor = 1e-6f;
// How far loudness may move a candidate's weight: the owner sits nearest the microphone, but a
// single shout must not outvote a conversation.
constexpr float minLoudness = 0.5f;
constexpr float maxLoudness = 2.0f;

struct Group {
  std::vector<std::size_t> members;
  Embedding centroid;
};

// dur × the candidate's level relative to the median level, the ratio clamped.
std::vector<double> weights(const std::vector<Candidate>& candidates) {
  std::vector<float> levels;
  levels.reserve(candidates.size());
  for (const Candidate& c : candidates) levels.push_back(c.rms);
  // NaN levels sort last and count as equal to each other, so the order stays strict and weak.
  std::sort(levels.begin(), levels.end(),
            [](float a, float b) { return a < b || (!std::isnan(a) && std::isnan(b)); });
  float median = std::max(levels[levels.size() / 2], rmsFloor);
  std::vector<double> out;
  out.reserve(candidates.size());
  for (const Candidate& c : candidates) {
    float f = c.rms / median;
    if (std::isnan(f) || f < minLoudness) f = minLoudness;
    if (f > maxLoudness) f = maxLoudness;
    out.push_back(c.dur * f);
  }
  return out;
}

// The pairwise similarities are symmetric bit for bit (same products, same order), so one
// triangle serves both groups of the election.
class Similarities {
 public:
  explicit Similarities(const std::vector<Candidate>& candidates) : n_(candidates.size()) {
    table_.resize(n_ * n_);
    for (std::size_t i = 0; i < n_; ++i) {
      for (std::size_t j = i; j < n_; ++j) {
        float s = similarity(candidates[i].e, candidates[j].e);
        table_[i * n_ + j] = s;
        table_[j * n_ + i] = s;
      }
    }
  }
  float operator()(std::size_t i, std::size_t j) const { return table_[i * n_ + j]; }

 private:
  std::size_t n_;
  std::vector<float> table_;
};

class Grouping {
 public:
  Grouping(const std::vector<Candidate>& candidates, const std::vector<double>& weights)
      : candidates_(candidates), weights_(weights), similarities_(candidates) {}

  // The densest voice among `idx`: the candidate whose neighbours weigh most seeds it, then two
  // refinement passes around the weighted centroid.
  std::optional<Group> group(const std::vector<std::size_t>& idx) const {
    if (idx.empty()) return std::nullopt;
    double best = -1.0;
    std::size_t seed = idx.front();
    for (std::size_t i : idx) {
      double sum = 0.0;
      if (!candidates_[i].e.empty()) {
        for (std::size_t j : idx) {
          if (similarities_(i, j) >= neighbourSimilarity) sum += weights_[j];
        }
      }
      if (sum > best) {  // strictly larger: the earliest wins a tie
        best = sum;
        seed = i;
      }
    }
    std::vector<std::size_t> m0;
    if (!candidates_[seed].e.empty()) {
      for (std::size_t j : idx) {
        if (similarities_(seed, j) >= neighbourSimilarity) m0.push_back(j);
      }
    }
    Embedding c1 = centroid(m0);
    std::vector<std::size_t> m1 = near(c1, idx);
    if (m1.empty()) return Group{std::move(m0), std::move(c1)};
    Embedding c2 = centroid(m1);
    std::vector<std::size_t> m2 = near(c2, idx);
    if (m2.empty()) return Group{std::move(m1), std::move(c2)};
    return Group{std::move(m2), std::move(c2)};
  }

 private:
  Embedding centroid(const std::vector<std::size_t>& members) const {
    Embedding sum(candidates_.front().e.size(), 0.0f);
    for (std::size_t j : members) {
      const Embedding& e = candidates_[j].e;
      float w = static_cast<float>(weights_[j]);
      std::size_t n = std::min(sum.size(), e.size());
      for (std::size_t k = 0; k < n; ++k) sum[k] += e[k] * w;
    }
    return normalized(sum);
  }

  std::vector<std::size_t> near(const Embedding& c, const std::vector<std::size_t>& idx) const {
    std::vector<std::size_t> out;
    for (std::size_t j : idx) {
      if (similarity(c, candidates_[j].e) >= neighbourSimilarity) out.push_back(j);
    }
    return out;
  }

  const std::vector<Candidate>& candidates_;
  const std::vector<double>& weights_;
  Similarities similarities_;
};

double durationOf(const std::vector<Candidate>& candidates,
                  const std::vector<std::size_t>& members) {
  double sum = 0.0;
  for (std::size_t j : members) sum += candidates[j].dur;
  return sum;
}

}  // namespace

std::optional<Speakers> Speakers::elect(const std::vector<Candidate>& candidates,
                                        bool leaderBySpeech) {
  if (candidates.empty()) return std::nullopt;
  std::vector<double> w = weights(candidates);
  Grouping grouping(candidates, w);

  std::vector<std::size_t> all(candidates.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
  Group lead = *grouping.group(all);

  std::vector<bool> inLead(candidates.size(), false);
  for (std::size_t j : lead.members) inLead[j] = true;
  std::vector<std::size_t> rest;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (!inLead[i]) rest.push_back(i);
  }
  std::optional<Group> second = grouping.group(rest);
  double leadSeconds = durationOf(candidates, lead.members);
  double secondSeconds = second ? durationOf(candidates, second->members) : 0.0;
  if (leaderBySpeech && second && secondSeconds > leadSeconds) {
    std::swap(lead, *second);
    std::swap(leadSeconds, secondSeconds);
  }

  return Speakers{std::move(lead.centroid), leadSeconds, secondSeconds,
                  static_cast<int>(lead.members.size())};
}

}  // namespace pellomar
