// The two-way bridge to the page: messages the page posts on the "pellomar" channel come in
// through receive(), which the view calls; send() calls the page's pellomarNative, holding messages
// back until the page has said "loaded". Main thread only.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "desktop/page_view.h"

namespace pellomar {

class WebUI {
 public:
  using Command = std::function<void(const nlohmann::json& message)>;

  // `injected` (PELLOMAR_JS) runs in the page after every "loaded", once the held-back
  // messages have gone out.
  // What the view receives from the page goes to receive() from now on.
  explicit WebUI(PageView& view, std::optional<std::string> injected = std::nullopt);
  ~WebUI();
  WebUI(const WebUI&) = delete;
  WebUI& operator=(const WebUI&) = delete;

  // Every page message but "chrome", after the bridge has done its part. Does nothing until set.
  void setOnCommand(Command command) { onCommand_ = std::move(command); }

  // Delivers the message now, or at the first "loaded". A message that cannot be written as
  // JSON (such as text that is not UTF-8) is dropped.
  void send(const nlohmann::json& message);

  // One posted value. Anything but an object is ignored.
  void receive(const nlohmann::json& body);

  bool loaded() const { return loaded_; }

  // The script text that delivers a message to the page.
  static std::string deliveryScript(const std::string& json);

 private:
  PageView& view_;
  const std::optional<std::string> injected_;
  Command onCommand_;
  bool loaded_ = false;
  std::vector<std::string> queued_;
};

}  // namespace pellomar
