/*
 * Fills the C structs that sherpa-onnx takes for voice detection, speaker embedding and
 * recognition. Each constructor first stores the paths in the object's own strings, then hands out
 * their c_str() pointers. A setup must therefore outlive any use of its config, and its strings
 * must not change meanwhile.
 */
#include "core/model_configs.h"

#include "core/samples.h"
#include "core/voice_detector.h"

namespace pellomar {

VadSetup::VadSetup(const Models& models, const VoiceDetectorSettings& settings)
    : model(models.vad) {
  // Taken from the member, not from models.vad, so the pointer does not depend on the caller's
  // Models staying alive.
  config.silero_vad.model = model.c_str();
  config.silero_vad.threshold = settings.threshold;
  config.silero_vad.min_silence_duration = settings.minSilence;
  config.silero_vad.min_speech_duration = settings.minSpeech;
  // Tied to the detector's own constant, so a change of chunk size reaches this config too.
  config.silero_vad.window_size = VoiceDetector::chunk;
  config.silero_vad.max_speech_duration = settings.maxSpeech;
  config.sample_rate = sampleRate;
  config.num_threads = 1;
  config.provider = "cpu";
  config.debug = 0;
  config.ten_vad.model = "";
}

ExtractorSetup::ExtractorSetup(const std::string& modelPath, int threads) : model(modelPath) {
  config.model = model.c_str();
  config.num_threads = threads;
  config.debug = 0;
  config.provider = "cpu";
}

RecognizerSetup::RecognizerSetup(const Models& models, int threads)
    : encoder(models.encoder()),
      decoder(models.decoder()),
      joiner(models.joiner()),
      tokens(models.tokens()) {
  config.feat_config.sample_rate = sampleRate;
  config.feat_config.feature_dim = 80;
  auto& m = config.model_config;
  m.transducer.encoder = encoder.c_str();
  m.transducer.decoder = decoder.c_str();
  m.transducer.joiner = joiner.c_str();
  m.tokens = tokens.c_str();
  m.num_threads = threads;
  m.debug = 0;
  m.provider = "cpu";
  m.model_type = "nemo_transducer";
  m.modeling_unit = "cjkchar";
  m.bpe_vocab = "";
  config.lm_config.model = "";
  config.lm_config.scale = 1.0f;
  // Greedy search follows a single hypothesis, so the active path count below, a beam search
  // setting, has no effect on it.
  config.decoding_method = "greedy_search";
  config.max_active_paths = 4;
  config.hotwords_file = "";
  config.hotwords_score = 1.5f;
  config.rule_fsts = "";
  config.rule_fars = "";
  config.blank_penalty = 0.0f;
  config.hr.dict_dir = "";
  config.hr.lexicon = "";
  config.hr.rule_fsts = "";
}

}  // namespace pellomar
