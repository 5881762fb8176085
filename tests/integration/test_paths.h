// Where the test set-up put the stand-in models and the synthetic audio.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "system/child_model_probe.h"

namespace pellomar::testing {

inline std::filesystem::path testModels() { return PELLOMAR_TEST_MODELS; }

// The model checker of this build, run in a child process as the programs run it.
inline const ModelProbe* testProbe() {
  static const ChildModelProbe probe(std::filesystem::path(PELLOMAR_BIN_DIR) /
                                     "pellomar-model-check");
  return &probe;
}
inline std::filesystem::path testAudio() { return PELLOMAR_TEST_AUDIO; }

// Sorted .wav files of a test-audio subfolder.
inline std::vector<std::filesystem::path> wavFiles(const std::string& sub) {
  std::vector<std::filesystem::path> out;
  for (auto& e : std::filesystem::directory_iterator(testAudio() / sub))
    if (e.path().extension() == ".wav") out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// A fresh scratch folder, removed by the destructor.
struct ScratchDir {
  std::filesystem::path path;
  ScratchDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "pellomar-test-XXXXXX").string();
    path = mkdtemp(tmpl.data());
  }
  ~ScratchDir() { std::filesystem::remove_all(path); }
};

}  // namespace pellomar::testing
