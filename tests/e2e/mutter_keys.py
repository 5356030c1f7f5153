#!/usr/bin/python3
"""Keys typed into mutter through its remote-desktop service (a virtual
keyboard), each held about 120 ms, as a person types them.

  mutter_keys.py KEY...   (on mutter's session bus: DBUS_SESSION_BUS_ADDRESS)

KEY is a letter or digit, or one of the names below, optionally with "ctrl+".
Needs Python's GObject bindings (gi), as Debian's python3 has them.
"""
import sys
import time

from gi.repository import Gio, GLib

SERVICE = "org.gnome.Mutter.RemoteDesktop"
KEYSYMS = {"Home": 0xFF50, "Tab": 0xFF09, "Return": 0xFF0D, "Escape": 0xFF1B, "space": 0x20, "ctrl": 0xFFE3}


def keysym(name):
    if name in KEYSYMS:
        return KEYSYMS[name]
    if len(name) == 1 and name.isalnum():
        return ord(name)
    sys.exit("unknown key %s" % name)


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def call(path, iface, method, args=None, reply=None):
        return bus.call_sync(SERVICE, path, iface, method, args, GLib.VariantType(reply) if reply else None,
                             Gio.DBusCallFlags.NONE, 5000, None)

    # The session lives as long as this connection does.
    session = call("/org/gnome/Mutter/RemoteDesktop", SERVICE, "CreateSession", None, "(o)").unpack()[0]
    iface = SERVICE + ".Session"
    call(session, iface, "Start")

    def send(sym, down):
        call(session, iface, "NotifyKeyboardKeysym", GLib.Variant("(ub)", (sym, down)))

    # The first event only brings the virtual keyboard in.
    send(KEYSYMS["ctrl"], True)
    send(KEYSYMS["ctrl"], False)
    time.sleep(0.3)
    for key in sys.argv[1:]:
        mods = key.split("+")[:-1]
        sym = keysym(key.split("+")[-1])
        for mod in mods:
            send(keysym(mod), True)
        send(sym, True)
        time.sleep(0.12)
        send(sym, False)
        for mod in reversed(mods):
            send(keysym(mod), False)
        time.sleep(0.08)
    call(session, iface, "Stop")
    return 0


if __name__ == "__main__":
    sys.exit(main())
