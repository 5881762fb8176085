// A speech model that cannot be loaded. The message names the file and says why.
#pragma once

#include <stdexcept>
#include <string>

namespace pellomar {

class ModelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace pellomar
