// The web view as the bridge drives it. The platform layer implements it over its web engine;
// tests substitute a fake.
#pragma once

#include <string>

#include "desktop/chrome.h"

namespace pellomar {

class PageView {
 public:
  virtual ~PageView() = default;
  // Runs the script in the page without waiting; its result and errors are not observed.
  virtual void evaluate(const std::string& script) = 0;
  // The page's title bar changed.
  virtual void setChrome(Chrome chrome) = 0;
};

}  // namespace pellomar
