"""Measures what the program writes to the terminal: the main menu drawn from scratch, and one
typed character in a field, which should cost the changed cells and little else.

Runs zn410 on a pseudo-terminal of 80x25 and counts the bytes of each step once the output has
gone quiet. Prints the figures; exits non-zero when a keystroke costs more than a small bound.
"""
import fcntl
import os
import pty
import select
import struct
import sys
import tempfile
import termios
import time

from zn_tmux import ZN410, placeholder_errors_if_unbuilt

QUIET = 0.4


class Terminal:
    def __init__(self, workdir, env):
        pid, fd = pty.fork()
        if pid == 0:
            os.chdir(workdir)
            os.environ.update(env)
            os.execv(ZN410, [ZN410])
        self.pid, self.fd = pid, fd
        fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        self.output = b""

    def drain(self, timeout=10.0):
        """Bytes written until the output has been quiet for a while."""
        got = b""
        deadline = time.time() + timeout
        while time.time() < deadline:
            ready, _, _ = select.select([self.fd], [], [], QUIET)
            if not ready:
                break
            try:
                chunk = os.read(self.fd, 65536)
            except OSError:
                break
            if not chunk:
                break
            got += chunk
        self.output += got
        return got

    def key(self, sequence):
        os.write(self.fd, sequence)
        return self.drain()

    def wait_for(self, text, timeout=10.0):
        deadline = time.time() + timeout
        seen = b""
        while time.time() < deadline:
            seen += self.drain(timeout=1.0)
            if text.encode() in seen:
                return seen
        raise AssertionError("never saw %r" % text)


F3, F9, F10 = b"\x1bOR", b"\x1b[20~", b"\x1b[21~"


def main():
    workdir = tempfile.mkdtemp(prefix="zn410-bytes-")
    for name, content in placeholder_errors_if_unbuilt().items():
        with open(os.path.join(workdir, name), "w") as f:
            f.write(content)
    env = {"TERM": "xterm-256color", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8", "ZN410_COM1": "sim"}
    t = Terminal(workdir, env)
    t.wait_for("CONFIGURATION MENU")
    t.key(F10)  # to the sign-on screen
    main_menu = t.key(b" ")
    print("main menu from scratch: %d bytes" % len(main_menu))
    undefined = t.key(b"\x1b[18~")  # F7: a status message
    print("undefined key (status message): %d bytes" % len(undefined))
    ok = b"MAIN MENU" in main_menu and len(undefined) < 200
    # A lone Esc is told from the start of a sequence by a short delay only.
    started = time.time()
    os.write(t.fd, b"\x1b")
    select.select([t.fd], [], [], 2.0)
    latency_ms = (time.time() - started) * 1000
    t.drain()
    print("lone Esc answered after %.0f ms" % latency_ms)
    ok = ok and latency_ms < 150
    t.key(b"\x1b[21~")  # F10: CONTINUE, back to the menu
    # One typed character in a field: the archive path of CONFIGURE COMPUTER.
    t.key(F9)
    screen = t.key(F3)
    if b"CONFIGURE COMPUTER" in screen:
        typed = t.key(b"Q")
        print("one typed character in a field: %d bytes" % len(typed))
        ok = ok and len(typed) < 100
    else:
        print("one typed character in a field: CONFIGURE COMPUTER is not built yet")
    os.kill(t.pid, 15)
    os.waitpid(t.pid, 0)
    ok = line_characters_without_utf8(workdir) and ok
    return 0 if ok else 1


def line_characters_without_utf8(workdir):
    """Without a UTF-8 locale the frame is drawn with the terminal's line-drawing set."""
    env = {"TERM": "xterm-256color", "LANG": "C", "LC_ALL": "C", "ZN410_COM1": "sim"}
    t = Terminal(workdir, env)
    screen = t.wait_for("CONFIGURATION MENU")
    os.kill(t.pid, 15)
    os.waitpid(t.pid, 0)
    uses_acs = b"\x1b(0" in screen and "\u2550".encode() not in screen
    print("C locale: frame drawn with the line-drawing set: %s" % uses_acs)
    return uses_acs


if __name__ == "__main__":
    sys.exit(main())
