// The streaming owner gate: scores the model stream in quarter-second cells against the
// owner's centroid and passes the matching stretch of the output stream only while the owner
// speaks. A cell is decided once the cells after it are heard too, so the output lags; or, in
// the low-latency mode, output goes out as it comes, at the gain the newest scores decided.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "core/embedder.h"
#include "core/model_probe.h"
#include "core/samples.h"

namespace pellomar {

class LiveGate {
 public:
  static constexpr double cellSeconds = 0.25;
  static constexpr double windowSeconds = 1.5;
  // Model samples per cell, per scoring window, and the most history a window can reach.
  static constexpr size_t cellN = 4000;
  static constexpr size_t windowN = 24000;
  static constexpr size_t historyN = windowN + cellN;

  // Told about every decision, in cell order, from inside push. The mean is -1 when none of
  // the cell's scores could be made.
  using Decision = std::function<void(int64_t cell, bool passed, float mean)>;

  // Creates the gate's own one-thread extractor. Throws ModelError for a missing or malformed
  // model.
  LiveGate(const std::string& speakerModel, int outputRate, const ModelProbe* probe);
  LiveGate(std::unique_ptr<Embedder> extractor, int outputRate);
  ~LiveGate();
  LiveGate(const LiveGate&) = delete;
  LiveGate& operator=(const LiveGate&) = delete;

  // Takes the next pieces of the model stream (16 kHz) and the output stream, and returns
  // the output samples released by this call, gated and ramped, in order. Pieces of any
  // length are accepted; the two streams need not keep pace with each other.
  Samples push(std::span<const float> model, std::span<const float> output);

  // The low-latency mode: every output sample is released in the push that brings it, opened
  // or closed by the mean of the newest `lookbackCells` + 1 cells' scores. An owner's first
  // words are cut until a window holds enough of them; a visitor who follows the owner passes
  // until the windows leave the owner behind. Chosen before the first push.
  struct LowLatency {
    int lookbackCells = 0;
  };
  void setLowLatency(std::optional<LowLatency> mode) { lowLatency_ = mode; }
  const std::optional<LowLatency>& lowLatency() const { return lowLatency_; }

  int lookaheadCells() const { return lookaheadCells_; }
  // Negative counts are taken as 0.
  void setLookaheadCells(int cells);
  float threshold() const { return threshold_; }
  void setThreshold(float threshold) { threshold_ = threshold; }
  // The owner's unit-length centroid; without one every cell fails.
  const std::optional<Embedding>& reference() const { return reference_; }
  void setReference(std::optional<Embedding> reference) { reference_ = std::move(reference); }
  void setOnDecision(Decision onDecision) { onDecision_ = std::move(onDecision); }

  // Output samples per cell.
  size_t outPerCell() const { return outPerCell_; }

 private:
  void scoreCompleteCells();
  std::optional<float> score(std::span<const float> window);
  Samples decideReadyCells();
  Samples releaseAsItComes();
  void ramp(std::span<float> chunk, float target);

  int lookaheadCells_ = 3;
  std::optional<LowLatency> lowLatency_;
  std::deque<std::optional<float>> recent_;  // the low-latency mode's newest scores
  float threshold_ = 0.3f;
  std::optional<Embedding> reference_;
  Decision onDecision_;
  std::unique_ptr<Embedder> extractor_;
  size_t outPerCell_;

  Samples history_;                          // the newest model samples, at most historyN
  int64_t received_ = 0;                     // model samples since creation
  int64_t scored_ = 0;                       // complete cells scored so far
  std::deque<std::optional<float>> scores_;  // scores of cells decided_ .. scored_ - 1
  Samples pending_;                          // output samples not yet released
  int64_t decided_ = 0;                      // the next cell to decide
  float gain_ = 0.0f;                        // gain at the end of the last released cell
  Samples voiced_;                           // scratch for the voiced frames of one window
};

}  // namespace pellomar
