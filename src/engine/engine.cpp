#include "engine/engine.h"

#include "common/data_files.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "core/audio_file_reader.h"
#include "core/enroll.h"
#include "core/load_audio.h"
#include "core/models.h"
#include "core/rms.h"
#include "core/voice_groups.h"
#include "core/voice_groups_json.h"
#include "engine/capture_debug_line.h"
#include "engine/file_pacing.h"
#include "engine/gate_log.h"
#include "engine/save_policy.h"

namespace pellomar {
namespace {

namespace fs = std::filesystem;
using engine_event::Dropped;
using engine_event::Enrolled;
using engine_event::EnrollProgress;
using engine_event::Error;
using engine_event::ErrorKind;
using engine_event::Level;
using engine_event::Listening;
using engine_event::Ready;
using engine_event::Recording;
using engine_event::Speech;

// The room of the capture hand-over is cut in slots of this many 16 kHz samples: a block takes
// as many as it needs, so little is wasted on blocks of any length.
constexpr size_t capturedSlotSamples = sampleRate / 100;

}  // namespace

struct Engine::CaptureRun {
  CaptureRun(const CaptureFormat& format, double outputRate)
      : maxFrames(std::max<size_t>(format.maxFrames, 1)),
        to16k(format.rate, format.channels, sampleRate),
        toOutput(format.rate, format.channels, outputRate) {
    to16k.reserve(maxFrames);
    toOutput.reserve(maxFrames);
  }
  const size_t maxFrames;
  Resampler to16k, toOutput;
};

Engine::Engine(EngineConfig config, fs::path store, EngineServices services)
    : config_(std::move(config)),
      store_(std::move(store)),
      voiceprintFile_(store_ / data_files::voiceprint),
      main_(services.main),
      log_(std::move(services.log)),
      probe_(services.probe),
      micFeeds_(std::move(services.micFeeds)),
      captures_(std::move(services.captures)),
      listener_(std::make_shared<Listener>()),
      restart_(main_, restartDelay, [this] { restartCapture(); }),
      strictReported_(config_.strict),
      strict_(config_.strict),
      captured_(static_cast<size_t>(captureBacklogSeconds * sampleRate) / capturedSlotSamples,
                capturedSlotSamples),
      queue_(SerialQueue::Lane{[this] { return captured_.taken(); },
                               [this](uint64_t upTo) { drainCaptured(upTo); }}) {
  if (services.routes) {
    std::weak_ptr<Listener> weak = listener_;
    MainThread& main = main_;
    routeWatch_ = services.routes([this, &main, weak] {
      main.post([this, weak] {
        if (weak.lock()) scheduleRestart();
      });
    });
  }
}

Engine::~Engine() {
  // First: its callbacks post work that names this engine.
  routeWatch_.reset();
  if (audio_) {
    audio_->clearOnBuffers();
    if (capturing_) audio_->stop();
  }
  closing_ = true;
}

void Engine::setOnEvent(Handler handler) { listener_->onEvent = std::move(handler); }

void Engine::emit(Event event) {
  std::weak_ptr<Listener> weak = listener_;
  main_.post([this, weak, event = std::move(event)] {
    auto listener = weak.lock();
    if (!listener) return;
    // The main thread learns of a switch with the event that says so.
    if (const auto* switched = std::get_if<engine_event::Strict>(&event))
      strictReported_ = switched->on;
    if (listener->onEvent) listener->onEvent(event);
  });
}

void Engine::report(LogLevel level, const std::string& message) const {
  if (log_) log_(level, message);
}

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
  wanted_ = true;
  if (capturing_) return beginListening();
  openCapture();
}

void Engine::openCapture() {
  if (opening_) return;
  if (!audio_ && captures_) audio_ = captures_();
  if (!audio_) {
    captureFailed("the microphone did not start: no audio capture is available");
    return;
  }
  opening_ = true;
  std::weak_ptr<Listener> weak = listener_;
  MainThread& main = main_;
  audio_->connect([this, &main, weak](bool connected) {
    main.post([this, weak, connected] {
      if (!weak.lock()) return;
      opening_ = false;
      if (!connected)
        captureFailed("no access to the microphone");
      else
        startEngine();
    });
  });
}

void Engine::captureFailed(std::string text) {
  emit(Error{ErrorKind::microphone, std::move(text)});
  // A recording waiting for the microphone ends with it.
  if (recording_) {
    queue_.async([this] { recorded_.reset(); });
    finishRecording(recordingId_);
  }
}

void Engine::startEngine() {
  if (capturing_ || !audio_ || !(wanted_ || recording_)) return;
  audio_->clearOnBuffers();
  chooseEchoCancelling();
  CaptureFormat format = audio_->format();
  if (config_.debug)
    report(LogLevel::debug,
           captureDebugLine(format, audio_->echoCancelling(), audio_->outputName()));
  // Both converters belong to this run of the capture callback, so a restart never swaps them under
  // it; their room is made here, for the format, so the callback allocates nothing.
  std::shared_ptr<CaptureRun> run;
  try {
    run = std::make_shared<CaptureRun>(format, config_.mic.outputRate);
  } catch (const std::exception& e) {
    captureFailed(std::string("the microphone did not start: ") + e.what());
    return;
  }
  // Set before the first buffer: what a recording alone captures is never heard.
  captureForRecording_ = !wanted_;
  audio_->setOnBuffers([this, run](const AudioBuffer& buffer) { capture(buffer, *run); });
  if (auto failure = audio_->start()) {
    audio_->clearOnBuffers();
    if (audio_->echoCancelling()) {
      // Once: echoCancellingFailed keeps it off on the retry.
      audio_->stopEchoCancelling();
      echoCancellingFailed_ = true;
      startEngine();
      return;
    }
    captureFailed("the microphone did not start: " + *failure);
    return;
  }
  capturing_ = true;
  if (wanted_) beginListening();
}

void Engine::beginListening() {
  if (listening_) return;
  captureForRecording_ = false;
  listening_ = true;
  if (virtualMic_) virtualMic_->start();
  emit(Listening{true});
}

void Engine::chooseEchoCancelling() {
  if (echoCancellingFailed_ || audio_->echoCancelling() || !audio_->outputReachesMic()) return;
  if (config_.plainMic) return;
  if (!audio_->startEchoCancelling()) echoCancellingFailed_ = true;
}

// Capture thread, from here to the end of captureBlock: no allocation, no lock.
void Engine::capture(const AudioBuffer& buffer, CaptureRun& run) {
  const size_t frames = buffer.frames();
  if (frames <= run.maxFrames) return captureBlock(buffer, run);
  // Longer than the format promised: taken in pieces the converters have room for.
  const auto channels = static_cast<size_t>(buffer.channels);
  for (size_t at = 0; at < frames; at += run.maxFrames) {
    const size_t n = std::min(run.maxFrames, frames - at);
    captureBlock({buffer.interleaved.subspan(at * channels, n * channels), buffer.channels}, run);
  }
}

void Engine::captureBlock(const AudioBuffer& buffer, CaptureRun& run) {
  std::span<const float> block = run.to16k.process(buffer);
  // No room means the pipeline is far behind: the block is lost, and counted.
  if (captured_.push(block))
    queue_.wake();
  else
    droppedBuffers_.fetch_add(1, std::memory_order_relaxed);
  if (MicFeed* mic = liveMic_.load(std::memory_order_acquire))
    mic->push(block, run.toOutput.process(buffer));
}

void Engine::stop() {
  wanted_ = false;
  if (recording_ && capturing_) {
    // The recording keeps the microphone; listening ends here.
    captureForRecording_ = true;
    listening_ = false;
    if (virtualMic_) virtualMic_->stop();
    emit(Listening{false});
    return;
  }
  stopCapture();
  // After what was captured up to here: nothing held is left undecided and unsaid.
  queue_.async([this] {
    if (closing_) return;
    drainCaptured(captured_.taken());
    finishHeldNow();
  });
}

void Engine::finishHeld() {
  queue_.async([this] {
    if (!closing_) finishHeldNow();
  });
}

void Engine::finishHeldNow() {
  if (!pipeline_ || pipeline_->held().empty()) return;
  bool before = countsAsEnrolled();
  bool accepted = reportDecisions(pipeline_->finishHeld());
  updateReference();
  reportVoice(before, accepted);
}

void Engine::saveGroups() {
  if (!voiceprintFile_.writer()) return;
  // Diagnostic memory: a failed write is retried with the next segment.
  if (auto json = encodeVoiceGroups(pipeline_->groups))
    replaceFile(store_ / data_files::voiceGroups, *json);
}

void Engine::closeCapture() {
  if (audio_) {
    audio_->clearOnBuffers();
    audio_->stop();
  }
  // No capture callback runs any more: the feeders it might still have used can go.
  retiredMics_.clear();
  capturing_ = false;
}

void Engine::stopCapture() {
  closeCapture();
  listening_ = false;
  if (virtualMic_) virtualMic_->stop();
  emit(Listening{false});
}

void Engine::scheduleRestart() { restart_.schedule(); }

void Engine::restartCapture() {
  if (!wanted_) return;
  if (listening_) stopCapture();
  audio_ = captures_ ? captures_() : nullptr;
  if (audio_)
    startEngine();
  else
    captureFailed("the microphone did not start: no audio capture is available");
}

// ---- pipeline queue

double Engine::neededSeconds(bool strict) const {
  return config_.pipeline.ownerCheck.secondsToLearn(strict);
}

bool Engine::stillLearning(const Voiceprint& voiceprint) const {
  // Strict mode trusts a voice only once it has settled; the live gate opens no earlier.
  return strict_ ? voiceprint.electing()
                 : voiceprint.learning(config_.pipeline.ownerCheck.learning);
}

void Engine::drainCaptured(uint64_t upTo) {
  while (auto block = captured_.front(upTo)) {
    if (recorded_)
      addRecorded(block->first);
    else if (!captureForRecording_.load(std::memory_order_relaxed))
      consume(block->first);
    captured_.release();
  }
  if (dropsReported_) return;
  if (uint64_t dropped = droppedBuffers_.load(std::memory_order_relaxed)) {
    // Once: the loss is the owner's speech, but a message per buffer would say nothing more.
    report(LogLevel::warning, "the speech pipeline fell behind the microphone: " +
                                  std::to_string(dropped) + " capture buffers were dropped");
    dropsReported_ = true;
  }
}

bool Engine::countsAsEnrolled() const {
  return pipeline_ && pipeline_->voiceprint && !stillLearning(*pipeline_->voiceprint);
}

void Engine::updateReference() {
  if (!feed_) return;
  if (countsAsEnrolled())
    feed_->setReference(pipeline_->voiceprint->centroid);
  else
    feed_->setReference(std::nullopt);
}

void Engine::log(const Decision& decision) {
  bool learning = !countsAsEnrolled();
  // A held segment keeps its start and "held" when strict mode was switched off meanwhile.
  if (strict_ || decision.held)
    logStrictDecision(store_ / data_files::gateLog, decision.check.heard, learning, decision.held,
                      decision.dropped, decision.why == Undecided::unsettled);
  else
    logDecision(store_ / data_files::gateLog, decision.check.heard, learning);
}

bool Engine::reportDecisions(const std::vector<Decision>& decisions) {
  bool accepted = false;
  for (const Decision& decision : decisions) {
    if (decision.dropped) {
      const pellomar::Heard& h = decision.check.heard;
      emit(Dropped{h.start, h.duration, decision.why == Undecided::unsettled});
      log(decision);
      continue;
    }
    const OwnerCheck& check = decision.check;
    if (check.recognitionFailed && !recognitionFailureReported_) {
      // Once: the segment still counts as heard, with what text could be had.
      report(LogLevel::warning,
             "speech recognition failed; accepted speech is kept without its text");
      recognitionFailureReported_ = true;
    }
    updateReference();
    emit(engine_event::Heard{check.heard});
    log(decision);
    accepted = accepted || check.heard.accepted;
  }
  return accepted;
}

void Engine::reportVoice(bool before, bool accepted) {
  const auto& voiceprint = pipeline_->voiceprint;
  if (!voiceprint) return;
  const auto& settings = config_.pipeline.ownerCheck;
  if (stillLearning(*voiceprint)) {
    EnrollProgress progress;
    progress.leader = voiceprint->learnedSeconds.value_or(0.0);
    progress.needed = neededSeconds(strict_);
    progress.strict = strict_;
    progress.seconds = strict_ ? std::min(progress.leader, progress.needed) : progress.leader;
    progress.rival = voiceprint->rivalSeconds.value_or(0.0);
    // Past its seconds, the leader waits for its lead alone.
    if (progress.leader >= progress.needed && !strict_) {
      progress.leadNeeded = settings.learning.dominance * progress.rival;
    } else if (progress.leader >= progress.needed) {
      // The groups' own figure: a louder leader needs less.
      auto lead = pipeline_->groups.lead(settings.strict);
      progress.leadNeeded = lead ? lead->neededSeconds
                                 : secondsForClearLead(progress.rival, settings.strict);
    }
    emit(progress);
  } else if (!before || pipeline_->groups.elections != elections_) {
    emit(Enrolled{voiceprint->windows, !voiceprint->electing(), enrolledBefore_, strict_});
    enrolledBefore_ = true;
  }
  elections_ = pipeline_->groups.elections;
  if (needsSaving(*voiceprint, accepted)) {
    // Said once until a save works again: every segment would repeat it.
    auto failure = voiceprintFile_.save(*voiceprint);
    if (failure && !saveFailureReported_)
      emit(voiceprintFile_.writer()
               ? Error{failure->kind,
                       failure->text + "; what is learned now is lost when pellomar stops"}
               : *failure);
    saveFailureReported_ = failure.has_value();
  }
}

void Engine::consume(std::span<const float> samples) {
  if (!pipeline_ || closing_) return;
  emit(Level{rms(samples)});
  for (const Segment& segment : pipeline_->feed(samples)) {
    bool before = countsAsEnrolled();
    // One decision in the usual mode; in strict mode none while the segment is held, and the
    // held ones with it once the voice settles.
    bool accepted = reportDecisions(pipeline_->decide(segment, strict_));
    if (strict_) {
      updateReference();
      saveGroups();
    }
    reportVoice(before, accepted);
  }
  bool speaking = pipeline_->isSpeaking();
  if (speaking != lastSpeaking_) {
    lastSpeaking_ = speaking;
    emit(Speech{speaking});
  }
}

void Engine::setStrict(bool on) {
  queue_.async([this, on] {
    if (closing_) return;
    if (!pipeline_) {
      strict_ = on;
      emit(engine_event::Strict{on});
      return;
    }
    if (on == strict_) {
      // Already so: the answer alone.
      emit(engine_event::Strict{on});
      return;
    }
    bool before = countsAsEnrolled();
    std::vector<Decision> decided;
    if (!on) decided = pipeline_->decideHeldUsually();
    strict_ = on;
    emit(engine_event::Strict{on});
    bool accepted = reportDecisions(decided);
    // The same voice may count as settled in one mode and not in the other: the gate's
    // reference and the page's progress follow the new mode.
    updateReference();
    reportVoice(before, accepted);
  });
}

void Engine::load(fs::path modelsFolder) {
  queue_.async([this, modelsFolder] {
    if (closing_) return;
    Models models(modelsFolder);
    std::unique_ptr<Pipeline> next;
    try {
      next = std::make_unique<Pipeline>(models, config_.pipeline, probe_);
    } catch (const std::exception& e) {
      // The engine stays as it was: never ready after a failed first load.
      emit(Error{ErrorKind::models, std::string("could not load the speech models: ") + e.what()});
      return;
    }
    next->voiceprint = voiceprintFile_.load(next->speakerDimension());
    if (auto text = readFile(store_ / data_files::voiceGroups)) {
      if (auto groups = decodeVoiceGroups(*text, static_cast<size_t>(next->speakerDimension()))) {
        next->groups = std::move(*groups);
        next->groups.carryOver(config_.pipeline.ownerCheck.strict);
      }
    }
    pipeline_ = std::move(next);
    enrolledBefore_ = false;
    elections_ = pipeline_->groups.elections;
    recognitionFailureReported_ = false;

    std::optional<fs::path> debugLog;
    if (config_.debug) debugLog = store_ / data_files::micLog;
    feed_.reset();
    if (micFeeds_) {
      try {
        feed_ = micFeeds_(models.speaker, debugLog);
      } catch (const std::exception& e) {
        // Listening still works; only the owner-only microphone is missing.
        report(LogLevel::warning,
               std::string("the virtual microphone is unavailable: ") + e.what());
      }
    }
    updateReference();
    std::weak_ptr<Listener> weak = listener_;
    main_.post([this, weak, feed = feed_] {
      if (!weak.lock()) return;
      // While the capture callback runs it may be pushing to the old feeder right now.
      if (listening_ && virtualMic_) retiredMics_.push_back(std::move(virtualMic_));
      virtualMic_ = feed;
      liveMic_.store(feed.get(), std::memory_order_release);
      if (listening_ && feed) feed->start();
    });

    const auto& voiceprint = pipeline_->voiceprint;
    emit(Ready{countsAsEnrolled(), voiceprint ? voiceprint->learnedSeconds.value_or(0.0) : 0.0});
  });
}

void Engine::resetVoice() {
  queue_.async([this] {
    // A file left behind would bring the voice back on the next start.
    if (auto failure = voiceprintFile_.remove()) {
      emit(std::move(*failure));
      return;
    }
    std::error_code ignored;
    std::filesystem::remove(store_ / data_files::voiceGroups, ignored);
    if (pipeline_) {
      pipeline_->voiceprint.reset();
      pipeline_->groups = {};
      elections_ = 0;
      enrolledBefore_ = false;
      // What was held belonged to the election that is now forgotten.
      pipeline_->forgetHeld();
    }
    if (feed_) feed_->setReference(std::nullopt);
    emit(Ready{false, 0.0});
  });
}

void Engine::feedFile(fs::path file, FeedProgress progress) {
  queue_.async([this, file, progress] {
    if (closing_) return;
    // Decoded block by block as it is fed, so memory stays flat whatever the file's length.
    const std::string unreadable = "could not read " + file.filename().string();
    std::optional<AudioFileReader> reader;
    try {
      reader.emplace(file);
    } catch (const std::exception&) {
      emit(Error{ErrorKind::soundFile, unreadable});
      return;
    }
    const double total = reader->declaredSeconds();
    FilePacing pacing(config_.mic.outputRate);
    Samples block;
    block.reserve(FilePacing::blockSamples);
    size_t fed = 0;
    for (;;) {
      if (closing_) return;
      block.clear();
      try {
        if (reader->read(block, FilePacing::blockSamples) == 0) break;
      } catch (const std::exception&) {
        emit(Error{ErrorKind::soundFile, unreadable});
        return;
      }
      consume(block);
      if (feed_) {
        feed_->push(block, pacing.atOutputRate(block));
        pacing.wait();
      }
      fed += block.size();
      if (progress) progress(static_cast<double>(fed) / sampleRate, total);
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
      emit(Error{ErrorKind::models, "could not enroll: the speech models are not loaded"});
      return;
    }
    std::vector<Samples> audio;
    for (const fs::path& clip : clips) {
      try {
        audio.push_back(loadAudio(clip));
      } catch (const std::exception&) {
        emit(Error{ErrorKind::soundFile, "could not read " + clip.filename().string()});
        return;
      }
    }
    enrollFrom(audio, threshold, minEnrollSamples, "the clips");
  });
}

void Engine::enrollFrom(const std::vector<Samples>& audio, float threshold, size_t minSpeech,
                        const std::string& what) {
  // Only what the detector takes for speech: silence or samples that are not finite would
  // make a voiceprint that rejects the owner.
  std::vector<Samples> speech;
  try {
    speech = pipeline_->speechIn(audio);
  } catch (const std::exception& e) {
    emit(Error{ErrorKind::other, std::string("could not enroll: ") + e.what()});
    return;
  }
  size_t samples = 0;
  for (const Samples& s : speech) samples += s.size();
  if (samples < minSpeech) {
    emit(Error{ErrorKind::enrollment,
               "could not enroll: the voice detector found " +
                   fixedText(static_cast<double>(samples) / sampleRate, 1) + " s of speech in " +
                   what + "; at least " +
                   fixedText(static_cast<double>(minSpeech) / sampleRate, 0) + " s is needed"});
    return;
  }
  auto voiceprint = pipeline_->enroll(speech, threshold);
  if (!voiceprint) {
    emit(Error{ErrorKind::enrollment,
               "could not enroll: the speaker model made no voiceprint from " + what});
    return;
  }
  // Stored first: the voice only changes once it will still be there on the next start.
  if (auto failure = voiceprintFile_.replace(*voiceprint)) {
    emit(std::move(*failure));
    return;
  }
  pipeline_->voiceprint = std::move(voiceprint);
  // An enrolled voice is the owner's: no strict election stands for it.
  pipeline_->groups.elected.reset();
  updateReference();
  emit(Ready{true, 0.0});
}

void Engine::record(double seconds, std::optional<float> given) {
  if (recording_) return;
  recording_ = true;
  const float threshold = given.value_or(config_.pipeline.ownerCheck.learning.startThreshold);
  const uint64_t id = ++recordingId_;
  queue_.async([this, seconds, threshold, id] {
    if (closing_) return;
    std::weak_ptr<Listener> weak = listener_;
    if (!pipeline_) {
      emit(Error{ErrorKind::models,
                 "could not record your voice: the speech models are not loaded"});
      main_.post([this, weak, id] {
        if (weak.lock()) finishRecording(id);
      });
      return;
    }
    recorded_.emplace(seconds, threshold);
    recordedId_ = id;
    emit(Recording{0.0, recorded_->needed()});
    // The recording is in place before the first block can come.
    main_.post([this, weak, id] {
      if (!weak.lock() || !recording_ || id != recordingId_) return;
      if (!capturing_) openCapture();
    });
  });
}

void Engine::addRecorded(std::span<const float> samples) {
  emit(Level{rms(samples)});
  const bool full = recorded_->add(samples);
  if (recorded_->progressDue()) emit(Recording{recorded_->seconds(), recorded_->needed()});
  if (!full) return;
  const float threshold = recorded_->threshold();
  const size_t minSpeech = recorded_->minSpeechSamples();
  std::vector<Samples> audio;
  audio.push_back(recorded_->take());
  recorded_.reset();
  enrollFrom(audio, threshold, minSpeech, "the recording");
  std::weak_ptr<Listener> weak = listener_;
  main_.post([this, weak, id = recordedId_] {
    if (weak.lock()) finishRecording(id);
  });
}

void Engine::cancelRecording() {
  if (!recording_) return;
  queue_.async([this] { recorded_.reset(); });
  finishRecording(recordingId_);
}

void Engine::finishRecording(uint64_t id) {
  if (!recording_ || id != recordingId_) return;
  recording_ = false;
  // Opened for the recording alone: closed with it, quietly, as listening never started.
  if (capturing_ && !wanted_) closeCapture();
}

}  // namespace pellomar
