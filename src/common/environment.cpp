/*
 * Wraps getenv in a lookup that hands back each value as its own string.
 */
#include "common/environment.h"

#include <cstdlib>

namespace pellomar {

Environment processEnvironment() {
  return [](std::string_view name) -> std::optional<std::string> {
    if (const char* value = std::getenv(std::string(name).c_str())) return value;
    return std::nullopt;
  };
}

}  // namespace pellomar
