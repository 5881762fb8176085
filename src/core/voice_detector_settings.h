// How the voice-activity detector cuts the stream into speech segments.
#pragma once

#include <cstddef>

#include "core/samples.h"

namespace pellomar {

struct VoiceDetectorSettings {
  float threshold = 0.5f;   // speech probability from which a window counts as speech
  float minSilence = 0.5f;  // seconds of non-speech that close a segment
  float minSpeech = 0.25f;  // seconds of speech a segment needs at least
  float maxSpeech = 20.0f;  // seconds after which a segment is cut, however it goes on
  // Segments shorter than this (0.3 s) are dropped.
  std::size_t minSegmentSamples = 3 * sampleRate / 10;
};

}  // namespace pellomar
