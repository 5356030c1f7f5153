#!/usr/bin/python3
"""The running reader as a screen reader sees it, through AT-SPI.

    atspi_read.py chapters PID ROOT   entries, arrows, text view, find dialog
    atspi_read.py errorbox PID        the error box of a chapter that cannot load
    atspi_read.py reader PID          as a running screen reader keeps it: the
                                      window, the language, the pages' states

PID is the reader's process; ROOT the source tree (for the chapter files).
Prints what it checked; exits 1 with the reason on the first failure. Every
wait polls with a time limit.
"""
import inspect
import os
import sys
import time

import pyatspi
from gi.repository import Atspi, Gio, GLib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from chapter_text import read as read_chapter  # noqa: E402

TIMEOUT = 20.0


class Failure(Exception):
    pass


def pump():
    """Delivers the AT-SPI events that have arrived."""
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(what, probe, timeout=TIMEOUT):
    """Polls probe() until it gives something true; returns that."""
    deadline = time.monotonic() + timeout
    while True:
        pump()
        try:
            result = probe()
        except GLib.Error:  # an object went away while we looked
            result = None
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.05)


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.get_process_id() == pid:
            app.clear_cache()  # children and states change under us: always ask anew
            return app
    return None


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def find(root, role, name=None, showing=True):
    for node in walk(root):
        if node.getRole() != role or (name is not None and node.name != name):
            continue
        if showing and not node.getState().contains(pyatspi.STATE_SHOWING):
            continue
        return node
    return None


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        raise Failure(f"{node.name!r} has no press action: {names}")
    action.doAction(names.index("Press"))


def chapter_text(root, relative):
    """The chapter file at `relative` under `root` as clients read it."""
    return read_chapter(f"{root}/{relative}")


def check(condition, message):
    if not condition:
        raise Failure(message)
    print("ok:", message)


class Events:
    """Text events of the view, as a screen reader registers for them."""

    def __init__(self):
        self.inserted = []
        self.carets = []
        pyatspi.Registry.registerEventListener(self.on_event, "object:text-changed:insert",
                                               "object:text-caret-moved")

    def on_event(self, event):
        if event.type.startswith("object:text-changed:insert"):
            self.inserted.append(event.any_data)
        elif event.type.startswith("object:text-caret-moved"):
            self.carets.append(event.detail1)


class ReaderWindow:
    """The reader's windows as AT-SPI shows them, looked up anew at every call."""

    def __init__(self, pid):
        self.pid = pid

    def app(self):
        return wait_for("the reader", lambda: application(self.pid))

    def view(self):
        return wait_for("the text view", lambda: find(self.app(), pyatspi.ROLE_TEXT, "Текст главы"))

    def text(self):
        return self.view().queryText().getText(0, -1)

    def selection(self):
        text = self.view().queryText()
        return text.getSelection(0) if text.getNSelections() else None

    def focused(self):
        """The name of the object with the keyboard focus, or None."""
        for window in self.app():
            if window is None or not window.getState().contains(pyatspi.STATE_ACTIVE):
                continue
            for node in walk(window):
                if node.getState().contains(pyatspi.STATE_FOCUSED):
                    return node.name
        return None

    def dialog(self):
        return find(self.app(), pyatspi.ROLE_DIALOG, "Найти")


def text_view(pid):
    app = application(pid)
    return app and find(app, pyatspi.ROLE_TEXT, "Текст главы")


def view_text(pid):
    view = text_view(pid)
    return view.queryText().getText(0, -1) if view else None


def chapters(pid, root):
    view = wait_for("the text view", lambda: text_view(pid))
    wait_for("the about page", lambda: "ИЗДАНИЕ ВТОРОЕ" in (view_text(pid) or ""))
    states = text_view(pid).getState()
    check(states.contains(pyatspi.STATE_READ_ONLY) and states.contains(pyatspi.STATE_MULTI_LINE)
          and not states.contains(pyatspi.STATE_EDITABLE), "the text view is read-only, multi-line text")

    # Once the reader has taken our listener, moving the caret is reported.
    events = Events()
    wanted = [5]

    def caret_reported():
        wanted[0] = 5 if wanted[0] != 5 else 6
        text_view(pid).queryText().setCaretOffset(wanted[0])
        deadline = time.monotonic() + 0.5
        while time.monotonic() < deadline:
            pump()
            if wanted[0] in events.carets:
                return True
            time.sleep(0.02)
        return False

    wait_for("a caret event", caret_reported)
    check(text_view(pid).queryText().caretOffset == wanted[0], "the caret set through AT-SPI reads back")

    # "Циклы" on page 1: its press action loads its chapter, as a click does.
    expected = chapter_text(root, "Data/d3d8thk.dll")
    entry = wait_for("the entry Циклы", lambda: find(application(pid), pyatspi.ROLE_PUSH_BUTTON, "Циклы"))
    press(entry)
    wait_for("the chapter Циклы in the view", lambda: view_text(pid) == expected)
    check(True, "pressing Циклы shows Data/d3d8thk.dll, read through the Text interface")
    text = text_view(pid).queryText()
    check(text.characterCount == len(expected), "character count counts CR LF as one")
    attributes, start, end = text.getAttributeRun(len(expected) // 2, False)
    check("language:ru" in attributes and (start, end) == (0, len(expected)),
          "the chapter is one attribute run in Russian")
    check(text.caretOffset == 0, "the caret is at the top of the new chapter")
    line = text.getTextAtOffset(0, pyatspi.TEXT_BOUNDARY_LINE_START)
    check(line[0] == expected.split("\n")[0] + "\n" and line[1:] == (0, len(line[0])), "the first line reads")
    wait_for("the text-changed event", lambda: expected in events.inserted)
    check(True, "a text-changed event carries the new chapter")

    # The arrow pair turns to page 2, whose first entry loads its chapter.
    arrows = wait_for("the arrow pair", lambda: find(application(pid), pyatspi.ROLE_PANEL, "Листать страницы"))
    names = [child.name for child in arrows]
    check(names == ["Предыдущая страница", "Следующая страница"], "the arrow pair has its two named buttons")
    press(arrows[1])
    second = wait_for("page 2", lambda: find(application(pid), pyatspi.ROLE_PUSH_BUTTON, "События актёров"))
    check(find(application(pid), pyatspi.ROLE_PUSH_BUTTON, "Циклы") is None, "page 1 is hidden")
    press(second)
    wait_for("the first chapter of page 2", lambda: view_text(pid) == chapter_text(root, "Data/ClickEvents.dll"))
    check(True, "the page 2 entry shows Data/ClickEvents.dll")

    # The search button describes itself and opens the find dialog, whose field is named.
    search = find(application(pid), pyatspi.ROLE_PUSH_BUTTON, "Поиск")
    check(search is not None and search.description == "Найти текст в открытой главе",
          "the search button has its description")
    press(search)
    field = wait_for("the find dialog", lambda: find(application(pid), pyatspi.ROLE_TEXT, "Что:"))
    check(field.parent.getRole() == pyatspi.ROLE_DIALOG and field.parent.name == "Найти",
          "the find dialog's field is named by its label")
    find_field_runs(field)


def find_field_runs(field):
    """The find field's text in one attribute run with the language, at every offset."""
    term = "Циклы и условия"
    field.queryEditableText().setTextContents(term)
    text = field.queryText()
    wait_for("the typed term", lambda: text.getText(0, -1) == term)
    for offset in range(len(term) + 1):
        attributes, start, end = text.getAttributeRun(offset, False)
        check_quietly((start, end) == (0, len(term)), f"offset {offset}: run {start}..{end}, not 0..{len(term)}")
        check_quietly("language:ru" in attributes, f"offset {offset}: no language in {attributes}")
    check(True, "every offset of the find field lies in one run over the whole term, in Russian")


def check_quietly(condition, message):
    if not condition:
        raise Failure(message)


def errorbox(pid):
    wait_for("the text view", lambda: text_view(pid))
    wait_for("the about page", lambda: "ИЗДАНИЕ ВТОРОЕ" in (view_text(pid) or ""))
    entry = wait_for("the entry Циклы", lambda: find(application(pid), pyatspi.ROLE_PUSH_BUTTON, "Циклы"))
    press(entry)

    def box():
        app = application(pid)
        for window in app or []:
            if window is not None and window.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG) \
                    and window.name == "vexlo-manual":
                return window
        return None

    found = wait_for("the error box", box)
    said = " ".join(node.name for node in walk(found))
    check("Cannot open file" in said and "No such file or directory" in said,
          f"the error box reads: {said.strip()!r}")
    ok = find(found, pyatspi.ROLE_PUSH_BUTTON, "OK")
    check(ok is not None, "the error box has its OK button")
    press(ok)
    wait_for("the error box to close", lambda: box() is None)
    check("ИЗДАНИЕ ВТОРОЕ" in view_text(pid), "the view keeps its text after the failed load")


CAPTION = "BORQUIMEL ' S  VEXLO  BUILDER  MANUAL  V. 2.0"


def reader(pid):
    """Runs the checks inside AT-SPI's own event loop, as a screen reader does:
    libatspi then keeps every state it has fetched and updates it only from
    the events the program sends."""
    failures = []

    def run():
        try:
            reader_checks(pid)
        except Exception as failure:  # anything, so that no error passes for success
            failures.append(failure)
        finally:
            Atspi.event_quit()
        return False

    GLib.idle_add(run)
    Atspi.event_main()
    if failures:
        raise Failure(str(failures[0]))


def visible_and_showing(node):
    states = node.getState()
    return states.contains(pyatspi.STATE_VISIBLE), states.contains(pyatspi.STATE_SHOWING)


def application_locale(app):
    """The application's locale, as the bridge reports it on its root object."""
    bus = Gio.DBusConnection.new_for_address_sync(
        os.environ["AT_SPI_BUS_ADDRESS"],
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    reply = bus.call_sync(app.app.bus_name, "/org/a11y/atspi/accessible/root", "org.a11y.atspi.Application",
                          "GetLocale", GLib.Variant("(u)", (0,)), GLib.VariantType("(s)"),
                          Gio.DBusCallFlags.NONE, 5000, None)
    return reply.unpack()[0]


def reader_checks(pid):
    # A reader listens for state changes; the bridge sends them only then.
    pyatspi.Registry.registerEventListener(lambda event: None, "object:state-changed", "object:children-changed")
    app = wait_for("the reader", lambda: application(pid))
    view = wait_for("the text view", lambda: find(app, pyatspi.ROLE_TEXT, "Текст главы"))
    wait_for("the about page", lambda: "ИЗДАНИЕ ВТОРОЕ" in view.queryText().getText(0, -1))

    windows = [child for child in app if child is not None and child.name == CAPTION]
    check(len(windows) == 1 and windows[0].getRole() == pyatspi.ROLE_FRAME,
          "the main window is a frame named by its caption")
    check(application_locale(app).startswith("ru"), "the application's locale is Russian")

    # The entries as a reader first meets them: page 1 shown, page 2 hidden.
    first = find(app, pyatspi.ROLE_PUSH_BUTTON, "Циклы")
    second = find(app, pyatspi.ROLE_PUSH_BUTTON, "События актёров", showing=False)
    check(first is not None and second is not None, "both pages' entries are in the tree")
    check(visible_and_showing(first) == (True, True) and visible_and_showing(second) == (False, False),
          "page 1's entry is visible and showing, page 2's neither")
    arrows = find(app, pyatspi.ROLE_PANEL, "Листать страницы")

    # The states it keeps must follow each flip.
    for turn, (arrow, shown, hidden) in enumerate([(1, second, first), (0, first, second)]):
        press(arrows[arrow])
        wait_for(f"flip {turn + 1}: the shown page's entry visible and showing",
                 lambda: visible_and_showing(shown) == (True, True), timeout=5)
        wait_for(f"flip {turn + 1}: the hidden page's entry neither visible nor showing",
                 lambda: visible_and_showing(hidden) == (False, False), timeout=5)
        check(True, f"flip {turn + 1}: the kept states of both pages' entries follow the page shown")


def run_script(argv, usage, function):
    """The exit status of a reading script run as argv: its arguments go to
    `function` as strings. 0 once it returns, 1 with the reason on its first
    failure, 2 with `usage` if the arguments do not fit it."""
    try:
        inspect.signature(function).bind(*argv[1:])
    except TypeError:
        print(usage, file=sys.stderr)
        return 2
    try:
        function(*argv[1:])
    except Failure as failure:
        print("FAIL:", failure, file=sys.stderr)
        return 1
    return 0


def run_command(argv, usage, commands):
    """As run_script, for a script whose first argument names its command:
    `commands` maps each name to the function that takes the arguments after it."""
    function = commands.get(argv[1]) if len(argv) > 1 else None
    if function is None:
        print(usage, file=sys.stderr)
        return 2
    return run_script(argv[1:], usage, function)


if __name__ == "__main__":
    sys.exit(run_command(sys.argv, __doc__, {
        "chapters": lambda pid, root: chapters(int(pid), root),
        "errorbox": lambda pid: errorbox(int(pid)),
        "reader": lambda pid: reader(int(pid)),
    }))
