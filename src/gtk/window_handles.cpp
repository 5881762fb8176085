/*
 * Turns mouse events on the view into window actions: resizing from an edge, moving or zooming
 * from the areas the page has described, with the rest left to the page. A press only prepares a
 * move; moved starts it once the pointer has gone far enough, and released drops it. While the
 * pointer is over an edge, showEdge replaces the page's cursor and keeps it to put back later.
 */
#include "gtk/window_handles.h"

namespace pellomar {

namespace {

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
  // Answers a value outside the listed edges. With no default in the switch, a compiler can warn
  // when a new edge is not handled.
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

}  // namespace

// These handlers run before the view's own, so returning TRUE hides an event from the page and
// FALSE lets it through.
WindowHandles::WindowHandles(GtkWidget* view) {
  g_signal_connect(view, "button-press-event", G_CALLBACK(&WindowHandles::pressed), this);
  g_signal_connect(view, "motion-notify-event", G_CALLBACK(&WindowHandles::moved), this);
  g_signal_connect(view, "button-release-event", G_CALLBACK(&WindowHandles::released), this);
  view_ = view;
}

WindowHandles::~WindowHandles() {
  // No reference to the view is held, so this object must be destroyed while the view still
  // exists.
  g_signal_handlers_disconnect_by_data(view_, this);
  for (GdkCursor* cursor : edgeCursors_)
    if (cursor) g_object_unref(cursor);
  if (pageCursor_) g_object_unref(pageCursor_);
}

// Gives no edge when the view is in no window, the window is not realized yet, or it cannot be
// resized.
std::optional<WindowEdge> WindowHandles::edgeAt(GtkWidget* widget, double x, double y) {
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

gboolean WindowHandles::pressed(GtkWidget* widget, GdkEventButton* event, gpointer self) {
  auto* handles = static_cast<WindowHandles*>(self);
  if (event->button != GDK_BUTTON_PRIMARY) return FALSE;
  GtkWidget* top = gtk_widget_get_toplevel(widget);
  if (!GTK_IS_WINDOW(top)) return FALSE;
  GtkWindow* window = GTK_WINDOW(top);
  // GDK reports the second press of a double click twice, first as a plain press and then as a
  // double one. Clearing here drops the move the plain press prepared, so a zoom is not followed
  // by a drag.
  handles->pendingMove_.reset();
  if (auto edge = edgeAt(widget, event->x, event->y)) {
    // The second press of a double click on an edge does nothing more.
    if (event->type == GDK_BUTTON_PRESS)
      gtk_window_begin_resize_drag(window, gdkEdge(*edge), static_cast<gint>(event->button),
                                   static_cast<gint>(event->x_root),
                                   static_cast<gint>(event->y_root), event->time);
    return TRUE;
  }
  int clicks = event->type == GDK_2BUTTON_PRESS ? 2 : event->type == GDK_3BUTTON_PRESS ? 3 : 1;
  PressAction action = pressAction(handles->chrome_, event->x, event->y, clicks);
  if (action == PressAction::page) return FALSE;
  if (action == PressAction::zoom) {
    if (gtk_window_is_maximized(window))
      gtk_window_unmaximize(window);
    else
      gtk_window_maximize(window);
  } else {
    // Both pairs are kept: the view's coordinates to measure the distance, the screen's to start
    // the drag. With a threshold of 8 and a press at x 100, reaching 108 still waits and 109
    // starts the move.
    handles->pendingMove_ =
        PendingMove{event->button, event->x, event->y, event->x_root, event->y_root};
  }
  return TRUE;
}

gboolean WindowHandles::moved(GtkWidget* widget, GdkEventMotion* event, gpointer self) {
  auto* handles = static_cast<WindowHandles*>(self);
  if (auto& move = handles->pendingMove_) {
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    // The release may have gone elsewhere; motion without the first button held ends the prepared
    // move.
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
  // Called without an edge too, since that is what brings the page's cursor back.
  handles->showEdge(widget, edge);
  // Over an edge the page does not see the pointer, so it does not change the cursor back.
  return edge ? TRUE : FALSE;
}

gboolean WindowHandles::released(GtkWidget*, GdkEventButton* event, gpointer self) {
  auto* handles = static_cast<WindowHandles*>(self);
  // A press that went to the page left no move prepared, so its release goes there as well.
  if (event->button != GDK_BUTTON_PRIMARY || !handles->pendingMove_) return FALSE;
  // The page did not see the press, so it does not see its release either.
  handles->pendingMove_.reset();
  return TRUE;
}

void WindowHandles::showEdge(GtkWidget* widget, std::optional<WindowEdge> edge) {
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
    // Saved only on the step from page to edge. Going from north to north-east must not store an
    // edge cursor as the page's. Null is a valid saved value, meaning no cursor of its own, which
    // is why onEdge_ is a separate flag.
    pageCursor_ = gdk_window_get_cursor(window);
    // The getter only lends the cursor, and the window lets go of it once another is set.
    if (pageCursor_) g_object_ref(pageCursor_);
    onEdge_ = true;
  }
  // A reference to the cache slot, so the cursor made below is stored for next time. The edge's
  // value is the index, so the array needs a slot for each edge.
  GdkCursor*& cursor = edgeCursors_[static_cast<size_t>(*edge)];
  // The result is null if the theme lacks the name; the window then uses its parent's cursor, and
  // the next call tries again.
  if (!cursor) cursor = gdk_cursor_new_from_name(gtk_widget_get_display(widget), cursorName(*edge));
  gdk_window_set_cursor(window, cursor);
}

}  // namespace pellomar
