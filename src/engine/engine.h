// The listening engine: feeds microphone and file audio through the speech pipeline on its one
// serial queue, keeps voiceprint.json and gate.jsonl up to date, and reports every happening
// as an EngineEvent on the main thread.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/block_queue.h"
#include "core/model_probe.h"
#include "core/pipeline.h"
#include "core/serial_queue.h"
#include "engine/capture.h"
#include "engine/debounce.h"
#include "engine/engine_config.h"
#include "engine/engine_event.h"
#include "engine/log_sink.h"
#include "engine/main_thread.h"
#include "engine/mic_feed.h"
#include "engine/route_watch.h"
#include "engine/voice_recording.h"
#include "engine/voiceprint_store.h"

namespace pellomar {

// What the program around the engine provides: its main thread and the platform's pieces.
struct EngineServices {
  MainThread& main;
  LogSink log;                        // none: messages are dropped
  const ModelProbe* probe = nullptr;  // none: model files are only checked for presence
  MicFeedFactory micFeeds;            // none: no virtual microphone
  CaptureFactory captures;            // none: start() says the microphone did not start
  RouteWatchFactory routes;           // none: capture is never restarted on its own
};

class Engine {
 public:
  using Event = EngineEvent;
  using Handler = std::function<void(const Event&)>;
  // Seconds fed so far and the file's length; called on the pipeline queue after each block.
  using FeedProgress = std::function<void(double done, double total)>;

  // `store` is the data folder.
  Engine(EngineConfig config, std::filesystem::path store, EngineServices services);
  // Stops capture, then finishes the queued pipeline work quickly (a file being fed stops at
  // its next block) and drops the events still on their way.
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Main thread: the one listener, looked up when each event is delivered.
  void setOnEvent(Handler handler);
  // Main thread: whether capture runs.
  bool listening() const { return listening_; }
  // Main thread: whether the loaded models came with a virtual-microphone feeder.
  bool hasVirtualMic() const { return virtualMic_ != nullptr; }
  // Main thread: whether strict owner mode is on, as the last `strict` event said; before
  // any, the mode the engine started in.
  bool strict() const { return strictReported_; }

  // Main thread. start() asks for the microphone and starts capture; stop() stops it.
  void start();
  void stop();
  // Main thread, for route changes: a fresh capture instance, started again if listening
  // or if a start or restart since the last stop() failed (the server may be back).
  void restartCapture();
  // Main thread: restartCapture() once, restartDelay after the last of a burst of calls.
  void scheduleRestart();
  static constexpr std::chrono::milliseconds restartDelay{500};

  // All return at once; the work runs on the pipeline queue, in call order.
  void load(std::filesystem::path modelsFolder);
  void resetVoice();
  // Strict owner mode on or off from the next segment; sends `strict` once applied. Switched
  // off, what was held is decided by the usual rules and reported first.
  void setStrict(bool on);
  void feedFile(std::filesystem::path file, FeedProgress progress = {});
  // Strict mode, once the files fed are through (stop() does it for listening): what is still
  // held is decided against a settled voice, or let go undecided and said; nothing stays held.
  // Files fed one after another are one stream until then.
  void finishHeld();
  // Stores a settled voiceprint made from the speech in clips known to be the owner's (for
  // the headless tools; the app learns the voice instead). Sends `ready` as a reset does.
  // Enrolment and reset that fail send `error` and leave the voice as it was.
  void enroll(std::vector<std::filesystem::path> clips, float threshold);
  // Main thread. Records `seconds` of the owner reading aloud from the microphone, sending
  // `recording` as it goes, then enrols from the speech in it as enroll() does. While listening
  // the recording is taken from that capture, and the pipeline hears none of it; otherwise the
  // microphone is opened for the recording alone, without `listening`. A second call while one
  // runs is ignored. Without a threshold, the one a voice learned from nothing starts with.
  void record(double seconds, std::optional<float> threshold = std::nullopt);
  // Main thread: drops the recording under way, if any; the voice stays as it was.
  void cancelRecording();
  // Main thread: whether a recording asked for has not finished, failed or been cancelled.
  bool recording() const { return recording_; }
  // Runs `then` on the main thread once the pipeline work queued so far is done and its
  // events are delivered.
  void whenIdle(std::function<void()> then);

  // Seconds of the leader's speech the voice is learned from in that mode, as enrollProgress
  // reports them. Any thread: it reads only the configuration.
  double neededSeconds(bool strict) const;

  // How far, in seconds of 16 kHz audio, the pipeline may fall behind the microphone (a long
  // segment being recognised, a file being fed) before capture buffers are dropped.
  static constexpr double captureBacklogSeconds = 30.0;

 private:
  struct Listener {
    Handler onEvent;
  };
  // One run of the capture callback: its converters, with their room made for the capture's format.
  struct CaptureRun;

  void emit(Event event);
  void report(LogLevel level, const std::string& message) const;
  void startEngine();
  void openCapture();
  void beginListening();
  void closeCapture();
  void stopCapture();
  void captureFailed(std::string text);
  // Pipeline queue: the speech in `audio` made into the stored voiceprint; `what` names the
  // audio in errors and `minSpeech` is the least speech that will do.
  void enrollFrom(const std::vector<Samples>& audio, float threshold, size_t minSpeech,
                  const std::string& what);
  void addRecorded(std::span<const float> samples);
  void finishRecording(uint64_t id);
  void chooseEchoCancelling();
  void capture(const AudioBuffer& buffer, CaptureRun& run);
  void captureBlock(const AudioBuffer& buffer, CaptureRun& run);
  void drainCaptured(uint64_t upTo);
  void consume(std::span<const float> samples);
  void log(const Decision& decision);
  // Reports the decisions (results, gate lines); whether any kept the owner's speech.
  bool reportDecisions(const std::vector<Decision>& decisions);
  // The voice's events after a segment or a switch: progress, or enrolled once it counts.
  void reportVoice(bool before, bool accepted);
  // Present and not learning; in strict mode, present and settled.
  bool countsAsEnrolled() const;
  void finishHeldNow();
  void saveGroups();
  bool stillLearning(const Voiceprint& voiceprint) const;
  void updateReference();

  const EngineConfig config_;
  const std::filesystem::path store_;
  VoiceprintStore voiceprintFile_;
  MainThread& main_;
  const LogSink log_;
  const ModelProbe* const probe_;
  const MicFeedFactory micFeeds_;
  const CaptureFactory captures_;
  // Posted work holds this weakly, so it does nothing once the engine is gone.
  std::shared_ptr<Listener> listener_;
  Debounce restart_;
  std::unique_ptr<RouteWatch> routeWatch_;

  // Main thread.
  std::unique_ptr<Capture> audio_;
  bool listening_ = false;
  bool wanted_ = false;  // start() came after the last stop()
  bool strictReported_;  // strict_ as the main thread has been told it
  bool echoCancellingFailed_ = false;
  bool capturing_ = false;    // capture runs: for listening, a recording or both
  bool opening_ = false;      // waiting for the audio server's answer
  bool recording_ = false;    // record() asked, not yet finished
  uint64_t recordingId_ = 0;  // the last record(): answers of earlier ones are stale
  // Capture runs for a recording alone: its blocks beyond the recording are not heard.
  std::atomic<bool> captureForRecording_{false};

  // Main thread: the feeder of the last load. The capture thread reads only the plain
  // pointer, so it never owns (and never destroys) a feeder; one replaced while the capture
  // callback may still use it is kept until the callback is cleared.
  std::shared_ptr<MicFeed> virtualMic_;
  std::vector<std::shared_ptr<MicFeed>> retiredMics_;
  std::atomic<MicFeed*> liveMic_{nullptr};

  // Pipeline queue. feed_ is the feeder of the current load, which virtualMic_ catches up
  // with on the main thread; references are set on it here so none goes to a stale one.
  std::unique_ptr<Pipeline> pipeline_;
  std::shared_ptr<MicFeed> feed_;
  bool lastSpeaking_ = false;
  bool strict_;  // strict owner mode, for this pipeline and the next load's: its one owner
  bool recognitionFailureReported_ = false;  // once per model load
  bool saveFailureReported_ = false;         // until a save of the voiceprint works again
  bool enrolledBefore_ = false;              // an enrolled event went out since the load or reset
  int elections_ = 0;                        // strict settlings seen, to say each once

  std::atomic<bool> closing_{false};
  // The 16 kHz blocks of the capture thread on their way to the pipeline queue, and how many
  // found no room there (said once, on the pipeline queue).
  BlockQueue captured_;
  std::atomic<uint64_t> droppedBuffers_{0};
  bool dropsReported_ = false;              // pipeline queue
  std::optional<VoiceRecording> recorded_;  // pipeline queue, with the record() it answers
  uint64_t recordedId_ = 0;
  // Declared last: destroyed first, so its remaining jobs still find every field above.
  SerialQueue queue_;  // the pipeline queue
};

}  // namespace pellomar
