/*
 * Lets output audio through only while the recent model audio sounds like the reference voice.
 * push() queues the output in pending_, cuts the model stream into cells and scores a trailing
 * window at the end of each. Scores then become decisions in one of two ways: decideReadyCells()
 * holds output back until later cells are scored, while releaseAsItComes() lets it go at once on
 * past scores. Both shape the sound through ramp(), which carries gain_ from one chunk to the
 * next.
 */
#include "core/live_gate.h"

#include <algorithm>
#include <array>

#include "core/rms.h"
#include "core/speaker_extractor.h"

namespace pellomar {

namespace {

constexpr size_t frameN = 320;       // 20 ms frames for the voice selection
constexpr size_t minVoiced = 8000;   // 0.5 s of voiced audio to make a score
constexpr float floorShare = 0.05f;  // of the loudest frame's level
// Keeps a nearly silent window from counting as voice: with a loudest level of 0.002 the share
// alone would put the floor at 0.0001.
constexpr float lowestFloor = 0.001f;

}  // namespace

LiveGate::LiveGate(const std::string& speakerModel, int outputRate, const ModelProbe* probe)
    : LiveGate(std::make_unique<SpeakerExtractor>(speakerModel, 1, probe), outputRate) {}

LiveGate::LiveGate(std::unique_ptr<Embedder> extractor, int outputRate)
    : extractor_(std::move(extractor)),
      outPerCell_(static_cast<size_t>(std::max(outputRate, 0) * cellSeconds)) {
  // Room for one piece beyond the limit, as push() appends before it trims.
  history_.reserve(historyN + cellN);
  voiced_.reserve(windowN);
}

LiveGate::~LiveGate() = default;

void LiveGate::setLookaheadCells(int cells) { lookaheadCells_ = std::max(cells, 0); }

Samples LiveGate::push(std::span<const float> model, std::span<const float> output) {
  pending_.insert(pending_.end(), output.begin(), output.end());
  // Taking the model stream a cell at a time keeps every window inside history, however
  // long the push: a longer piece would push the start of an unscored window out.
  while (!model.empty()) {
    auto piece = model.first(std::min(model.size(), cellN));
    model = model.subspan(piece.size());
    history_.insert(history_.end(), piece.begin(), piece.end());
    received_ += static_cast<int64_t>(piece.size());
    if (history_.size() > historyN) history_.erase(history_.begin(), history_.end() - historyN);
    scoreCompleteCells();
  }
  return lowLatency_ ? releaseAsItComes() : decideReadyCells();
}

void LiveGate::scoreCompleteCells() {
  const auto cell = static_cast<int64_t>(cellN);
  // With 2.5 cells received and one scored, the second cell's window ends half a cell before the
  // end of history_; the third has to wait.
  while (received_ >= cell * (scored_ + 1)) {
    // History ends at sample received_; the window ends at the end of the cell.
    int64_t end = static_cast<int64_t>(history_.size()) - (received_ - cell * (scored_ + 1));
    // Early in the stream the window is shorter than windowN.
    int64_t begin = std::max<int64_t>(0, end - static_cast<int64_t>(windowN));
    // An absent score is queued too, so that scores_ stays in step with the cell numbers.
    scores_.push_back(score(std::span(history_).subspan(begin, end - begin)));
    ++scored_;
  }
}

std::optional<float> LiveGate::score(std::span<const float> window) {
  if (!reference_) return std::nullopt;
  std::array<float, windowN / frameN> levels;
  size_t frames = std::min(window.size() / frameN, levels.size());
  float loudest = 0.0f;
  for (size_t f = 0; f < frames; ++f) {
    levels[f] = rms(window.subspan(f * frameN, frameN));
    if (levels[f] > loudest) loudest = levels[f];
  }
  float floor = std::max(floorShare * loudest, lowestFloor);
  voiced_.clear();
  for (size_t f = 0; f < frames; ++f) {
    // Written as a negation so that a frame with a NaN level is dropped as well.
    if (!(levels[f] > floor)) continue;
    auto frame = window.subspan(f * frameN, frameN);
    voiced_.insert(voiced_.end(), frame.begin(), frame.end());
  }
  // That is 25 frames of 320 samples, which need not be adjacent.
  if (voiced_.size() < minVoiced) return std::nullopt;
  // The extractor already hands out unit-length embeddings.
  return similarity(*reference_, extractor_->embed(voiced_));
}

Samples LiveGate::decideReadyCells() {
  Samples out;
  size_t taken = 0;
  // The front of scores_ belongs to cell decided_. With a lookahead of 2, cell 0 waits until three
  // cells are scored, and for its share of output.
  while (decided_ + lookaheadCells_ < scored_ && pending_.size() - taken >= outPerCell_) {
    float sum = 0.0f;
    int present = 0;
    for (int k = 0; k <= lookaheadCells_; ++k) {
      if (const auto& s = scores_[k]) {
        sum += *s;
        ++present;
      }
    }
    // Cells without a score do not dilute the mean: 0.5, none and 0.3 give 0.4. With no score at
    // all the gate closes.
    float mean = present ? sum / static_cast<float>(present) : -1.0f;
    bool passed = present && reference_ && mean >= threshold_;
    if (onDecision_) onDecision_(decided_, passed, mean);

    size_t from = out.size();
    auto cell = pending_.begin() + static_cast<std::ptrdiff_t>(taken);
    out.insert(out.end(), cell, cell + static_cast<std::ptrdiff_t>(outPerCell_));
    ramp(std::span(out).subspan(from), passed ? 1.0f : 0.0f);
    taken += outPerCell_;
    scores_.pop_front();
    ++decided_;
  }
  // Erased once after the loop, since the loop addresses cells by their offset in pending_.
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(taken));
  return out;
}

Samples LiveGate::releaseAsItComes() {
  const auto keep = static_cast<size_t>(lowLatency_->lookbackCells) + 1;
  // A push that completes no cell keeps the gain of the last decision.
  float target = gain_;
  while (!scores_.empty()) {
    recent_.push_back(scores_.front());
    if (recent_.size() > keep) recent_.pop_front();
    scores_.pop_front();
    float sum = 0.0f;
    int present = 0;
    for (const auto& s : recent_)
      if (s) {
        sum += *s;
        ++present;
      }
    float mean = present ? sum / static_cast<float>(present) : -1.0f;
    bool passed = present && reference_ && mean >= threshold_;
    if (onDecision_) onDecision_(decided_, passed, mean);
    // Each cell is decided and reported, but the last one alone sets the gain for the whole chunk.
    target = passed ? 1.0f : 0.0f;
    ++decided_;
  }
  Samples out;
  out.swap(pending_);
  ramp(out, target);
  return out;
}

void LiveGate::ramp(std::span<float> chunk, float target) {
  // The fade takes the first 25th of the chunk: opening over 100 samples, the gains run 0, 0.25,
  // 0.5, 0.75, then 1. Under 25 samples, just the first keeps the old gain.
  size_t c = chunk.size() >= 25 ? chunk.size() / 25 : 1;
  float g0 = gain_;
  gain_ = target;
  for (size_t j = 0; j < chunk.size(); ++j) {
    float g = j < c ? g0 + (target - g0) * static_cast<float>(j) / static_cast<float>(c) : target;
    // A closed gate writes true silence, even over a NaN or infinite input sample.
    chunk[j] = g == 0.0f ? 0.0f : chunk[j] * g;
  }
}

}  // namespace pellomar
