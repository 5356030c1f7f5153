"""How the Windows soak gives input, as a person does: clicks and keys held
for about a tenth of a second, text pasted through the clipboard, points in
the main window's controls (their places from the window description)."""
import subprocess
import time


class WineInput:
    def click_at(self, x, y, button=1, hold=None):
        self.x.click(x, y, button, hold if hold is not None else self.rng.uniform(0.08, 0.13))

    def key(self, keys, hold=None):
        self.x.key(keys, hold if hold is not None else self.rng.uniform(0.09, 0.13))

    def put_on_clipboard(self, text):
        """Puts `text` on the clipboard and waits (5 s at most) until the
        clipboard gives it back: xclip returns before the copy it leaves
        behind has taken the clipboard over, and on a busy machine that copy
        could take it over only after the program has copied something."""
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=text.encode(), env=self.desktop.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            out = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.desktop.env,
                                 capture_output=True, timeout=10)
            if out.stdout.decode("utf-8", "replace") == text:
                return
            time.sleep(0.05)

    def paste(self, text):
        """Puts `text` where the focus is as a person pastes it: onto the
        clipboard, then Ctrl+V (Wine reads the keyboard map once, so Cyrillic
        letters are not typed key by key)."""
        self.put_on_clipboard(text)
        self.key("ctrl+v")

    def client_origin(self):
        g = self.x.geometry(self.main)
        return (g[0], g[1]) if g else (0, 0)

    def client_point(self, name, margin=3):
        left, top, width, height = self.places[name]
        ox, oy = self.client_origin()
        return (ox + self.rng.randrange(left + margin, left + max(margin + 1, width - margin)),
                oy + self.rng.randrange(top + margin, top + max(margin + 1, height - margin)))
