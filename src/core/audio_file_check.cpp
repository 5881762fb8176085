/*
 * Lets libsndfile open the file and parse its header, then turns the outcome into a reason or
 * nothing. Missing paths and folders are told apart first, and the sample rate is left to
 * fileRateProblem, as in AudioFileReader.
 */
#include "core/audio_file_check.h"

#include <sndfile.h>

#include <cctype>
#include <system_error>

#include "core/load_audio.h"

namespace pellomar {
namespace {

// libsndfile's "System error : Permission denied." as "permission denied".
std::string plain(std::string text) {
  constexpr std::string_view system = "System error : ";
  if (text.starts_with(system)) text.erase(0, system.size());
  while (!text.empty() &&
         (text.back() == '.' || std::isspace(static_cast<unsigned char>(text.back()))))
    text.pop_back();
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text.empty() ? "not a sound file" : text;
}

}  // namespace

std::optional<std::string> audioFileProblem(const std::filesystem::path& file) {
  std::error_code error;
  // The error_code form does not throw; a status failure other than a missing file goes on to
  // sf_open, whose message gives the reason.
  auto status = std::filesystem::status(file, error);
  if (status.type() == std::filesystem::file_type::not_found) return "there is no such file";
  if (status.type() == std::filesystem::file_type::directory) return "it is a folder";
  SF_INFO info{};
  SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
  if (!sf) return plain(sf_strerror(nullptr));
  sf_close(sf);
  if (info.channels < 1) return "it holds no audio channels";
  return fileRateProblem(info.samplerate);
}

}  // namespace pellomar
