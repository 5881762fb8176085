// An environment of the test's own: exactly these variables are set.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "common/environment.h"

namespace pellomar::testing {

inline Environment fixedEnvironment(std::map<std::string, std::string> values) {
  return [values = std::move(values)](std::string_view name) -> std::optional<std::string> {
    auto it = values.find(std::string(name));
    if (it == values.end()) return std::nullopt;
    return it->second;
  };
}

}  // namespace pellomar::testing
