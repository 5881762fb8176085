/*
 * Copies the library's version text into a std::string, with null becoming empty.
 */
#include "core/sherpa_version.h"

#include "core/sherpa_binding.h"

namespace pellomar {

std::string sherpaOnnxVersion() {
  const char* version = SherpaOnnxGetVersionStr();
  return version ? version : "";
}

}  // namespace pellomar
