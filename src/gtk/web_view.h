// The window's content on Linux: a WebKitGTK view that shows only the page of the UI folder,
// served under "pellomar://app/", and carries the page's messages both ways. The window's handles
// (moving, zooming, resizing) live on it.
#pragma once

#include <webkit2/webkit2.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "desktop/chrome.h"
#include "desktop/page_view.h"
#include "desktop/scheme_handler.h"
#include "gtk/window_handles.h"

namespace pellomar {

struct WebViewOptions {
  std::filesystem::path ui;       // the UI folder
  std::filesystem::path storage;  // where the page's own storage and cache persist
  bool sandbox = true;            // the web processes' sandbox
  bool automation = false;        // WebKitWebDriver may drive this view
  bool printConsole = false;      // the page's console messages on standard error
};

class WebView final : public PageView {
 public:
  explicit WebView(const WebViewOptions& options);
  ~WebView() override;
  WebView(const WebView&) = delete;
  WebView& operator=(const WebView&) = delete;

  void setOnMessage(Message message) override { onMessage_ = std::move(message); }
  // The start page could not be shown, or its web process keeps ending; called with the reason.
  void setOnLoadFailed(std::function<void(const std::string& why)> failed) {
    onLoadFailed_ = std::move(failed);
  }
  // Starts loading the start page.
  void load();

  GtkWidget* widget() const { return GTK_WIDGET(view_); }

  void evaluate(const std::string& script) override;
  void setChrome(Chrome chrome) override {
    if (handles_) handles_->setChrome(std::move(chrome));
  }

  // Takes a picture of what the view shows and writes it as a PNG, replacing the file whole.
  // Failures are silent.
  void snapshot(std::string file);

 private:
  static void serve(WebKitURISchemeRequest* request, gpointer self);
  static gboolean decidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision,
                               WebKitPolicyDecisionType type, gpointer self);
  static void received(WebKitUserContentManager* manager, WebKitJavascriptResult* result,
                       gpointer self);
  static void terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                         gpointer self);
  static gboolean loadFailed(WebKitWebView* view, WebKitLoadEvent event, char* uri, GError* error,
                             gpointer self);
  static WebKitWebView* automationView(WebKitAutomationSession* session, gpointer self);
  static void automationStarted(WebKitWebContext* context, WebKitAutomationSession* session,
                                gpointer self);

  SchemeHandler scheme_;
  WebKitWebContext* context_ = nullptr;
  WebKitWebView* view_ = nullptr;
  Message onMessage_;
  std::function<void(const std::string&)> onLoadFailed_;
  std::optional<WindowHandles> handles_;
  static constexpr int maxRestarts = 3;
  int restarts_ = 0;
};

}  // namespace pellomar
