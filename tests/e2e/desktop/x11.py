"""A few X11 requests the desktop tests need, through libX11 itself: find a top-level window by
its name, read where it is and whether it is shown, move it, ask it to close as a window
manager would (WM_DELETE_WINDOW), move and press the pointer (XTEST), name the pointer's shape
(XFIXES), and tell whether a window manager runs.

Xlib's own error handler ends the whole process at the first error, and an error comes back
only later, from whichever request waits for the server. Here every error is kept instead and
raised as XError at the next sync, except while looking through windows other programs own: a
window manager's frames and a toolkit's short-lived windows go at any moment, and one gone
halfway through being looked at is simply not there."""

import ctypes
import ctypes.util

_x = ctypes.CDLL(ctypes.util.find_library("X11"))
_xtst = ctypes.CDLL(ctypes.util.find_library("Xtst"))
_xfixes = ctypes.CDLL(ctypes.util.find_library("Xfixes"))
Window = ctypes.c_ulong
Atom = ctypes.c_ulong


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
                ("visual", ctypes.c_void_p), ("root", Window), ("c_class", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", Window), ("message_type", Atom),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


class XErrorEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("display", ctypes.c_void_p),
                ("resourceid", ctypes.c_ulong), ("serial", ctypes.c_ulong),
                ("error_code", ctypes.c_ubyte), ("request_code", ctypes.c_ubyte),
                ("minor_code", ctypes.c_ubyte)]


class XFixesCursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.c_void_p),
                ("atom", Atom), ("name", ctypes.c_char_p)]


_x.XOpenDisplay.restype = ctypes.c_void_p
_x.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x.XDefaultRootWindow.restype = Window
_x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_x.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                          ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
_x.XFetchName.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(ctypes.c_char_p)]
_x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(XWindowAttributes)]
_x.XTranslateCoordinates.argtypes = [ctypes.c_void_p, Window, Window, ctypes.c_int, ctypes.c_int,
                                     ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                     ctypes.POINTER(Window)]
_x.XInternAtom.restype = Atom
_x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
_x.XSendEvent.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_long,
                          ctypes.POINTER(XEvent)]
_x.XMoveResizeWindow.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_int,
                                 ctypes.c_uint, ctypes.c_uint]
_x.XGetWindowProperty.argtypes = [ctypes.c_void_p, Window, Atom, ctypes.c_long, ctypes.c_long,
                                  ctypes.c_int, Atom, ctypes.POINTER(Atom),
                                  ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                                  ctypes.POINTER(ctypes.c_ulong),
                                  ctypes.POINTER(ctypes.c_void_p)]
_x.XGrabPointer.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_uint, ctypes.c_int,
                            ctypes.c_int, Window, ctypes.c_ulong, ctypes.c_ulong]
_x.XUngrabPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
_x.XFlush.argtypes = [ctypes.c_void_p]
_x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
_x.XFree.argtypes = [ctypes.c_void_p]
_x.XCloseDisplay.argtypes = [ctypes.c_void_p]
_ErrorHandler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.POINTER(XErrorEvent))
_x.XSetErrorHandler.restype = ctypes.c_void_p
_x.XSetErrorHandler.argtypes = [_ErrorHandler]
_x.XGetErrorText.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_char_p, ctypes.c_int]

_xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                       ctypes.c_ulong]
_xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                       ctypes.c_ulong]

_xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(XFixesCursorImage)
_xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]

IS_VIEWABLE = 2
BAD_WINDOW = 3


class XError(Exception):
    def __init__(self, display, error):
        text = ctypes.create_string_buffer(256)
        _x.XGetErrorText(display, error.error_code, text, len(text))
        super().__init__(f"X error {text.value.decode(errors='replace')} on request "
                         f"{error.request_code}.{error.minor_code}, resource "
                         f"{error.resourceid:#x}")
        self.code = error.error_code
        self.resource = error.resourceid


_errors = {}  # display pointer: [XError] not yet raised


@_ErrorHandler
def _keep_error(display, event):
    _errors.setdefault(display, []).append(XError(display, event.contents))
    return 0


_x.XSetErrorHandler(_keep_error)


class Display:
    def __init__(self, name):
        self.d = _x.XOpenDisplay(name.encode())
        if not self.d:
            raise RuntimeError(f"cannot open display {name}")
        self.root = _x.XDefaultRootWindow(self.d)

    def close(self):
        _x.XCloseDisplay(self.d)
        _errors.pop(self.d, None)

    def _sync(self):
        """Waits for the server to have handled every request so far; raises the first error
        any of them met."""
        _x.XSync(self.d, 0)
        errors = _errors.pop(self.d, [])
        if errors:
            raise errors[0]

    def _gone(self):
        """Whether the requests since the last sync met a window that no longer exists; any
        other error is raised."""
        try:
            self._sync()
        except XError as error:
            if error.code == BAD_WINDOW:
                return True
            raise
        return False

    def _children(self, window):
        """The children of a window, none if it has gone."""
        self._sync()
        root, parent = Window(), Window()
        children, count = ctypes.POINTER(Window)(), ctypes.c_uint()
        status = _x.XQueryTree(self.d, window, ctypes.byref(root), ctypes.byref(parent),
                               ctypes.byref(children), ctypes.byref(count))
        found = [children[k] for k in range(count.value)] if status else []
        if children:
            _x.XFree(children)
        return [] if self._gone() else found

    def _name(self, window):
        """A window's name, None if it has none or has gone."""
        self._sync()
        title = ctypes.c_char_p()
        name = None
        if _x.XFetchName(self.d, window, ctypes.byref(title)) and title.value is not None:
            name = title.value.decode("utf-8", "replace")
            _x.XFree(title)
        return None if self._gone() else name

    def _geometry(self, window):
        self._sync()
        a = XWindowAttributes()
        _x.XGetWindowAttributes(self.d, window, ctypes.byref(a))
        x, y, child = ctypes.c_int(), ctypes.c_int(), Window()
        _x.XTranslateCoordinates(self.d, window, self.root, 0, 0, ctypes.byref(x), ctypes.byref(y),
                                 ctypes.byref(child))
        return x.value, y.value, a.width, a.height, a.map_state == IS_VIEWABLE

    def find(self, name):
        """Top-level windows called `name`, the largest first (GDK's own leader window, 10 by 10
        and never shown, carries the program's name too). Under a window manager they sit in
        its frames, one level down."""
        sizes = {}
        tops = self._children(self.root)
        for window in tops + [c for top in tops for c in self._children(top)]:
            if self._name(window) == name:
                geometry = self._geometry(window)
                if not self._gone():
                    sizes[window] = geometry[2] * geometry[3]
        return sorted(sizes, key=lambda w: -sizes[w])

    def geometry(self, window):
        """(x, y, width, height, viewable); XError if the window has gone."""
        geometry = self._geometry(window)
        self._sync()
        return geometry

    def move(self, window, x, y, width, height):
        _x.XMoveResizeWindow(self.d, window, x, y, width, height)
        self._sync()

    def pointer(self, x, y):
        """Moves the pointer to a point of the screen, as a mouse would."""
        _xtst.XTestFakeMotionEvent(self.d, -1, x, y, 0)
        self._sync()

    def button(self, down):
        _xtst.XTestFakeButtonEvent(self.d, 1, 1 if down else 0, 0)
        self._sync()

    def pointer_free(self):
        """Whether no program holds the pointer, as a window manager does during a move."""
        grabbed = _x.XGrabPointer(self.d, self.root, 0, 0, 1, 1, 0, 0, 0)  # async, CurrentTime
        if grabbed == 0:  # GrabSuccess
            _x.XUngrabPointer(self.d, 0)
        self._sync()
        return grabbed == 0

    def cursor(self):
        """The name of the pointer's shape now, such as "se-resize"."""
        image = _xfixes.XFixesGetCursorImage(self.d)
        if not image:
            return None
        name = image.contents.name
        _x.XFree(image)
        return name.decode() if name else ""

    def window_manager(self):
        """Whether an EWMH window manager has announced itself on the root window."""
        kind, size, count, left = Atom(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.c_void_p()
        check = _x.XInternAtom(self.d, b"_NET_SUPPORTING_WM_CHECK", 0)
        if _x.XGetWindowProperty(self.d, self.root, check, 0, 1, 0, 0, ctypes.byref(kind),
                                 ctypes.byref(size), ctypes.byref(count), ctypes.byref(left),
                                 ctypes.byref(data)) != 0:
            return False
        if data:
            _x.XFree(data)
        return count.value > 0

    def ask_to_close(self, window):
        event = XEvent()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = window
        event.xclient.message_type = _x.XInternAtom(self.d, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = _x.XInternAtom(self.d, b"WM_DELETE_WINDOW", 0)
        event.xclient.data[1] = 0  # CurrentTime
        _x.XSendEvent(self.d, window, 0, 0, ctypes.byref(event))
        self._sync()
