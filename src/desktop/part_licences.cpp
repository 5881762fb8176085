#include "desktop/part_licences.h"

namespace pellomar {

nlohmann::json partLicences() {
  // Kept in step with packaging/copyright.
  return nlohmann::json::array({
      {{"part", "pellomar"}, {"licence", "none yet: all rights reserved"}},
      {{"part", "sherpa-onnx"}, {"licence", "Apache-2.0"}},
      {{"part", "ONNX Runtime"}, {"licence", "MIT"}},
  });
}

}  // namespace pellomar
