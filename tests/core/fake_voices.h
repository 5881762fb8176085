// Test doubles: samples carry their speaker in their value, so an embedding can be computed
// exactly from the fraction of owner samples in a window.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/embedder.h"
#include "core/transcriber.h"

namespace pellomar::testing {

inline constexpr float ownerValue = 0.1f;
inline constexpr float otherValue = -0.1f;

// Embedding [p, 1 - p] normalised, p = share of owner samples: owner-only scores 1 against
// the centroid [1, 0], other-only 0.
class FakeEmbedder : public Embedder {
 public:
  Embedding embed(std::span<const float> samples) const override {
    ++calls;
    if (samples.empty()) return {};
    size_t owner = 0;
    for (float s : samples) owner += s == ownerValue;
    float p = static_cast<float>(owner) / static_cast<float>(samples.size());
    return normalized(std::vector<float>{p, 1.0f - p});
  }
  mutable int calls = 0;
};

// Returns the next scripted text per call; records the length of each piece it was given.
class FakeTranscriber : public Transcriber {
 public:
  explicit FakeTranscriber(std::vector<std::optional<std::string>> texts = {})
      : texts_(std::move(texts)) {}
  std::optional<std::string> transcribe(std::span<const float> samples) const override {
    lengths.push_back(samples.size());
    if (next_ < texts_.size()) return texts_[next_++];
    return std::string("word");
  }
  mutable std::vector<size_t> lengths;

 private:
  std::vector<std::optional<std::string>> texts_;
  mutable size_t next_ = 0;
};

// Concatenates runs of (value, seconds).
inline Samples voices(std::initializer_list<std::pair<float, double>> runs) {
  Samples out;
  for (auto [value, seconds] : runs)
    out.insert(out.end(), size_t(std::lround(seconds * 16000)), value);
  return out;
}

}  // namespace pellomar::testing
