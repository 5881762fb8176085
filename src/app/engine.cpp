/*
 * Runs microphone buffers or whole files through the speech pipeline and reports what it finds as
 * events. Starting and stopping capture happens on the main thread; the tap converts each buffer
 * and hands it to queue_, where the code that touches the pipeline runs. Events travel back
 * through main_, so the handler runs there. Audio consumed before load has put a pipeline in place
 * is dropped. The virtual microphone is made on the queue as feed_ and published to the other
 * threads as virtualMic_.
 */
#include "app/engine.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/gate_log.h"
#include "common/files.h"
#include "core/load_audio.h"
#include "core/models.h"
#include "core/rms.h"
#include "core/voiceprint_json.h"

namespace pellomar {
namespace {

namespace fs = std::filesystem;
using engine_event::Enrolled;
using engine_event::EnrollProgress;
using engine_event::Error;
using engine_event::Level;
using engine_event::Listening;
using engine_event::Ready;
using engine_event::Speech;

constexpr size_t fileBlock = 1600;  // 0.1 s, the size of a fed file's blocks

bool envSet(const char* name) { return std::getenv(name) != nullptr; }

}  // namespace

Engine::Engine(fs::path store, MainThread& main, MicFeedFactory micFeeds, CaptureFactory captures)
    : store_(std::move(store)),
      main_(main),
      micFeeds_(std::move(micFeeds)),
      captures_(std::move(captures)),
      listener_(std::make_shared<Listener>()) {}

Engine::~Engine() {
  if (audio_) {
    audio_->removeTap();
    if (listening_) audio_->stop();
  }
  // Queued jobs that check this flag return early, and a long feedFile gives up at its next block
  // instead of running to the end.
  closing_ = true;
}

void Engine::setOnEvent(Handler handler) { listener_->onEvent = std::move(handler); }

void Engine::emit(Event event) {
  // The posted work holds the listener weakly, so an event still waiting when the engine goes away
  // is dropped.
  std::weak_ptr<Listener> weak = listener_;
  main_.post([weak, event = std::move(event)] {
    if (auto listener = weak.lock(); listener && listener->onEvent) listener->onEvent(event);
  });
}

// Works as a marker: its job runs behind the work queued earlier, then posts behind the events
// that work emitted. By the time `then` runs, the handler has seen them all. This relies on the
// queue and the main thread both keeping their order.
void Engine::whenIdle(std::function<void()> then) {
  std::weak_ptr<Listener> weak = listener_;
  MainThread& main = main_;
  queue_.async([&main, weak, then = std::move(then)] {
    main.post([weak, then] {
      if (weak.lock()) then();
    });
  });
}

// ---- capture (main thread, and the capture thread for buffers)

void Engine::start() {
  if (!audio_ && captures_) audio_ = captures_();
  if (!audio_) {
    emit(Error{"the microphone did not start: no audio capture is available"});
    return;
  }
  std::weak_ptr<Listener> weak = listener_;
  MainThread& main = main_;
  // The answer is passed on to the main thread, where the weak listener shows whether the engine
  // still exists before `this` is used.
  audio_->requestAccess([this, &main, weak](bool granted) {
    main.post([this, weak, granted] {
      if (!weak.lock()) return;
      if (!granted)
        emit(Error{"no access to the microphone"});
      else
        startEngine();
    });
  });
}

void Engine::startEngine() {
  // A start while already listening ends here and leaves the running tap alone.
  if (listening_ || !audio_) return;
  audio_->removeTap();
  // Settled before the format is read, so the converters are built for the stream as this call
  // leaves it.
  voiceProcessing();
  CaptureFormat format = audio_->format();
  if (envSet("PELLOMAR_DEBUG")) {
    std::printf("mic: %s, voice processing %s, output %s\n", format.description.c_str(),
                audio_->voiceProcessingEnabled() ? "true" : "false",
                audio_->outputName().value_or("?").c_str());
    std::fflush(stdout);
  }
  // Both converters belong to this run of the tap, so a restart never swaps them under it.
  std::shared_ptr<Resampler> to16k, to48k;
  try {
    to16k = std::make_shared<Resampler>(format.rate, format.channels, sampleRate);
    to48k = std::make_shared<Resampler>(format.rate, format.channels, 48000);
  } catch (const std::exception& e) {
    emit(Error{std::string("the microphone did not start: ") + e.what()});
    return;
  }
  audio_->installTap(
      [this, to16k, to48k](const AudioBuffer& buffer) { capture(buffer, *to16k, *to48k); });
  if (auto failure = audio_->start()) {
    audio_->removeTap();
    if (audio_->voiceProcessingEnabled()) {
      // Once: voiceProcessingFailed keeps it off on the retry.
      audio_->disableVoiceProcessing();
      voiceProcessingFailed_ = true;
      startEngine();
      return;
    }
    emit(Error{"the microphone did not start: " + *failure});
    return;
  }
  listening_ = true;
  // Covers a virtual microphone that was loaded before capture began; the step that load posts
  // covers one that arrives later.
  if (auto mic = virtualMic_.load()) mic->start();
  emit(Listening{true});
}

// Voice processing is tried only when the output can reach the microphone. One failure keeps it
// off from then on, even for the new capture object restartCapture makes.
void Engine::voiceProcessing() {
  if (voiceProcessingFailed_ || audio_->voiceProcessingEnabled() || !audio_->outputReachesMic())
    return;
  if (envSet("PELLOMAR_PLAIN_MIC")) return;
  if (!audio_->enableVoiceProcessing()) voiceProcessingFailed_ = true;
}

// Runs on the capture thread, so it converts here and leaves the pipeline to the queue. The block
// is shared because the queued job may run after this call has returned.
void Engine::capture(const AudioBuffer& buffer, Resampler& to16k, Resampler& to48k) {
  auto block = std::make_shared<const Samples>(to16k.convert(buffer));
  queue_.async([this, block] { consume(*block); });
  // Loaded once, so a load that swaps the microphone meanwhile cannot change it between the test
  // and the push.
  if (auto mic = virtualMic_.load()) {
    Samples output = to48k.convert(buffer);
    mic->push(*block, output);
  }
}

// Blocks already queued are still consumed after this returns. Listening{false} goes out even when
// capture was not running.
void Engine::stop() {
  if (audio_) {
    audio_->removeTap();
    audio_->stop();
  }
  listening_ = false;
  if (auto mic = virtualMic_.load()) mic->stop();
  emit(Listening{false});
}

// Makes a new capture object instead of reusing the old one, and goes straight to startEngine, so
// access is not asked for again. If none can be made, audio_ stays null and a later start tries
// the factory again.
void Engine::restartCapture() {
  if (!listening_) return;
  stop();
  audio_ = captures_ ? captures_() : nullptr;
  if (audio_)
    startEngine();
  else
    emit(Error{"the microphone did not start: no audio capture is available"});
}

// ---- pipeline queue

bool Engine::countsAsEnrolled() const {
  return pipeline_ && pipeline_->voiceprint && !pipeline_->voiceprint->learning();
}

// While the voiceprint is missing or still learning, the virtual microphone is given no reference;
// it gets the centroid once learning has ended.
void Engine::updateReference() {
  if (!feed_) return;
  if (countsAsEnrolled())
    feed_->setReference(pipeline_->voiceprint->centroid);
  else
    feed_->setReference(std::nullopt);
}

void Engine::saveVoiceprint() {
  // An unencodable record (a non-finite number) is not written: the file keeps its last
  // good content, and a failed write is retried by the next save.
  if (auto json = encodeVoiceprint(*pipeline_->voiceprint))
    replaceFile(store_ / "voiceprint.json", *json);
}

void Engine::log(const Heard& heard) {
  // Read after the segment was processed, so the segment that completes the learning is already
  // logged as not learning.
  bool learning = !pipeline_->voiceprint || pipeline_->voiceprint->learning();
  logDecision(store_ / "gate.jsonl", heard, learning);
}

void Engine::consume(std::span<const float> samples) {
  if (!pipeline_ || closing_) return;
  emit(Level{rms(samples)});
  for (const Segment& segment : pipeline_->feed(samples)) {
    // Taken before process, which may complete the learning: false here and settled afterwards
    // raises Enrolled for that one segment, not for the ones that follow.
    bool before = countsAsEnrolled();
    Heard heard = pipeline_->process(segment);
    updateReference();
    emit(engine_event::Heard{heard});
    log(heard);
    const auto& voiceprint = pipeline_->voiceprint;
    if (!voiceprint) continue;
    if (voiceprint->learning()) {
      emit(EnrollProgress{voiceprint->learnedSeconds.value_or(0.0), needed});
      saveVoiceprint();
    } else {
      if (!before) emit(Enrolled{voiceprint->windows});
      // A settled voiceprint changes only through accepted segments.
      if (voiceprint->candidates || heard.accepted) saveVoiceprint();
    }
  }
  // Looked at once per block and reported only on a change, so speech that starts and ends inside
  // one block raises no event.
  bool speaking = pipeline_->isSpeaking();
  if (speaking != lastSpeaking_) {
    lastSpeaking_ = speaking;
    emit(Speech{speaking});
  }
}

void Engine::load(fs::path modelsFolder) {
  queue_.async([this, modelsFolder] {
    if (closing_) return;
    Models models(modelsFolder);
    std::unique_ptr<Pipeline> next;
    try {
      next = std::make_unique<Pipeline>(models, 2, 0.5f);
    } catch (const std::exception& e) {
      // The engine stays as it was: never ready after a failed first load.
      emit(Error{std::string("could not load the speech models: ") + e.what()});
      return;
    }
    // A missing or undecodable record is no error; the new pipeline then keeps the state it was
    // built with.
    if (auto text = readFile(store_ / "voiceprint.json")) {
      auto voiceprint = decodeVoiceprint(*text);
      // A learned seconds figure without the candidates behind it cannot be continued.
      if (voiceprint && !(voiceprint->learnedSeconds && !voiceprint->candidates))
        next->voiceprint = std::move(voiceprint);
    }
    // The old pipeline is replaced only once the new one is complete, so a failed reload leaves
    // the earlier one working.
    pipeline_ = std::move(next);

    std::optional<fs::path> debugLog;
    if (envSet("PELLOMAR_DEBUG")) debugLog = store_ / "mic.jsonl";
    // Dropped first, so when the factory throws, feed_ stays null and the step posted below clears
    // virtualMic_ as well.
    feed_.reset();
    if (micFeeds_) {
      try {
        feed_ = micFeeds_(models.speaker, debugLog);
      } catch (const std::exception& e) {
        // Listening still works; only the owner-only microphone is missing.
        std::fprintf(stderr, "pellomar: the virtual microphone is unavailable: %s\n", e.what());
      }
    }
    updateReference();
    std::weak_ptr<Listener> weak = listener_;
    // Done on the main thread, where listening_ changes too, so a capture start cannot slip in
    // between the store and the test.
    main_.post([this, weak, feed = feed_] {
      if (!weak.lock()) return;
      virtualMic_.store(feed);
      if (listening_ && feed) feed->start();
    });

    const auto& voiceprint = pipeline_->voiceprint;
    emit(Ready{countsAsEnrolled(), voiceprint ? voiceprint->learnedSeconds.value_or(0.0) : 0.0});
  });
}

// The file goes along with the voiceprint in memory, since the next load would otherwise bring the
// old voice back.
void Engine::resetVoice() {
  queue_.async([this] {
    if (pipeline_) pipeline_->voiceprint.reset();
    if (feed_) feed_->setReference(std::nullopt);
    std::error_code ignored;
    fs::remove(store_ / "voiceprint.json", ignored);
    emit(Ready{false, 0.0});
  });
}

void Engine::feedFile(fs::path file, FeedProgress progress) {
  queue_.async([this, file, progress] {
    if (closing_) return;
    Samples samples;
    try {
      samples = loadAudio(file);
    } catch (const std::exception&) {
      emit(Error{"could not read " + file.filename().string()});
      return;
    }
    double total = static_cast<double>(samples.size()) / sampleRate;
    // The last block may be short: 4000 samples are fed as 1600, 1600 and 800.
    for (size_t at = 0; at < samples.size(); at += fileBlock) {
      if (closing_) return;
      std::span<const float> block(samples.data() + at, std::min(fileBlock, samples.size() - at));
      consume(block);
      if (feed_) {
        // 48 kHz by repeating each sample three times; then wait, so the virtual microphone
        // plays the file at its natural speed.
        Samples output;
        output.reserve(block.size() * 3);
        for (float s : block) output.insert(output.end(), {s, s, s});
        feed_->push(block, output);
        // The wait holds the queue, so jobs queued behind the file start only after it has played.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
      // Called on the queue's thread, not the main thread. For 4000 samples it reports 0.1, 0.2
      // and 0.25 of 0.25 seconds.
      if (progress) progress(static_cast<double>(at + block.size()) / sampleRate, total);
    }
    // One second of silence lets the detector close the file's last segment.
    Samples silence(sampleRate, 0.0f);
    consume(silence);
  });
}

void Engine::enroll(std::vector<fs::path> clips, float threshold) {
  queue_.async([this, clips, threshold] {
    if (closing_) return;
    if (!pipeline_) {
      emit(Error{"could not enroll: the speech models are not loaded"});
      return;
    }
    // Each clip is read before the voiceprint is touched, so one unreadable clip or too little
    // audio leaves the current voiceprint in force.
    std::vector<Samples> audio;
    for (const fs::path& clip : clips) {
      try {
        audio.push_back(loadAudio(clip));
      } catch (const std::exception&) {
        emit(Error{"could not read " + clip.filename().string()});
        return;
      }
    }
    auto voiceprint = pipeline_->enroll(audio, threshold);
    if (!voiceprint) {
      emit(Error{"could not enroll: the clips hold under one second of audio"});
      return;
    }
    pipeline_->voiceprint = std::move(voiceprint);
    updateReference();
    saveVoiceprint();
    emit(Ready{true, 0.0});
  });
}

}  // namespace pellomar
