#include "gtk/web_view.h"

#include <libsoup/soup.h>

#include <memory>

#include "common/files.h"

namespace pellomar {

namespace {

constexpr const char* channel = "pellomar";

template <typename T>
struct Unref {
  void operator()(T* object) const { g_object_unref(object); }
};
template <typename T>
using Owned = std::unique_ptr<T, Unref<T>>;

std::string uriOf(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
  WebKitURIRequest* request = nullptr;
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    request =
        webkit_response_policy_decision_get_request(WEBKIT_RESPONSE_POLICY_DECISION(decision));
  } else {
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    request = webkit_navigation_action_get_request(action);
  }
  const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
  return uri ? uri : "";
}

GdkWindowEdge gdkEdge(WindowEdge edge) {
  switch (edge) {
    case WindowEdge::northWest:
      return GDK_WINDOW_EDGE_NORTH_WEST;
    case WindowEdge::north:
      return GDK_WINDOW_EDGE_NORTH;
    case WindowEdge::northEast:
      return GDK_WINDOW_EDGE_NORTH_EAST;
    case WindowEdge::west:
      return GDK_WINDOW_EDGE_WEST;
    case WindowEdge::east:
      return GDK_WINDOW_EDGE_EAST;
    case WindowEdge::southWest:
      return GDK_WINDOW_EDGE_SOUTH_WEST;
    case WindowEdge::south:
      return GDK_WINDOW_EDGE_SOUTH;
    case WindowEdge::southEast:
      return GDK_WINDOW_EDGE_SOUTH_EAST;
  }
  return GDK_WINDOW_EDGE_SOUTH_EAST;
}

const char* cursorName(WindowEdge edge) {
  switch (edge) {
    case WindowEdge::northWest:
      return "nw-resize";
    case WindowEdge::north:
      return "n-resize";
    case WindowEdge::northEast:
      return "ne-resize";
    case WindowEdge::west:
      return "w-resize";
    case WindowEdge::east:
      return "e-resize";
    case WindowEdge::southWest:
      return "sw-resize";
    case WindowEdge::south:
      return "s-resize";
    case WindowEdge::southEast:
      return "se-resize";
  }
  return "default";
}

cairo_status_t appendPng(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

WebView::WebView(const WebViewOptions& options) : scheme_(options.ui) {
  std::string data = (options.storage / "data").string();
  std::string cache = (options.storage / "cache").string();
  Owned<WebKitWebsiteDataManager> storage(WEBKIT_WEBSITE_DATA_MANAGER(
      g_object_new(WEBKIT_TYPE_WEBSITE_DATA_MANAGER, "base-data-directory", data.c_str(),
                   "base-cache-directory", cache.c_str(), nullptr)));
  context_ = webkit_web_context_new_with_website_data_manager(storage.get());
  webkit_web_context_set_sandbox_enabled(context_, options.sandbox);
  // Every file comes from the disk at once: a cache would only hold copies.
  webkit_web_context_set_cache_model(context_, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  webkit_web_context_register_uri_scheme(context_, "pellomar", &WebView::serve, this, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context_);
  // Secure and CORS-enabled, never local: local would stop the page fetching its own files.
  webkit_security_manager_register_uri_scheme_as_secure(security, "pellomar");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "pellomar");
  // Nothing is ever downloaded.
  g_signal_connect(context_, "download-started",
                   G_CALLBACK(+[](WebKitWebContext*, WebKitDownload* download, gpointer) {
                     webkit_download_cancel(download);
                   }),
                   nullptr);
  if (options.automation) {
    webkit_web_context_set_automation_allowed(context_, TRUE);
    g_signal_connect(context_, "automation-started", G_CALLBACK(&WebView::automationStarted), this);
  }

  Owned<WebKitUserContentManager> content(webkit_user_content_manager_new());
  WebKitSettings* settings = webkit_settings_new_with_settings(
      "enable-developer-extras", TRUE, "javascript-can-open-windows-automatically", FALSE,
      "enable-write-console-messages-to-stdout", options.printConsole ? TRUE : FALSE, nullptr);
  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_,
                                       "user-content-manager", content.get(), "settings", settings,
                                       "is-controlled-by-automation",
                                       options.automation ? TRUE : FALSE, nullptr));
  g_object_unref(settings);
  // Held for the view's whole life, also while the window does not hold it.
  g_object_ref_sink(view_);

  // Connected before the channel is registered, so no message is missed.
  g_signal_connect(content.get(), "script-message-received::pellomar",
                   G_CALLBACK(&WebView::received), this);
  webkit_user_content_manager_register_script_message_handler(content.get(), channel);

  // The lock-down: the message channel cannot tell which frame posted, so nothing but the
  // page's own origin may load in any frame, no window opens, and the page is granted nothing.
  g_signal_connect(view_, "decide-policy", G_CALLBACK(&WebView::decidePolicy), this);
  g_signal_connect(view_, "create",
                   G_CALLBACK(+[](WebKitWebView*, WebKitNavigationAction*, gpointer) -> GtkWidget* {
                     return nullptr;
                   }),
                   nullptr);
  g_signal_connect(
      view_, "permission-request",
      G_CALLBACK(+[](WebKitWebView*, WebKitPermissionRequest* request, gpointer) -> gboolean {
        webkit_permission_request_deny(request);
        return TRUE;
      }),
      nullptr);
  // A crashed web process leaves an empty window: start the page again, but not for ever when
  // the process cannot run at all.
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(&WebView::terminated), this);

  g_signal_connect(view_, "load-failed", G_CALLBACK(&WebView::loadFailed), this);

  GdkRGBA clear = {0, 0, 0, 0};
  webkit_web_view_set_background_color(view_, &clear);
  g_signal_connect(view_, "button-press-event", G_CALLBACK(&WebView::pressed), this);
  g_signal_connect(view_, "motion-notify-event", G_CALLBACK(&WebView::moved), this);
  g_signal_connect(view_, "button-release-event", G_CALLBACK(&WebView::released), this);
}

WebView::~WebView() {
  for (GdkCursor* cursor : edgeCursors_)
    if (cursor) g_object_unref(cursor);
  if (pageCursor_) g_object_unref(pageCursor_);
  if (view_) g_object_unref(view_);
  if (context_) g_object_unref(context_);
}

void WebView::load() { webkit_web_view_load_uri(view_, SchemeHandler::startPage.data()); }

void WebView::evaluate(const std::string& script) {
  webkit_web_view_evaluate_javascript(view_, script.data(), static_cast<gssize>(script.size()),
                                      nullptr, nullptr, nullptr, nullptr, nullptr);
}

void WebView::serve(WebKitURISchemeRequest* request, gpointer self) {
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  auto answer = uri ? static_cast<WebView*>(self)->scheme_.answer(uri) : std::nullopt;
  if (!answer) {
    GError* error = g_error_new_literal(WEBKIT_NETWORK_ERROR,
                                        WEBKIT_NETWORK_ERROR_FILE_DOES_NOT_EXIST, "no such file");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  std::string type = answer->mimeType;
  if (answer->encoding) type += "; charset=" + *answer->encoding;
  gsize length = answer->body.size();
  GBytes* bytes = g_bytes_new_take(g_memdup2(answer->body.data(), length), length);
  Owned<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes));
  g_bytes_unref(bytes);
  Owned<WebKitURISchemeResponse> response(
      webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(length)));
  webkit_uri_scheme_response_set_status(response.get(), 200, nullptr);
  webkit_uri_scheme_response_set_content_type(response.get(), type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", type.c_str());
  soup_message_headers_append(headers, "Content-Length", std::to_string(length).c_str());
  soup_message_headers_append(headers, "Content-Security-Policy",
                              SchemeHandler::contentSecurityPolicy.data());
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  // The response takes the headers.
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

gboolean WebView::decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                               WebKitPolicyDecisionType type, gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (!mayLoad(uriOf(decision, type))) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE &&
      !webkit_response_policy_decision_is_mime_type_supported(
          WEBKIT_RESPONSE_POLICY_DECISION(decision))) {
    webkit_policy_decision_ignore(decision);  // it would become a download
    return TRUE;
  }
  webkit_policy_decision_use(decision);
  return TRUE;
}

void WebView::received(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self) {
  auto* web = static_cast<WebView*>(self);
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  if (!value || !jsc_value_is_object(value) || !web->onMessage_) return;
  char* text = jsc_value_to_json(value, 0);
  if (!text) return;
  nlohmann::json body = nlohmann::json::parse(text, nullptr, false);
  g_free(text);
  if (!body.is_discarded()) web->onMessage_(body);
}

std::optional<WindowEdge> WebView::edgeAt(GtkWidget* widget, double x, double y) {
  GtkWidget* top = gtk_widget_get_toplevel(widget);
  GdkWindow* window = GTK_IS_WINDOW(top) ? gtk_widget_get_window(top) : nullptr;
  if (!window || !gtk_window_get_resizable(GTK_WINDOW(top))) return std::nullopt;
  // A window that fills the screen has nothing to resize from.
  if (gdk_window_get_state(window) & (GDK_WINDOW_STATE_MAXIMIZED | GDK_WINDOW_STATE_FULLSCREEN))
    return std::nullopt;
  // The view fills the window, so its own size and coordinates are the window's.
  return resizeEdge(x, y, gtk_widget_get_allocated_width(widget),
                    gtk_widget_get_allocated_height(widget));
}

gboolean WebView::pressed(GtkWidget* widget, GdkEventButton* event, gpointer self) {
  auto* web = static_cast<WebView*>(self);
  if (event->button != GDK_BUTTON_PRIMARY) return FALSE;
  GtkWidget* top = gtk_widget_get_toplevel(widget);
  if (!GTK_IS_WINDOW(top)) return FALSE;
  GtkWindow* window = GTK_WINDOW(top);
  web->pendingMove_.reset();
  if (auto edge = edgeAt(widget, event->x, event->y)) {
    // The second press of a double click on an edge does nothing more.
    if (event->type == GDK_BUTTON_PRESS)
      gtk_window_begin_resize_drag(window, gdkEdge(*edge), static_cast<gint>(event->button),
                                   static_cast<gint>(event->x_root),
                                   static_cast<gint>(event->y_root), event->time);
    return TRUE;
  }
  int clicks = event->type == GDK_2BUTTON_PRESS ? 2 : event->type == GDK_3BUTTON_PRESS ? 3 : 1;
  PressAction action = pressAction(web->chrome_, event->x, event->y, clicks);
  if (action == PressAction::page) return FALSE;
  if (action == PressAction::zoom) {
    if (gtk_window_is_maximized(window))
      gtk_window_unmaximize(window);
    else
      gtk_window_maximize(window);
  } else {
    web->pendingMove_ =
        PendingMove{event->button, event->x, event->y, event->x_root, event->y_root};
  }
  return TRUE;
}

gboolean WebView::moved(GtkWidget* widget, GdkEventMotion* event, gpointer self) {
  auto* web = static_cast<WebView*>(self);
  if (auto& move = web->pendingMove_) {
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    if (!(event->state & GDK_BUTTON1_MASK) || !GTK_IS_WINDOW(top)) {
      move.reset();
    } else if (gtk_drag_check_threshold(widget, static_cast<gint>(move->x),
                                        static_cast<gint>(move->y), static_cast<gint>(event->x),
                                        static_cast<gint>(event->y))) {
      // From where the press was, so the window keeps its place under the pointer.
      gtk_window_begin_move_drag(GTK_WINDOW(top), static_cast<gint>(move->button),
                                 static_cast<gint>(move->xRoot), static_cast<gint>(move->yRoot),
                                 event->time);
      move.reset();
    }
    return TRUE;
  }
  auto edge = edgeAt(widget, event->x, event->y);
  web->showEdge(widget, edge);
  // Over an edge the page does not see the pointer, so it does not change the cursor back.
  return edge ? TRUE : FALSE;
}

gboolean WebView::released(GtkWidget*, GdkEventButton* event, gpointer self) {
  auto* web = static_cast<WebView*>(self);
  if (event->button != GDK_BUTTON_PRIMARY || !web->pendingMove_) return FALSE;
  // The page did not see the press, so it does not see its release either.
  web->pendingMove_.reset();
  return TRUE;
}

void WebView::showEdge(GtkWidget* widget, std::optional<WindowEdge> edge) {
  GdkWindow* window = gtk_widget_get_window(widget);
  if (!window) return;
  if (!edge) {
    // The page's cursor as it was, which is also what the web view compares its next one with.
    if (onEdge_) {
      gdk_window_set_cursor(window, pageCursor_);
      if (pageCursor_) g_object_unref(pageCursor_);
      pageCursor_ = nullptr;
      onEdge_ = false;
    }
    return;
  }
  if (!onEdge_) {
    pageCursor_ = gdk_window_get_cursor(window);
    if (pageCursor_) g_object_ref(pageCursor_);
    onEdge_ = true;
  }
  GdkCursor*& cursor = edgeCursors_[static_cast<size_t>(*edge)];
  if (!cursor) cursor = gdk_cursor_new_from_name(gtk_widget_get_display(widget), cursorName(*edge));
  gdk_window_set_cursor(window, cursor);
}

void WebView::terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                         gpointer self) {
  auto* web = static_cast<WebView*>(self);
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
  if (web->restarts_ < maxRestarts) {
    ++web->restarts_;
    webkit_web_view_load_uri(view, SchemeHandler::startPage.data());
  } else if (web->onLoadFailed_) {
    web->onLoadFailed_("the web process keeps ending");
  }
}

gboolean WebView::loadFailed(WebKitWebView* view, WebKitLoadEvent, char* uri, GError* error,
                             gpointer self) {
  auto* web = static_cast<WebView*>(self);
  if (!uri || uri != SchemeHandler::startPage) return FALSE;
  std::string why = std::string(uri) + ": " + error->message;
  if (web->onLoadFailed_) web->onLoadFailed_(why);
  // Said in the window too, where the owner looks; plain text, no script.
  char* folder = g_markup_escape_text(web->scheme_.root().c_str(), -1);
  std::string page =
      "<!doctype html><meta charset=utf-8><body style='font:14px sans-serif;margin:24px'>"
      "<p>pellomar cannot show its page: there is no index.html in <code>" +
      std::string(folder) + "</code>.</p>";
  g_free(folder);
  webkit_web_view_load_alternate_html(view, page.c_str(), uri, nullptr);
  return TRUE;
}

void WebView::snapshot(std::string file) {
  struct Request {
    std::string file;
  };
  webkit_web_view_get_snapshot(
      view_, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Request> request(static_cast<Request*>(data));
        cairo_surface_t* surface =
            webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
        if (!surface) return;
        std::string png;
        cairo_status_t status = cairo_surface_write_to_png_stream(surface, &appendPng, &png);
        cairo_surface_destroy(surface);
        if (status == CAIRO_STATUS_SUCCESS) replaceFile(request->file, png, 0644);
      },
      new Request{std::move(file)});
}

void WebView::automationStarted(WebKitWebContext*, WebKitAutomationSession* session,
                                gpointer self) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, "pellomar");
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(&WebView::automationView), self);
}

WebKitWebView* WebView::automationView(WebKitAutomationSession*, gpointer self) {
  // The one view there is: automation drives the real window.
  return static_cast<WebView*>(self)->view_;
}

}  // namespace pellomar
