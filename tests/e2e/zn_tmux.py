"""Drives the built zn410 in a tmux window like a person: keys in, screen text out.

Each Session runs its own tmux server (its own socket), in a fresh working folder, so tests can
run side by side. Screens are read with capture-pane and waited for by polling with a time-out,
never with fixed sleeps.
"""
import itertools
import os
import secrets
import shutil
import subprocess
import tempfile
import time

BUILD_DIR = os.environ.get("ZN_BINARY_DIR", os.path.join(os.path.dirname(__file__), "../../build"))
SOURCE_DIR = os.environ.get("ZN_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "../.."))
ZN410 = os.path.join(BUILD_DIR, "zn410")


class Timeout(AssertionError):
    pass


# Sessions of this process are numbered, and every name has a random part too, so a name never
# comes back: not after a server was killed, and not in another test process with a reused pid.
_session_numbers = itertools.count(1)


def session_name():
    return "zn410-e2e-%d-%d-%s" % (os.getpid(), next(_session_numbers), secrets.token_hex(4))


def socket_path(name):
    """Where tmux keeps the server socket of `-L name`."""
    folder = os.environ.get("TMUX_TMPDIR") or "/tmp"
    return os.path.join(folder, "tmux-%d" % os.getuid(), name)


def data_file(name):
    """A data file of the build (ERRORS.DAT, ZN410.HLP), as the program finds it beside itself."""
    return os.path.join(BUILD_DIR, "data", name)


class Session:
    def __init__(self, env=None, term="xterm-256color", workdir=None, program=None, args="",
                 files=None, after_exit="echo ZN410-EXITED $?; stty -a; sleep 600"):
        """`files` maps names in the working folder to their text or bytes, written before the
        program starts."""
        self.socket = session_name()
        self.owns_workdir = workdir is None
        self.workdir = workdir or tempfile.mkdtemp(prefix="zn410-e2e-")
        for name, content in (files or {}).items():
            mode = "wb" if isinstance(content, bytes) else "w"
            with open(os.path.join(self.workdir, name), mode) as f:
                f.write(content)
        program = program or ZN410
        environment = {"TERM": term, "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}
        environment.update(env or {})
        exports = " ".join("%s=%s" % (k, shquote(v)) for k, v in environment.items())
        command = "cd %s && env %s %s %s; %s" % (
            shquote(self.workdir), exports, shquote(program), args, after_exit)
        self._tmux("-f", "/dev/null", "new-session", "-d", "-x", "80", "-y", "25", "-s", "main",
                   "sh", "-c", command)
        self._tmux("set-option", "-g", "status", "off")
        self._tmux("resize-window", "-t", "main", "-x", "80", "-y", "25", check=False)

    def _tmux(self, *args, check=True):
        return subprocess.run(["tmux", "-L", self.socket] + list(args), check=check,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True).stdout

    def screen(self):
        """The window's 25 rows as text."""
        return self._tmux("capture-pane", "-p", "-t", "main").rstrip("\n").split("\n")

    def text(self):
        return "\n".join(self.screen())

    def row(self, n):
        rows = self.screen()
        return rows[n - 1] if n <= len(rows) else ""

    def send(self, *keys):
        """Each key on its own, as a person types (the program drops keys typed ahead)."""
        for key in keys:
            before = self.text()
            self._tmux("send-keys", "-t", "main", key)
            self._settle(before)

    def send_literal(self, text):
        for ch in text:
            before = self.text()
            self._tmux("send-keys", "-t", "main", "-l", ch)
            self._settle(before)

    def _settle(self, before, timeout=0.6):
        # Wait for the screen to react (or for a short while if the key changes nothing).
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.text() != before:
                time.sleep(0.03)
                return
            time.sleep(0.01)

    def wait_for(self, text, timeout=10.0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            screen = self.text()
            if text in screen:
                return screen
            time.sleep(0.02)
        raise Timeout("timed out waiting for %r; screen was:\n%s" % (text, self.text()))

    def wait_for_any(self, *texts, timeout=10.0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            screen = self.text()
            if any(t in screen for t in texts):
                return screen
            time.sleep(0.02)
        raise Timeout("timed out waiting for any of %r; screen was:\n%s" % (texts, self.text()))

    def wait_gone(self, text, timeout=10.0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if text not in self.text():
                return
            time.sleep(0.02)
        raise Timeout("%r did not go away; screen was:\n%s" % (text, self.text()))

    def to_main_menu(self):
        """From start-up to the main menu: the SETUP menu first when there is no ZN410.CFG yet,
        then the sign-on screen."""
        screen = self.wait_for_any("SERVICE SOFTWARE CONFIGURATION MENU", "Press Any Key To Continue")
        if "SERVICE SOFTWARE CONFIGURATION MENU" in screen:
            self.send("F10")
            self.wait_for("Press Any Key To Continue")
        self.send("Space")
        self.wait_for("MAIN MENU")
        self.wait_for("Select Function Key F1 - F10.")

    def resize(self, columns, rows):
        self._tmux("resize-window", "-t", "main", "-x", str(columns), "-y", str(rows))

    def program_pid(self, name="zn410"):
        """The pid of the program under the window's shell."""
        shell_pid = self._tmux("list-panes", "-t", "main", "-F", "#{pane_pid}").split()[0]
        out = subprocess.run(["pgrep", "-P", shell_pid, "-x", name[:15]], stdout=subprocess.PIPE,
                             text=True).stdout.split()
        if not out:
            raise AssertionError("%s is not running under pane %s" % (name, shell_pid))
        return int(out[0])

    def signal_program(self, signal_name, name="zn410"):
        subprocess.run(["kill", "-" + signal_name, str(self.program_pid(name))], check=True)

    def close(self):
        self._tmux("kill-server", check=False)
        self._wait_socket_gone()
        if self.owns_workdir:
            shutil.rmtree(self.workdir, ignore_errors=True)

    def _wait_socket_gone(self, timeout=5.0):
        # The server removes its socket as it exits; a later session must not meet it.
        path = socket_path(self.socket)
        deadline = time.time() + timeout
        while os.path.exists(path) and time.time() < deadline:
            time.sleep(0.01)
        if os.path.exists(path):
            os.unlink(path)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def placeholder_errors_if_unbuilt():
    """ERRORS.DAT for the working folder when the build has none of its own yet."""
    if os.path.exists(data_file("ERRORS.DAT")):
        return {}
    return {"ERRORS.DAT": "".join("Message %d\n\n\n\n" % n for n in range(59))}


def shquote(s):
    return "'" + str(s).replace("'", "'\"'\"'") + "'"


def check(condition, message, session=None):
    if not condition:
        raise AssertionError(message + ("\nscreen:\n" + session.text() if session else ""))
