/*
 * Carries JSON messages between the native side and a page view. Until the page reports "loaded",
 * send queues finished scripts; receive then flushes them in order, runs the injected script and
 * only afterwards passes the message to the command callback.
 */
#include "desktop/web_ui.h"

namespace pellomar {

using nlohmann::json;

WebUI::WebUI(PageView& view, std::optional<std::string> injected)
    : view_(view), injected_(std::move(injected)) {
  view_.setOnMessage([this](const nlohmann::json& body) { receive(body); });
}

// The view's callback captures this object, so it must be replaced before the object goes.
WebUI::~WebUI() { view_.setOnMessage({}); }

std::string WebUI::deliveryScript(const std::string& json) {
  return "window.pellomarNative && window.pellomarNative(" + json + ")";
}

void WebUI::send(const json& message) {
  std::string text;
  try {
    text = message.dump();
  } catch (const json::exception&) {
    return;  // invalid UTF-8 in a string
  }
  std::string script = deliveryScript(text);
  if (loaded_)
    view_.evaluate(script);
  else
    queued_.push_back(std::move(script));
}

void WebUI::receive(const json& body) {
  if (!body.is_object()) return;
  auto cmd = body.find("cmd");
  bool named = cmd != body.end() && cmd->is_string();
  if (named && *cmd == "chrome") {
    view_.setChrome(parseChrome(body));
    return;
  }
  if (named && *cmd == "loaded") {
    // Set before the flush, so a send made during it is evaluated instead of queued.
    loaded_ = true;
    // Moved out first: a script may not be evaluated twice, whatever evaluate() does.
    std::vector<std::string> queued = std::move(queued_);
    queued_.clear();
    for (const std::string& script : queued) view_.evaluate(script);
    if (injected_) view_.evaluate(*injected_);
  }
  if (onCommand_) onCommand_(body);
}

}  // namespace pellomar
