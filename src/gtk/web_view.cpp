/*
 * Shows the UI folder's page in a WebKit view with its own web context, answering each request of
 * the custom scheme from the scheme handler. Requests come in through serve, loads pass
 * decidePolicy, and the page's messages reach the program through received; evaluate goes the
 * other way. When the start page fails or the web process ends, the view loads it again or reports
 * the reason through the load-failed callback. WebKit calls the static methods with this object as
 * a plain pointer, so the object has to stay in place while the view and context can call it.
 */
#include "gtk/web_view.h"

#include <gio/gunixinputstream.h>
#include <libsoup/soup.h>

#include <memory>

#include "common/files.h"

namespace pellomar {

namespace {

constexpr const char* channel = "pellomar";

// Drops one reference at the end of the scope, so an Owned must start with a full reference, not a
// floating one.
template <typename T>
struct Unref {
  void operator()(T* object) const { g_object_unref(object); }
};
template <typename T>
using Owned = std::unique_ptr<T, Unref<T>>;

// The request sits directly on a response decision, but inside the navigation action for the other
// types. A missing request or address gives an empty string, which decidePolicy hands to mayLoad
// like any other address.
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

// Cairo calls this for each piece of the encoded picture. The closure is the string that snapshot
// passes, and the bytes are copied because they belong to Cairo.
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
  // The context keeps its own reference to the data manager, so the local one may end with the
  // constructor.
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
  // The context, content manager and automation flag can be set only while the view is being
  // built, so they are passed as properties here. The view takes its own references to them and to
  // the settings, which lets the local ones go.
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
  // The channel name must equal the detail after the two colons in the signal above, or received
  // is never called.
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

  // With an alpha of 0 the view is transparent wherever the page paints no background.
  GdkRGBA clear = {0, 0, 0, 0};
  webkit_web_view_set_background_color(view_, &clear);
  handles_.emplace(GTK_WIDGET(view_));
}

WebView::~WebView() {
  // The handles go first: their destructor disconnects signals from the view, which must still
  // exist then. Left to the normal member order, they would be destroyed after this body has given
  // up the view.
  handles_.reset();
  if (view_) g_object_unref(view_);
  if (context_) g_object_unref(context_);
}

void WebView::load() { webkit_web_view_load_uri(view_, SchemeHandler::startPage.data()); }

// Returns before the script has run. No callback is passed, so neither its result nor an error in
// it comes back to the caller.
void WebView::evaluate(const std::string& script) {
  webkit_web_view_evaluate_javascript(view_, script.data(), static_cast<gssize>(script.size()),
                                      nullptr, nullptr, nullptr, nullptr, nullptr);
}

void WebView::serve(WebKitURISchemeRequest* request, gpointer self) {
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  // A request without an address takes the same path as a file the handler does not find: both end
  // as a load error.
  auto answer = uri ? static_cast<WebView*>(self)->scheme_.answer(uri) : std::nullopt;
  if (!answer) {
    GError* error = g_error_new_literal(WEBKIT_NETWORK_ERROR,
                                        WEBKIT_NETWORK_ERROR_FILE_DOES_NOT_EXIST, "no such file");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  std::string type = answer->mimeType;
  // For example, the type "text/html" with the encoding "utf-8" becomes "text/html;
  // charset=utf-8"; without an encoding the type stays bare.
  if (answer->encoding) type += "; charset=" + *answer->encoding;
  // The same size goes to the response and to the Content-Length header, so the two agree.
  const uint64_t length = answer->size;
  // Read as WebKit asks for it, never whole: the folder may hold a file larger than memory. A
  // read that fails ends that one load with an error.
  Owned<GInputStream> stream(g_unix_input_stream_new(answer->file.release(), TRUE));
  // The stream now owns the file descriptor: release gave it up, and TRUE makes the stream close
  // it. The response and the request take the references they need, so the Owned objects here may
  // end while WebKit is still reading.
  Owned<WebKitURISchemeResponse> response(
      webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(length)));
  webkit_uri_scheme_response_set_status(response.get(), 200, nullptr);
  webkit_uri_scheme_response_set_content_type(response.get(), type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", type.c_str());
  soup_message_headers_append(headers, "Content-Length", std::to_string(length).c_str());
  soup_message_headers_append(headers, "Content-Security-Policy",
                              SchemeHandler::contentSecurityPolicy.data());
  // Makes WebKit keep to the declared type and not guess from the bytes. A script served with a
  // type that is not a JavaScript one is therefore refused.
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  // The response takes the headers.
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

// Every path settles the decision and returns TRUE, so WebKit's default handling does not run. One
// load can come here twice, first as a navigation and then as a response, and the address is
// checked both times.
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
  // A page that posts a string or a number is ignored here. An array passes, because JavaScript
  // counts arrays as objects.
  if (!value || !jsc_value_is_object(value) || !web->onMessage_) return;
  char* text = jsc_value_to_json(value, 0);
  if (!text) return;
  // With the last argument false, text that does not parse gives a discarded value and no
  // exception, which could not pass through the C code that calls this.
  nlohmann::json body = nlohmann::json::parse(text, nullptr, false);
  g_free(text);
  if (!body.is_discarded()) web->onMessage_(body);
}

void WebView::terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                         gpointer self) {
  // The count is never reset, so it covers the view's whole life: the first three ends load the
  // start page again, and from the fourth on the reason is reported and nothing is reloaded.
  auto* web = static_cast<WebView*>(self);
  // An end that the program itself asked for is no crash and uses up no restart.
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
  // For other addresses FALSE leaves the error to WebKit's default handling; only a failed start
  // page gets the text below.
  if (!uri || uri != SchemeHandler::startPage) return FALSE;
  std::string why = std::string(uri) + ": " + error->message;
  if (web->onLoadFailed_) web->onLoadFailed_(why);
  // Said in the window too, where the owner looks; plain text, no script.
  char* folder = g_markup_escape_text(web->scheme_.root().c_str(), -1);
  // The folder's name was escaped above because it lands inside markup.
  std::string page =
      "<!doctype html><meta charset=utf-8><body style='font:14px sans-serif;margin:24px'>"
      "<p>pellomar cannot show its page: there is no index.html in <code>" +
      std::string(folder) + "</code>.</p>";
  g_free(folder);
  // The text is shown under the address that failed, so the view still gives the start page as its
  // address.
  webkit_web_view_load_alternate_html(view, page.c_str(), uri, nullptr);
  return TRUE;
}

// Returns at once; the picture is taken and written later, from a callback on the main loop. The
// file name travels in a heap object, which the callback takes over first and so frees on each of
// its returns.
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
        // No error object was asked for, so a null surface is the only sign of a failure.
        if (!surface) return;
        std::string png;
        cairo_status_t status = cairo_surface_write_to_png_stream(surface, &appendPng, &png);
        cairo_surface_destroy(surface);
        // The PNG is complete in memory by now; if encoding failed, the existing file is left
        // alone.
        if (status == CAIRO_STATUS_SUCCESS) replaceFile(request->file, png, 0644);
      },
      new Request{std::move(file)});
}

// Connected only when automation is allowed. The session keeps its own reference to the
// application info, and this object is passed on so that automationView can reach the view.
void WebView::automationStarted(WebKitWebContext*, WebKitAutomationSession* session,
                                gpointer self) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, "pellomar");
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(&WebView::automationView), self);
}

// WebKit accepts only a view built as controlled by automation; the constructor sets that from the
// same option that connects this path.
WebKitWebView* WebView::automationView(WebKitAutomationSession*, gpointer self) {
  // The one view there is: automation drives the real window.
  return static_cast<WebView*>(self)->view_;
}

}  // namespace pellomar
