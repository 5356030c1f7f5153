"""Input and window questions on an X display, in process: libxdo (the
library under the xdotool command) for the mouse and the keyboard, Xlib for
the list of windows, their names, places and stacking. A new X client per
question (one xdotool run each) costs tens of milliseconds; these calls cost
well under one.
"""
import ctypes
import ctypes.util
import time
from ctypes import POINTER, byref, c_char_p, c_int, c_long, c_uint, c_ulong, c_void_p

Window = c_ulong
Atom = c_ulong
CURRENTWINDOW = 0


def inside(point, r):
    """Whether a point lies in the rectangle (left, top, width, height)."""
    return r[0] <= point[0] < r[0] + r[2] and r[1] <= point[1] < r[1] + r[3]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", c_int), ("y", c_int), ("width", c_int), ("height", c_int), ("border_width", c_int),
                ("depth", c_int), ("visual", c_void_p), ("root", Window), ("class_", c_int),
                ("bit_gravity", c_int), ("win_gravity", c_int), ("backing_store", c_int),
                ("backing_planes", c_ulong), ("backing_pixel", c_ulong), ("save_under", c_int),
                ("colormap", c_ulong), ("map_installed", c_int), ("map_state", c_int),
                ("all_event_masks", c_long), ("your_event_mask", c_long), ("do_not_propagate_mask", c_long),
                ("override_redirect", c_int), ("screen", c_void_p)]


IS_VIEWABLE = 2
CLIENT_MESSAGE = 33
PROPERTY_NOTIFY = 28
STRUCTURE_NOTIFY_MASK = 1 << 17
PROPERTY_CHANGE_MASK = 1 << 22
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
SUBSTRUCTURE_REDIRECT_MASK = 1 << 20


CREATE_NOTIFY = 16
DESTROY_NOTIFY = 17


class XCreateWindowEvent(ctypes.Structure):
    _fields_ = [("type", c_int), ("serial", c_ulong), ("send_event", c_int), ("display", c_void_p),
                ("parent", Window), ("window", Window)]


class XDestroyWindowEvent(ctypes.Structure):
    _fields_ = [("type", c_int), ("serial", c_ulong), ("send_event", c_int), ("display", c_void_p),
                ("event", Window), ("window", Window)]


class XPropertyEvent(ctypes.Structure):
    _fields_ = [("type", c_int), ("serial", c_ulong), ("send_event", c_int), ("display", c_void_p),
                ("window", Window), ("atom", Atom), ("time", c_ulong), ("state", c_int)]


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", c_int), ("serial", c_ulong), ("send_event", c_int), ("display", c_void_p),
                ("window", Window), ("message_type", Atom), ("format", c_int), ("l", c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("type", c_int), ("xclient", XClientMessageEvent), ("xproperty", XPropertyEvent),
                ("xcreatewindow", XCreateWindowEvent), ("xdestroywindow", XDestroyWindowEvent),
                ("pad", c_long * 24)]

_ErrorHandler = ctypes.CFUNCTYPE(c_int, c_void_p, c_void_p)


def _load(name, soname):
    return ctypes.CDLL(ctypes.util.find_library(name) or soname)


class XDisplay:
    def __init__(self, display, keysym_pairs=()):
        x = self.x = _load("X11", "libX11.so.6")
        x.XOpenDisplay.restype = c_void_p
        x.XOpenDisplay.argtypes = [c_char_p]
        x.XDefaultRootWindow.restype = Window
        x.XDefaultRootWindow.argtypes = [c_void_p]
        x.XInternAtom.restype = Atom
        x.XInternAtom.argtypes = [c_void_p, c_char_p, c_int]
        x.XGetWindowProperty.argtypes = [c_void_p, Window, Atom, c_long, c_long, c_int, Atom, POINTER(Atom),
                                         POINTER(c_int), POINTER(c_ulong), POINTER(c_ulong),
                                         POINTER(ctypes.POINTER(ctypes.c_ubyte))]
        x.XFree.argtypes = [c_void_p]
        x.XQueryTree.argtypes = [c_void_p, Window, POINTER(Window), POINTER(Window), POINTER(POINTER(Window)),
                                 POINTER(c_uint)]
        x.XGetWindowAttributes.argtypes = [c_void_p, Window, POINTER(XWindowAttributes)]
        x.XTranslateCoordinates.argtypes = [c_void_p, Window, Window, c_int, c_int, POINTER(c_int),
                                            POINTER(c_int), POINTER(Window)]
        x.XSync.argtypes = [c_void_p, c_int]
        x.XCloseDisplay.argtypes = [c_void_p]
        x.XSetErrorHandler.restype = c_void_p
        x.XSetErrorHandler.argtypes = [_ErrorHandler]
        x.XQueryPointer.argtypes = [c_void_p, Window, POINTER(Window), POINTER(Window), POINTER(c_int),
                                    POINTER(c_int), POINTER(c_int), POINTER(c_int), POINTER(c_uint)]
        x.XFlush.argtypes = [c_void_p]
        x.XSendEvent.argtypes = [c_void_p, Window, c_int, c_long, POINTER(XEvent)]
        x.XSelectInput.argtypes = [c_void_p, Window, c_long]
        x.XPending.argtypes = [c_void_p]
        x.XNextEvent.argtypes = [c_void_p, POINTER(XEvent)]
        x.XConnectionNumber.argtypes = [c_void_p]
        x.XCreateSimpleWindow.restype = Window
        x.XCreateSimpleWindow.argtypes = [c_void_p, Window, c_int, c_int, c_uint, c_uint, c_uint, c_ulong, c_ulong]
        # Windows come and go under us: a request about a window that has
        # just gone fails with BadWindow, which Xlib would otherwise end the
        # process for. Such a window simply is not there any more.
        self._errors = 0

        def on_error(_display, _event):
            self._errors += 1
            return 0

        self._handler = _ErrorHandler(on_error)
        x.XSetErrorHandler(self._handler)

        self.dpy = x.XOpenDisplay(display.encode())
        if not self.dpy:
            raise RuntimeError(f"cannot open display {display}")
        self.root = x.XDefaultRootWindow(self.dpy)
        self._atoms = {}
        # Answers to _NET_WM_PING come back as events sent to the root
        # window; every window created on the root is seen being created.
        x.XSelectInput(self.dpy, self.root, STRUCTURE_NOTIFY_MASK | SUBSTRUCTURE_NOTIFY_MASK)
        self.created = set()  # windows created on the root since we started
        self._pings = 0
        # A window of our own, never shown, for questions to the window manager.
        self.probe = x.XCreateSimpleWindow(self.dpy, self.root, 0, 0, 1, 1, 0, 0, 0)
        x.XSelectInput(self.dpy, self.probe, PROPERTY_CHANGE_MASK)
        if keysym_pairs:
            self.bind_keysyms(keysym_pairs)  # before libxdo reads the keyboard map

        xdo = self.xdo = _load("xdo", "libxdo.so.3")
        xdo.xdo_new.restype = c_void_p
        xdo.xdo_new.argtypes = [c_char_p]
        for name in ("xdo_move_mouse",):
            getattr(xdo, name).argtypes = [c_void_p, c_int, c_int, c_int]
        for name in ("xdo_mouse_down", "xdo_mouse_up"):
            getattr(xdo, name).argtypes = [c_void_p, Window, c_int]
        for name in ("xdo_send_keysequence_window_down", "xdo_send_keysequence_window_up",
                     "xdo_send_keysequence_window", "xdo_enter_text_window"):
            getattr(xdo, name).argtypes = [c_void_p, Window, c_char_p, c_uint]
        xdo.xdo_get_active_window.argtypes = [c_void_p, POINTER(Window)]
        for name in ("xdo_activate_window", "xdo_minimize_window", "xdo_raise_window"):
            getattr(xdo, name).argtypes = [c_void_p, Window]
        xdo.xdo_move_window.argtypes = [c_void_p, Window, c_int, c_int]
        xdo.xdo_free.argtypes = [c_void_p]
        self.xdo_t = xdo.xdo_new(display.encode())
        if not self.xdo_t:
            raise RuntimeError(f"libxdo cannot open display {display}")
        # libxdo's own connection (the first member of its xdo_t): some of
        # its calls leave their request in the output buffer.
        self.xdo_dpy = ctypes.cast(self.xdo_t, POINTER(c_void_p))[0]

    def bind_keysyms(self, pairs):
        """Puts (lower, upper) keysym pairs on keycodes nobody uses, so that
        keys outside the server's keyboard map (Cyrillic letters) can be held
        and released like any other. Done before a client reads the map."""
        x = self.x
        x.XDisplayKeycodes.argtypes = [c_void_p, POINTER(c_int), POINTER(c_int)]
        x.XGetKeyboardMapping.restype = POINTER(c_ulong)
        x.XGetKeyboardMapping.argtypes = [c_void_p, ctypes.c_ubyte, c_int, POINTER(c_int)]
        x.XChangeKeyboardMapping.argtypes = [c_void_p, c_int, c_int, POINTER(c_ulong), c_int]
        x.XStringToKeysym.restype = c_ulong
        x.XStringToKeysym.argtypes = [c_char_p]
        low, high = c_int(), c_int()
        x.XDisplayKeycodes(self.dpy, byref(low), byref(high))
        per = c_int()
        count = high.value - low.value + 1
        table = x.XGetKeyboardMapping(self.dpy, low.value, count, byref(per))
        x.XKeysymToString.restype = c_char_p
        x.XKeysymToString.argtypes = [c_ulong]
        free, spare = [], []
        for i in range(count):
            syms = [table[i * per.value + j] for j in range(per.value) if table[i * per.value + j]]
            if not syms:
                free.append(low.value + i)
            elif all((x.XKeysymToString(s) or b"").startswith(b"XF86") for s in syms):
                spare.append(low.value + i)  # a multimedia key: no program here listens to it
        x.XFree(table)
        free += spare
        if len(free) < len(pairs):
            raise RuntimeError("not enough free keycodes")
        for code, (lower, upper) in zip(free, pairs):
            syms = (c_ulong * 2)(x.XStringToKeysym(lower.encode()), x.XStringToKeysym(upper.encode()))
            x.XChangeKeyboardMapping(self.dpy, code, 2, syms, 1)
        x.XSync(self.dpy, 0)

    def close(self):
        if self.xdo_t:
            self.xdo.xdo_free(self.xdo_t)
            self.xdo_t = None
        if self.dpy:
            self.x.XCloseDisplay(self.dpy)
            self.dpy = None

    # ---- properties and windows ---------------------------------------

    def atom(self, name):
        if name not in self._atoms:
            self._atoms[name] = self.x.XInternAtom(self.dpy, name.encode(), 0)
        return self._atoms[name]

    def _property(self, window, name, want_type=0):
        """(format, bytes) of a property, or None."""
        actual_type = Atom()
        fmt = c_int()
        nitems = c_ulong()
        after = c_ulong()
        data = POINTER(ctypes.c_ubyte)()
        status = self.x.XGetWindowProperty(self.dpy, window, self.atom(name), 0, 1 << 20, 0, want_type,
                                           byref(actual_type), byref(fmt), byref(nitems), byref(after), byref(data))
        if status != 0 or not data:
            return None
        try:
            if fmt.value == 8:
                return 8, ctypes.string_at(data, nitems.value)
            if fmt.value == 32:  # Xlib hands 32-bit items as longs
                return 32, list(ctypes.cast(data, POINTER(c_ulong))[:nitems.value])
            if fmt.value == 16:
                return 16, list(ctypes.cast(data, POINTER(ctypes.c_ushort))[:nitems.value])
            return None
        finally:
            self.x.XFree(data)

    def cardinals(self, window, name):
        prop = self._property(window, name)
        return prop[1] if prop and prop[0] == 32 else []

    def name(self, window):
        for prop_name in ("_NET_WM_NAME", "WM_NAME"):
            prop = self._property(window, prop_name)
            if prop and prop[0] == 8:
                return prop[1].decode("utf-8", "replace")
        return ""

    def pid(self, window):
        values = self.cardinals(window, "_NET_WM_PID")
        return values[0] if values else None

    def attributes(self, window):
        attrs = XWindowAttributes()
        if not self.x.XGetWindowAttributes(self.dpy, window, byref(attrs)):
            return None
        return attrs

    def children(self, window):
        root = Window()
        parent = Window()
        kids = POINTER(Window)()
        count = c_uint()
        if not self.x.XQueryTree(self.dpy, window, byref(root), byref(parent), byref(kids), byref(count)):
            return []
        try:
            return [kids[i] for i in range(count.value)]
        finally:
            if kids:
                self.x.XFree(kids)

    def geometry(self, window):
        """(x, y, width, height) of the window's own area on the screen."""
        attrs = self.attributes(window)
        if attrs is None:
            return None
        x = c_int()
        y = c_int()
        child = Window()
        self.x.XTranslateCoordinates(self.dpy, window, self.root, 0, 0, byref(x), byref(y), byref(child))
        return x.value, y.value, attrs.width, attrs.height

    def frame_extents(self, window):
        values = self.cardinals(window, "_NET_FRAME_EXTENTS")
        return tuple(values) if len(values) == 4 else (0, 0, 0, 0)

    def frame_rect(self, window):
        """(x, y, width, height) of the window with its frame."""
        g = self.geometry(window)
        if g is None:
            return None
        left, right, top, bottom = self.frame_extents(window)
        return g[0] - left, g[1] - top, g[2] + left + right, g[3] + top + bottom

    def on_frame(self, point, window):
        """Whether a screen point lies on the frame (title bar, buttons,
        border) the window manager draws around the window: a click there
        goes to the window manager, not to the program."""
        outer, inner = self.frame_rect(window), self.geometry(window)
        return bool(outer and inner and inside(point, outer) and not inside(point, inner))

    def viewable(self, window):
        attrs = self.attributes(window)
        return attrs is not None and attrs.map_state == IS_VIEWABLE

    def windows_of(self, pid):
        """Viewable windows of process `pid`, managed or not, bottom to top:
        (window, name, override_redirect)."""
        managed = self.cardinals(self.root, "_NET_CLIENT_LIST_STACKING")
        found = []
        for w in managed:
            if self.pid(w) == pid and self.viewable(w):
                found.append((w, self.name(w), False))
        for w in self.children(self.root):
            attrs = self.attributes(w)
            if attrs and attrs.override_redirect and attrs.map_state == IS_VIEWABLE and self.pid(w) == pid:
                found.append((w, self.name(w), True))
        self.x.XSync(self.dpy, 0)
        return found

    def named_windows_of(self, pid, names):
        """Top-level windows of process `pid` with one of `names`, mapped or
        not: a window the program has just created and asked to show is
        there before the window manager has mapped it, and while it is being
        put into its frame (inside the frame, not yet in the client list)."""
        self._drain()
        found = []
        for w in list(self.created):
            attrs = self.attributes(w)
            if attrs is None:
                self.created.discard(w)  # destroyed (in its frame, where we do not hear of it)
                continue
            if not attrs.override_redirect and self.pid(w) == pid and self.name(w) in names:
                found.append(w)
        return found

    def _note(self, event):
        if event.type == CREATE_NOTIFY and event.xcreatewindow.parent == self.root:
            self.created.add(event.xcreatewindow.window)
        elif event.type == DESTROY_NOTIFY:
            self.created.discard(event.xdestroywindow.window)

    def _drain(self):
        self.x.XSync(self.dpy, 0)
        event = XEvent()
        while self.x.XPending(self.dpy):
            self.x.XNextEvent(self.dpy, byref(event))
            self._note(event)

    def _wait_event(self, match, timeout):
        import select
        start = time.monotonic()
        fd = self.x.XConnectionNumber(self.dpy)
        event = XEvent()
        while True:
            while self.x.XPending(self.dpy):
                self.x.XNextEvent(self.dpy, byref(event))
                self._note(event)
                if match(event):
                    return time.monotonic() - start
            left = start + timeout - time.monotonic()
            if left <= 0:
                return None
            select.select([fd], [], [], min(left, 0.05))

    def wm_sync(self, timeout=10):
        """Waits until the window manager has handled everything sent before.
        A click on a window without the focus is held by the window manager
        until it has given the focus; only then does the click reach the
        window. Returns the seconds it took, or None without answer."""
        self.x.XSync(self.xdo_dpy, 0)
        event = XEvent()
        event.xclient.type = CLIENT_MESSAGE
        event.xclient.window = self.probe
        event.xclient.message_type = self.atom("_NET_REQUEST_FRAME_EXTENTS")
        event.xclient.format = 32
        self.x.XSendEvent(self.dpy, self.root, 0, SUBSTRUCTURE_REDIRECT_MASK | SUBSTRUCTURE_NOTIFY_MASK, byref(event))
        self.x.XFlush(self.dpy)
        extents = self.atom("_NET_FRAME_EXTENTS")
        return self._wait_event(lambda e: e.type == PROPERTY_NOTIFY and e.xproperty.window == self.probe
                                and e.xproperty.atom == extents, timeout)

    def wm_ping(self, window, timeout):
        """Sends the window manager's "are you alive" question to a client
        window and waits for its answer. A client handles its X events in
        order, so the answer also means that every input event sent before
        has been taken. Returns the seconds it took, or None without answer."""
        self._pings += 1
        stamp = 0x50000000 + self._pings
        event = XEvent()
        event.xclient.type = CLIENT_MESSAGE
        event.xclient.window = window
        event.xclient.message_type = self.atom("WM_PROTOCOLS")
        event.xclient.format = 32
        event.xclient.l[0] = self.atom("_NET_WM_PING")
        event.xclient.l[1] = stamp
        event.xclient.l[2] = window
        self.x.XSync(self.xdo_dpy, 0)  # the input first
        self.x.XSendEvent(self.dpy, window, 0, 0, byref(event))
        self.x.XFlush(self.dpy)
        protocols, ping = self.atom("WM_PROTOCOLS"), self.atom("_NET_WM_PING")
        return self._wait_event(lambda e: e.type == CLIENT_MESSAGE and e.xclient.message_type == protocols
                                and e.xclient.l[0] == ping and (e.xclient.l[1] & 0xFFFFFFFF) == stamp, timeout)

    def stacking(self):
        """Managed windows, bottom to top."""
        return self.cardinals(self.root, "_NET_CLIENT_LIST_STACKING")

    def active_window(self):
        values = self.cardinals(self.root, "_NET_ACTIVE_WINDOW")
        return values[0] if values else 0

    def pointer(self):
        root = Window()
        child = Window()
        rx, ry, wx, wy = c_int(), c_int(), c_int(), c_int()
        mask = c_uint()
        self.x.XQueryPointer(self.dpy, self.root, byref(root), byref(child), byref(rx), byref(ry), byref(wx),
                             byref(wy), byref(mask))
        return rx.value, ry.value

    # ---- input, as a person gives it ------------------------------------

    def move(self, x, y):
        self.xdo.xdo_move_mouse(self.xdo_t, int(x), int(y), 0)
        self.x.XFlush(self.xdo_dpy)

    def button_down(self, button=1):
        self.xdo.xdo_mouse_down(self.xdo_t, CURRENTWINDOW, button)
        self.x.XFlush(self.xdo_dpy)

    def button_up(self, button=1):
        self.xdo.xdo_mouse_up(self.xdo_t, CURRENTWINDOW, button)
        self.x.XFlush(self.xdo_dpy)

    def click(self, x, y, button=1, hold=0.1):
        self.move(x, y)
        self.button_down(button)
        time.sleep(hold)
        self.button_up(button)

    def key_down(self, keys):
        self.xdo.xdo_send_keysequence_window_down(self.xdo_t, CURRENTWINDOW, keys.encode(), 0)
        self.x.XFlush(self.xdo_dpy)

    def key_up(self, keys):
        self.xdo.xdo_send_keysequence_window_up(self.xdo_t, CURRENTWINDOW, keys.encode(), 0)
        self.x.XFlush(self.xdo_dpy)

    def key(self, keys, hold=0.12):
        """A key or chord ("ctrl+a"): down, held for `hold` seconds, up."""
        self.key_down(keys)
        time.sleep(hold)
        self.key_up(keys)

    def type_text(self, text, delay=0.1):
        """Types `text` key by key (letters outside the keyboard map too)."""
        self.xdo.xdo_enter_text_window(self.xdo_t, CURRENTWINDOW, text.encode(), int(delay * 1e6))
        self.x.XFlush(self.xdo_dpy)

    def activate(self, window):
        self.xdo.xdo_activate_window(self.xdo_t, window)
        self.x.XFlush(self.xdo_dpy)

    def minimize(self, window):
        self.xdo.xdo_minimize_window(self.xdo_t, window)
        self.x.XFlush(self.xdo_dpy)

    def sync(self):
        self.x.XSync(self.xdo_dpy, 0)
        self.x.XSync(self.dpy, 0)
