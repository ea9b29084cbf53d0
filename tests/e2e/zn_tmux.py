"""Drives the built zn410 in a tmux window like a person: keys in, screen text out.

Each Session runs its own tmux server (its own socket), in a fresh working folder, so tests can
run side by side. Screens are read with capture-pane and waited for by polling with a generous
time-out, never with fixed sleeps.

The program drops keys typed ahead of its next wait for a key, as a person learns not to type
ahead. So a key goes to it only while it waits for one, and `send` returns once the program has
taken the key and waits again, its screen drawn: what the key did is on the screen however busy
the machine is. The program's state is read from /proc: its wait for a key is poll(2) on the
terminal and its termination pipe; its other waits are ppoll(2) on a serial port, a sleep, or
curses' own look at the terminal inside a key sequence.
"""
import itertools
import os
import platform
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


# How long the program may take to be ready for a key, to take one and to handle it: far more than
# any screen needs on a busy machine; only a test that fails ever waits it out.
KEY_PATIENCE = 120.0
# How long a screen is waited for when the test names no time of its own, and one that ends a
# whole codeplug transfer (half a minute at the bus's real speed).
PATIENCE = 60.0
TRANSFER_PATIENCE = 300.0
# poll(2), as /proc/PID/syscall numbers it; elsewhere the wait's kernel function tells less
# exactly (a serial wait looks the same).
POLL_SYSCALL = {"x86_64": "7", "i686": "168"}.get(platform.machine())


def waits_for_key(pid):
    """Whether process `pid` sits in the program's wait for a key."""
    if POLL_SYSCALL is None:
        return read_proc(pid, "wchan") == "do_sys_poll"
    fields = read_proc(pid, "syscall").split()
    return len(fields) > 2 and fields[0] == POLL_SYSCALL and int(fields[2], 16) == 2


def characters_read(pid):
    """How many bytes process `pid` has read so far, from any file."""
    for line in read_proc(pid, "io").splitlines():
        if line.startswith("rchar:"):
            return int(line.split()[1])
    return None


def read_proc(pid, name):
    try:
        with open("/proc/%d/%s" % (pid, name)) as f:
            return f.read().strip()
    except OSError:
        return ""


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
                 files=None,
                 after_exit="echo ZN410-EXITED $?; stty -a; echo ZN410-MODES-SHOWN; sleep 600"):
        """`files` maps names in the working folder to their text or bytes, written before the
        program starts. When the program ends, the window shows its exit status and then the
        terminal's modes, followed by ZN410-MODES-SHOWN."""
        self.socket = session_name()
        self.owns_workdir = workdir is None
        self.workdir = workdir or tempfile.mkdtemp(prefix="zn410-e2e-")
        for name, content in (files or {}).items():
            mode = "wb" if isinstance(content, bytes) else "w"
            with open(os.path.join(self.workdir, name), mode) as f:
                f.write(content)
        program = program or ZN410
        self.program_name = "zn410"
        self._pid = None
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
        """Each key on its own, as a person types: sent once the program waits for a key, and
        handled (the program waits again, its screen drawn) before the next."""
        for key in keys:
            self.press(key)
            self.wait_ready()

    def send_literal(self, text):
        for ch in text:
            self.press(ch, literal=True)
            self.wait_ready()

    def press(self, key, literal=False):
        """A key sent once the program waits for one, back as soon as the program has taken it:
        for a key that starts something the test watches while it runs (a transfer, a message
        that stands for a while)."""
        self.wait_ready()
        pid = self.program_pid_if_running()
        before = characters_read(pid) if pid else None
        self._tmux("send-keys", "-t", "main", *(["-l", key] if literal else [key]))
        if before is None:
            return
        deadline = time.monotonic() + KEY_PATIENCE
        while time.monotonic() < deadline:
            now = characters_read(pid)
            if now is None or now > before:
                return
            time.sleep(0.002)
        raise Timeout("the program never took %r; screen was:\n%s" % (key, self.text()))

    def press_now(self, key):
        """A key sent at once, for the program to find while it works (F10 during a transfer)."""
        self._tmux("send-keys", "-t", "main", key)

    def wait_ready(self, timeout=KEY_PATIENCE):
        """Until the program waits for a key with what it drew on the window's screen; at once
        when it has ended."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            pid = self.program_pid_if_running()
            if pid is None and self._pid is not None:
                return  # it has ended
            if pid is not None and waits_for_key(pid):
                self._tmux_caught_up()
                return
            time.sleep(0.002)
        raise Timeout("the program never waited for a key; screen was:\n%s" % self.text())

    def _tmux_caught_up(self):
        """The program wrote its screen before it began to wait for a key; tmux has read all of
        it once a command of ours has been through the server's loop after that."""
        self._tmux("display-message", "-p", "")

    def program_pid_if_running(self):
        """The program's pid while it runs in the window, None before it starts and after."""
        if self._pid is not None:
            return self._pid if os.path.exists("/proc/%d" % self._pid) else None
        session = self._tmux("list-panes", "-t", "main", "-F", "#{pane_pid}").split()
        if not session:
            return None
        found = subprocess.run(["pgrep", "-s", session[0], "-x", self.program_name[:15]],
                               stdout=subprocess.PIPE, text=True).stdout.split()
        if found:
            self._pid = int(found[0])
        return self._pid

    def wait_for(self, text, timeout=PATIENCE):
        return self.wait_for_any(text, timeout=timeout)

    def wait_for_any(self, *texts, timeout=PATIENCE):
        """The screen once one of `texts` is on it; whole, when the program then waits for a
        key (tmux may show a large screen in two parts)."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            screen = self.text()
            if any(t in screen for t in texts):
                pid = self.program_pid_if_running()
                if pid is not None and waits_for_key(pid):
                    self._tmux_caught_up()
                    screen = self.text()
                return screen
            time.sleep(0.02)
        raise Timeout("timed out waiting for %r; screen was:\n%s" % (texts, self.text()))

    def wait_gone(self, text, timeout=PATIENCE):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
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
