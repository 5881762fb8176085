// pellomar-listen's command line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pellomar::listen {

struct Options {
  std::filesystem::path models;  // empty: the default Models folder
  std::filesystem::path data;    // empty: the data folder
  bool reset = false;
  std::vector<std::filesystem::path> enroll;
  std::optional<float> threshold;
  std::optional<double> enrollMic;  // seconds of the owner reading aloud to enrol from
  std::vector<std::filesystem::path> files;
  bool mic = false;     // listen to the default microphone until interrupted
  bool json = false;    // JSON lines even on a terminal
  bool levels = false;  // with JSON lines, the level events too
  bool strict = false;  // strict owner mode, as PELLOMAR_STRICT=1
  bool help = false;
  bool version = false;
};

// The options, or the reason they do not make sense.
struct Parsed {
  std::optional<Options> options;
  std::string error;
};

Parsed parseOptions(const std::vector<std::string>& args);

extern const char* const usage;

}  // namespace pellomar::listen
