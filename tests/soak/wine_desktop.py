"""The Windows program's side of the soak: an X server with openbox (no
session buses: Wine needs none), a Wine prefix, the program started under
Wine in a folder of test chapters, and the probe (tests/windows/probe.cpp)
kept running to answer questions about the program's windows from the
Windows side, as a screen reader would ask them.

Every process started here is ended with the desktop: the program and the
probe, then whatever else runs in the prefix (wineserver -k), then openbox
and the X server.
"""
import os
import select
import signal
import subprocess
import time

import desktop


class WineDesktop(desktop.Desktop):
    """Xvfb + openbox, and Wine's settings for the programs started on it."""

    def __init__(self, prefix, locale="C.UTF-8"):
        super().__init__()
        self.env["LC_ALL"] = self.env["LANG"] = locale
        self.env["WINEPREFIX"] = prefix
        self.env["WINEDEBUG"] = "-all"
        # No Mono or Gecko installer dialogs: the program needs neither.
        self.env["WINEDLLOVERRIDES"] = "mscoree,mshtml="
        # One Wine server for the whole run, and the prefix's background
        # services started apart from any program whose output is read: a
        # service started by such a program would keep its output open.
        quiet = {"stdin": subprocess.DEVNULL, "stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
        try:
            os.makedirs(prefix, exist_ok=True)
            subprocess.run(["wineserver", "-p"], env=self.env, timeout=60, **quiet)
            subprocess.run(["wineboot", "--init"], env=self.env, timeout=300, **quiet)
        except BaseException:
            self.close()
            raise

    def _start_buses(self):
        pass  # Wine talks to X only

    def close(self):
        subprocess.run(["wineserver", "-k"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        super().close()


class WineProgram(desktop.Started):
    """The .exe under Wine, in `folder`, its output and Wine's in `log`."""

    def __init__(self, wine_desktop, exe, folder, log):
        super().__init__(["wine", exe], folder, wine_desktop.env, open(log, "ab"))


class NoAnswer(Exception):
    pass


class Probe:
    """One probe process answering question after question ("probe serve")."""

    def __init__(self, wine_desktop, probe_exe):
        self.desktop, self.exe = wine_desktop, probe_exe
        self.proc = None
        self._start()

    def _start(self):
        self.proc = subprocess.Popen(["wine", self.exe, "serve"], env=self.desktop.env, stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, start_new_session=True)
        self.buffer = b""

    def ask(self, what, title="", timeout=20.0):
        """(exit code, lines) of one question; NoAnswer when the probe does
        not answer in time (it is then started anew)."""
        try:
            self.proc.stdin.write(f"{what} {title}\n".encode())
            self.proc.stdin.flush()
        except (BrokenPipeError, OSError):
            self.restart()
            raise NoAnswer(f"the probe had ended before '{what}'")
        deadline = time.monotonic() + timeout
        fd = self.proc.stdout.fileno()
        while True:
            lines = self.buffer.split(b"\n")
            for i, line in enumerate(lines[:-1]):
                if line.startswith(b"="):
                    self.buffer = b"\n".join(lines[i + 1:])
                    text = [x.decode("utf-8", "replace").rstrip("\r") for x in lines[:i]]
                    return int(line[1:].strip() or b"1"), text
            left = deadline - time.monotonic()
            if left <= 0:
                self.restart()
                raise NoAnswer(f"the probe did not answer '{what} {title}' within {timeout:.0f} s")
            ready, _, _ = select.select([fd], [], [], left)
            if ready:
                chunk = os.read(fd, 1 << 16)
                if not chunk:
                    self.restart()
                    raise NoAnswer(f"the probe ended while answering '{what}'")
                self.buffer += chunk

    def restart(self):
        self.close()
        self._start()

    def close(self):
        if self.proc and self.proc.poll() is None:
            os.killpg(self.proc.pid, signal.SIGKILL)
            self.proc.wait()
        self.proc = None
