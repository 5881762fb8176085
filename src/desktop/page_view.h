// The web view as the bridge drives it. The platform layer implements it over its web engine;
// tests substitute a fake.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "desktop/chrome.h"

namespace pellomar {

class PageView {
 public:
  using Message = std::function<void(const nlohmann::json& body)>;

  virtual ~PageView() = default;
  // Every value the page posts on the "pellomar" channel, as JSON, from now on.
  virtual void setOnMessage(Message message) = 0;
  // Runs the script in the page without waiting; its result and errors are not observed.
  virtual void evaluate(const std::string& script) = 0;
  // The page's title bar changed.
  virtual void setChrome(Chrome chrome) = 0;
};

}  // namespace pellomar
