// The undecorated window's handles, on the view that fills it: a press on the page's own title
// bar moves the window and a double press maximises or restores it; the outermost pixels resize
// it, with the matching cursor. Presses anywhere else belong to the page.
#pragma once

#include <gtk/gtk.h>

#include <array>
#include <optional>

#include "desktop/chrome.h"

namespace pellomar {

class WindowHandles {
 public:
  // Handles the view's presses and motion from now on; `view` outlives this.
  explicit WindowHandles(GtkWidget* view);
  ~WindowHandles();
  WindowHandles(const WindowHandles&) = delete;
  WindowHandles& operator=(const WindowHandles&) = delete;

  // Which parts of the page's title bar are the page's own, as the page last said.
  void setChrome(Chrome chrome) { chrome_ = std::move(chrome); }

 private:
  static gboolean pressed(GtkWidget* widget, GdkEventButton* event, gpointer self);
  static gboolean moved(GtkWidget* widget, GdkEventMotion* event, gpointer self);
  static gboolean released(GtkWidget* widget, GdkEventButton* event, gpointer self);
  // The edge of the window under a point of the view, unless the window fills the screen.
  static std::optional<WindowEdge> edgeAt(GtkWidget* widget, double x, double y);
  void showEdge(GtkWidget* widget, std::optional<WindowEdge> edge);

  GtkWidget* view_ = nullptr;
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
};

}  // namespace pellomar
