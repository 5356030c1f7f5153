"""A desktop of our own for the reader: an X server (Xvfb), the openbox window
manager, a session bus with the accessibility bus and its registry, and the
reader itself started in a given folder with the sanitizers writing their
reports into a folder of their own.

Every process started here is ended by Desktop.close(), children first.
"""
import os
import shutil
import signal
import subprocess
import tempfile
import time


class DesktopError(Exception):
    pass


def _wait(what, probe, timeout=20.0, step=0.05):
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise DesktopError(f"timed out waiting for {what}")
        time.sleep(step)


# The buses come from the script the end-to-end tests use too.
ATSPI_BUS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "atspi_bus.sh")


class Desktop:
    """Xvfb + openbox + session bus + accessibility bus, in a work folder."""

    def __init__(self, screen="1280x1024x24"):
        self.work = tempfile.mkdtemp(prefix="vexlo-soak-")
        self.procs = []  # (name, Popen), in start order
        self.env = {k: v for k, v in os.environ.items()
                    if not k.startswith(("QT_", "DBUS_", "AT_SPI", "DISPLAY", "XDG_", "ASAN_", "UBSAN_", "LSAN_"))}
        self.env["LC_ALL"] = "C.UTF-8"
        self.env["XDG_RUNTIME_DIR"] = self._folder("runtime", mode=0o700)
        self.env["XDG_CONFIG_HOME"] = self._folder("config")
        self.env["HOME"] = self._folder("home")
        try:
            self._start_x(screen)
            self._start_buses()
            self._start_openbox()
        except BaseException:
            self.close()
            raise

    def _folder(self, name, mode=0o755):
        path = os.path.join(self.work, name)
        os.makedirs(path, mode=mode, exist_ok=True)
        return path

    def _spawn(self, name, argv, **kw):
        kw.setdefault("stdout", subprocess.DEVNULL)
        kw.setdefault("stderr", subprocess.DEVNULL)
        proc = subprocess.Popen(argv, env=kw.pop("env", self.env), start_new_session=True, **kw)
        self.procs.append((name, proc))
        return proc

    def _start_x(self, screen):
        read, write = os.pipe()
        self._spawn("Xvfb", ["Xvfb", "-displayfd", str(write), "-screen", "0", screen, "-nolisten", "tcp",
                             "-noreset"], pass_fds=(write,))
        os.close(write)
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            chunk = os.read(read, 16)
            if not chunk:
                break
            number += chunk
        os.close(read)
        if not number.strip():
            raise DesktopError("Xvfb did not start")
        self.display = ":" + number.decode().strip()
        self.env["DISPLAY"] = self.display

    def _start_buses(self):
        """The session bus, the accessibility bus and its registry, from
        atspi_bus.sh: it prints their addresses, then "ready", and runs
        until it is ended (with its process group, in close())."""
        bus = self._spawn("atspi_bus.sh", ["bash", ATSPI_BUS, self._folder("bus")],
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        addresses = {}
        for line in bus.stdout:  # ends when the script does, ready or not
            line = line.strip()
            if line == "ready":
                break
            name, _, value = line.partition("=")
            addresses[name] = value
        else:
            raise DesktopError("no accessibility bus: " + bus.stderr.read().strip())
        self.env["DBUS_SESSION_BUS_ADDRESS"] = addresses["DBUS_SESSION_BUS_ADDRESS"]
        self.a11y = addresses["A11Y_ADDRESS"]

    def _start_openbox(self):
        self._spawn("openbox", ["openbox", "--sm-disable"])

        def managed():
            out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                 capture_output=True, text=True)
            return "window id" in out.stdout

        _wait("openbox", managed)

    def spawn(self, name, argv, **kw):
        """Another client on this desktop (ended with it)."""
        return self._spawn(name, argv, **kw)

    def close(self):
        for name, proc in reversed(self.procs):
            if proc.poll() is None:
                try:
                    os.killpg(proc.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
                try:
                    proc.wait(5)
                except subprocess.TimeoutExpired:
                    os.killpg(proc.pid, signal.SIGKILL)
                    proc.wait()
        self.procs = []
        shutil.rmtree(self.work, ignore_errors=True)


class Started:
    """A program started in a session of its own (ended with its whole
    process group), its output written to `output`, a file it owns; stdout
    goes there too unless `stdout` says otherwise."""

    def __init__(self, argv, folder, env, output, stdout=None):
        self._output = output
        self.proc = subprocess.Popen(argv, cwd=folder, env=env, stdin=subprocess.DEVNULL,
                                     stdout=output if stdout is None else stdout, stderr=output,
                                     start_new_session=True)
        self.pid = self.proc.pid

    def alive(self):
        return self.proc.poll() is None

    def exit_code(self):
        return self.proc.poll()

    def wait(self, timeout):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def kill(self):
        if self.proc.poll() is None:
            os.killpg(self.proc.pid, signal.SIGKILL)
            self.proc.wait()
        self._output.close()


class Program(Started):
    """The reader, started in `folder` on `desktop`, its sanitizer reports in
    `reports` (one file per report, named after the sanitizer and the pid)."""

    def __init__(self, desktop, binary, folder, reports):
        self.reports = reports
        os.makedirs(reports, exist_ok=True)
        env = dict(desktop.env)
        # The reader announces itself on the accessibility bus, which it finds
        # through the session bus, whether or not a screen reader runs.
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env["QT_ACCESSIBILITY"] = "1"
        # One log_path for the three (they share it): a report is a file
        # "sanitizer.PID" in the reports folder.
        env["ASAN_OPTIONS"] = (f"log_path={reports}/sanitizer:detect_leaks=1:check_initialization_order=1:"
                               "detect_stack_use_after_return=1")
        env["UBSAN_OPTIONS"] = f"log_path={reports}/sanitizer:print_stacktrace=1:halt_on_error=1"
        env["LSAN_OPTIONS"] = f"log_path={reports}/sanitizer"
        self.stderr_path = os.path.join(reports, "stderr.txt")
        super().__init__([binary], folder, env, open(self.stderr_path, "ab"), stdout=subprocess.DEVNULL)

    def take(self, report):
        """Moves a report aside once it has been shown."""
        if report == self.stderr_path:
            open(report, "wb").close()
        else:
            seen = os.path.join(self.reports, "seen")
            os.makedirs(seen, exist_ok=True)
            os.rename(report, os.path.join(seen, os.path.basename(report)))

    def sanitizer_reports(self):
        """Paths of the reports the sanitizers wrote that nobody has taken
        yet (see take()), and stderr when it carries one (a report printed
        before log_path took effect)."""
        found = [os.path.join(self.reports, n) for n in sorted(os.listdir(self.reports))
                 if n.startswith("sanitizer.")]
        try:
            with open(self.stderr_path, "rb") as f:
                text = f.read().decode("utf-8", "replace")
        except OSError:
            text = ""
        markers = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "SUMMARY: UndefinedBehavior")
        if any(m in text for m in markers):
            found.append(self.stderr_path)
        return found
