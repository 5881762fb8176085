// The one version of every pellomar program, the project's own, set by the build.
#pragma once

#include <string_view>

namespace pellomar {

std::string_view version();

}  // namespace pellomar
