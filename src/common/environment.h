// How a program's environment is read: through a lookup, so that the configuration records are
// filled from it once and tests can hand in variables of their own.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pellomar {

// A variable's value, or nothing when it is unset.
using Environment = std::function<std::optional<std::string>(std::string_view name)>;

// The process's own environment.
Environment processEnvironment();

}  // namespace pellomar
