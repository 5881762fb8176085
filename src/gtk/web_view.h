// The window's content on Linux: a WebKitGTK view that shows only the page of the UI folder,
// served under "pellomar://app/", and carries the page's messages both ways. It moves and zooms
// the window from presses on the page's own title bar, and resizes it from its outermost pixels.
#pragma once

#include <webkit2/webkit2.h>

#include <array>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "desktop/chrome.h"
#include "desktop/page_view.h"
#include "desktop/scheme_handler.h"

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
  using Message = std::function<void(const nlohmann::json& body)>;

  explicit WebView(const WebViewOptions& options);
  ~WebView() override;
  WebView(const WebView&) = delete;
  WebView& operator=(const WebView&) = delete;

  // Every value the page posts on the "pellomar" channel, as JSON.
  void setOnMessage(Message message) { onMessage_ = std::move(message); }
  // The start page could not be shown, or its web process keeps ending; called with the reason.
  void setOnLoadFailed(std::function<void(const std::string& why)> failed) {
    onLoadFailed_ = std::move(failed);
  }
  // Starts loading the start page.
  void load();

  GtkWidget* widget() const { return GTK_WIDGET(view_); }

  void evaluate(const std::string& script) override;
  void setChrome(Chrome chrome) override { chrome_ = std::move(chrome); }

  // Takes a picture of what the view shows and writes it as a PNG, replacing the file whole.
  // Failures are silent.
  void snapshot(std::string file);

 private:
  static void serve(WebKitURISchemeRequest* request, gpointer self);
  static gboolean decidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision,
                               WebKitPolicyDecisionType type, gpointer self);
  static void received(WebKitUserContentManager* manager, WebKitJavascriptResult* result,
                       gpointer self);
  static gboolean pressed(GtkWidget* widget, GdkEventButton* event, gpointer self);
  static gboolean moved(GtkWidget* widget, GdkEventMotion* event, gpointer self);
  static gboolean released(GtkWidget* widget, GdkEventButton* event, gpointer self);
  // The edge of the window under a point of the view, unless the window fills the screen.
  static std::optional<WindowEdge> edgeAt(GtkWidget* widget, double x, double y);
  void showEdge(GtkWidget* widget, std::optional<WindowEdge> edge);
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
  Chrome chrome_;
  // A press on the title bar that moves the window once the pointer has gone far enough: a
  // move begun at the press would hand the pointer to the window manager, which would then
  // take the second press of a double click.
  struct PendingMove {
    guint button;
    double x, y, xRoot, yRoot;  // of the press
  };
  std::optional<PendingMove> pendingMove_;
  // The resize cursors, made when first shown, and the page's own while one of them shows.
  std::array<GdkCursor*, 8> edgeCursors_{};
  GdkCursor* pageCursor_ = nullptr;
  bool onEdge_ = false;
  static constexpr int maxRestarts = 3;
  int restarts_ = 0;
};

}  // namespace pellomar
