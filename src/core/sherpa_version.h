// The version of the sherpa-onnx library this process runs on.
#pragma once

#include <string>

namespace pellomar {

std::string sherpaOnnxVersion();

}  // namespace pellomar
