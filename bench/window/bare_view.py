"""A bare WebKitGTK window of the app's size showing an empty page: the floor of what any
window with a web view costs. Runs until SIGTERM."""

import signal

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("WebKit2", "4.1")
from gi.repository import GLib, Gtk, WebKit2  # noqa: E402

window = Gtk.Window(title="bare")
window.set_default_size(440, 760)
view = WebKit2.WebView()
view.load_html("<!doctype html><title>empty</title>", "about:blank")
view.connect("load-changed",
             lambda _, event: event == WebKit2.LoadEvent.FINISHED and print("loaded", flush=True))
window.add(view)
window.show_all()
GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, Gtk.main_quit)
Gtk.main()
