"""Measures what the program writes to the terminal against what changes on the screen: the main
menu drawn from scratch, a status message, moving between menus, one typed character in a field,
and a whole read of a radio's codeplug (the progress screen).

Runs zn410 on a pseudo-terminal of 80x25 and feeds everything it writes to a small model of the
terminal, so each step is measured twice: the bytes written, and the bytes of the cells that
changed (each changed cell counted as its character's UTF-8 bytes). A step ends when the program
has taken its key and waits for the next one, so each step's bytes are its own however busy the
machine is. Prints the figures; exits non-zero when a step costs more than its bound.

Also prints, and does not judge, three figures of time and memory for tools/benchmark.sh: the
start-up to the first screen, how long a lone Esc takes to be answered, and the program's peak
memory (VmHWM) after the whole read.
"""
import copy
import fcntl
import os
import pty
import re
import select
import struct
import sys
import tempfile
import termios
import time

from zn_radios import build_image, tools_missing
from zn_tmux import (KEY_PATIENCE, ZN410, characters_read, placeholder_errors_if_unbuilt,
                     read_proc, waits_for_key)

COLUMNS, ROWS = 80, 25
# A program other than the build's, to measure an older build the same way.
PROGRAM = os.environ.get("ZN_PROGRAM", ZN410)

CSI = re.compile(rb"\x1b\[([?>]?)([0-9;]*)([ -/]*)([@-~])")


class ScreenModel:
    """Enough of an ANSI terminal (xterm's sequences) to know which cells a stream changes: each
    cell is its character and the attributes it was written with."""

    def __init__(self):
        self.cells = [[(" ", "")] * COLUMNS for _ in range(ROWS)]
        self.row = self.column = 0
        self.sgr = ""
        self.last = " "
        self.pending = b""

    def feed(self, data):
        """Applies bytes; returns the bytes of the cells whose look changed."""
        before = [list(r) for r in self.cells]
        data, self.pending = self.pending + data, b""
        i = 0
        while i < len(data):
            b = data[i]
            if b == 0x1B:
                m = CSI.match(data, i)
                if m:
                    self.csi(m.group(1), m.group(2), m.group(4))
                    i = m.end()
                elif i + 1 >= len(data) or (data[i + 1] in b"()" and i + 2 >= len(data)):
                    self.pending = data[i:]
                    break
                elif data[i + 1] in b"()":
                    i += 3
                elif data[i + 1:i + 2] == b"]":  # operating system command, to BEL or ST
                    end = data.find(b"\x07", i)
                    i = len(data) if end < 0 else end + 1
                else:
                    i += 2
                continue
            if b < 0x20:
                if b == 0x0D:
                    self.column = 0
                elif b == 0x0A:
                    self.row = min(self.row + 1, ROWS - 1)
                elif b == 0x08:
                    self.column = max(self.column - 1, 0)
                i += 1
                continue
            n = 1 if b < 0x80 else 2 if b < 0xE0 else 3 if b < 0xF0 else 4
            if i + n > len(data):
                self.pending = data[i:]
                break
            self.put(data[i:i + n].decode("utf-8", "replace"))
            i += n
        changed = 0
        for r in range(ROWS):
            for c in range(COLUMNS):
                if self.cells[r][c] != before[r][c]:
                    changed += len(self.cells[r][c][0].encode("utf-8"))
        return changed

    def put(self, ch):
        if self.column >= COLUMNS:
            self.column = 0
            self.row = min(self.row + 1, ROWS - 1)
        self.cells[self.row][self.column] = (ch, self.blank_look() if ch == " " else self.sgr)
        self.column += 1
        self.last = ch

    def blank_look(self):
        """A blank shows its background (and reverse) only."""
        return ";".join(p for p in self.sgr.split(";") if p.startswith(("4=", "a7=")))

    def erase(self, row, start, end):
        background = ";".join(p for p in self.sgr.split(";") if p.startswith("4="))
        for c in range(start, min(end, COLUMNS)):
            self.cells[row][c] = (" ", background)

    def csi(self, private, params, final):
        p = [int(x) if x else 0 for x in params.decode().split(";")] if params else []
        n = p[0] if p and p[0] > 0 else 1
        f = final.decode()
        if private:
            return
        if f in "Hf":
            self.row = min(n - 1, ROWS - 1)
            self.column = min((p[1] if len(p) > 1 and p[1] else 1) - 1, COLUMNS - 1)
        elif f == "G":
            self.column = min(n - 1, COLUMNS - 1)
        elif f == "d":
            self.row = min(n - 1, ROWS - 1)
        elif f == "C":
            self.column = min(self.column + n, COLUMNS - 1)
        elif f == "D":
            self.column = max(self.column - n, 0)
        elif f == "A":
            self.row = max(self.row - n, 0)
        elif f == "B":
            self.row = min(self.row + n, ROWS - 1)
        elif f == "X":
            self.erase(self.row, self.column, self.column + n)
        elif f == "K":
            mode = p[0] if p else 0
            self.erase(self.row, 0 if mode else self.column,
                       self.column + 1 if mode == 1 else COLUMNS)
        elif f == "J":
            start = self.row + 1 if not p or p[0] == 0 else 0
            if not p or p[0] == 0:
                self.erase(self.row, self.column, COLUMNS)
            for r in range(start, ROWS):
                self.erase(r, 0, COLUMNS)
        elif f == "b":
            for _ in range(n):
                self.put(self.last)
        elif f == "m":
            self.apply_sgr(p or [0])

    def apply_sgr(self, p):
        state = dict(x.split("=") for x in self.sgr.split(";") if x) if self.sgr else {}
        for v in p:
            if v == 0:
                state = {}
            elif v in (1, 7):
                state["a%d" % v] = "1"
            elif 30 <= v <= 37 or 90 <= v <= 97:
                state["f"] = str(v)
            elif v == 39:
                state.pop("f", None)
            elif 40 <= v <= 47:
                state["4"] = str(v)
            elif v == 49:
                state.pop("4", None)
        self.sgr = ";".join("%s=%s" % kv for kv in sorted(state.items()))


class Terminal:
    def __init__(self, workdir, env):
        started = time.monotonic()
        pid, fd = pty.fork()
        if pid == 0:
            os.chdir(workdir)
            os.environ.update(env)
            os.execv(PROGRAM, [PROGRAM])
        self.pid, self.fd = pid, fd
        fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        self.model = ScreenModel()
        self.changed = 0
        self.chunks = []  # as read during the last step
        self.first_screen = self.until_ready()
        self.startup_ms = (time.monotonic() - started) * 1000

    def read_available(self, wait):
        """What the program has written, waiting up to `wait` seconds for the first of it."""
        got = b""
        while True:
            ready, _, _ = select.select([self.fd], [], [], wait if not got else 0)
            if not ready:
                return got
            try:
                chunk = os.read(self.fd, 65536)
            except OSError:
                return got
            if not chunk:
                return got
            got += chunk
            self.chunks.append(chunk)
            self.changed += self.model.feed(chunk)

    def until_ready(self, read_before=None, timeout=KEY_PATIENCE):
        """The bytes written until the program waits for a key again, having read more than
        `read_before` bytes (its key) first when that is given."""
        got = b""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            got += self.read_available(0.002)
            taken = read_before is None or (characters_read(self.pid) or 0) > read_before
            if taken and waits_for_key(self.pid):
                # It wrote all of its screen before it began to wait.
                return got + self.read_available(0)
        raise AssertionError("the program never waited for a key again")

    def key(self, sequence):
        self.chunks = []
        before = characters_read(self.pid)
        os.write(self.fd, sequence)
        return self.until_ready(before)

    def step(self, sequence):
        """A key, and what it cost: (bytes written, bytes of the cells changed, the bytes)."""
        self.changed = 0
        got = self.key(sequence)
        return len(got), self.changed, got

    def peak_memory_kb(self):
        for line in read_proc(self.pid, "status").splitlines():
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
        return None

    def stop(self):
        os.kill(self.pid, 15)
        os.waitpid(self.pid, 0)


F2, F3, F9, F10 = b"\x1bOQ", b"\x1bOR", b"\x1b[20~", b"\x1b[21~"


class Report:
    def __init__(self):
        self.ok = True

    def figure(self, what, written, changed, bound=None):
        ratio = written / changed if changed else float("inf")
        line = "%-38s %6d bytes for %5d bytes of changed cells (%.1f x)" % (
            what + ":", written, changed, ratio)
        if bound is not None:
            passed = written <= bound
            line += "  bound %d: %s" % (bound, "ok" if passed else "EXCEEDED")
            self.ok = self.ok and passed
        print(line)

    def check(self, what, passed):
        print("%s: %s" % (what, "ok" if passed else "FAILED"))
        self.ok = self.ok and passed


def working_folder():
    workdir = tempfile.mkdtemp(prefix="zn410-bytes-")
    for name, content in placeholder_errors_if_unbuilt().items():
        with open(os.path.join(workdir, name), "w") as f:
            f.write(content)
    return workdir


def main():
    report = Report()
    workdir = working_folder()
    radio = "sim"
    if tools_missing() is None:
        radio = "sim:" + build_image(workdir, "radio.img", "776ABCD123")[0]
    env = {"TERM": "xterm-256color", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8", "ZN410_COM1": radio}
    t = Terminal(workdir, env)
    report.check("configuration menu first", b"CONFIGURATION MENU" in t.first_screen)
    print("start-up to the first screen: %.0f ms" % t.startup_ms)
    t.key(F10)  # to the sign-on screen
    written, changed, main_menu = t.step(b" ")
    report.figure("main menu from scratch", written, changed, bound=changed + 700)
    report.check("main menu shown", b"MAIN MENU" in main_menu)
    written, changed, _ = t.step(b"\x1b[18~")  # F7: a status message
    report.figure("undefined key (status message)", written, changed, bound=changed + 32)
    lone_escape(t, report)
    t.key(F10)  # CONTINUE, back to the menu
    written, changed, _ = t.step(F3)
    report.figure("main menu to GET / SAVE MENU", written, changed, bound=changed + 300)
    if radio != "sim":
        read_progress(t, report)
    written, changed, _ = t.step(F10)
    report.figure("GET / SAVE MENU back to main menu", written, changed, bound=changed + 300)
    typed_character(t, report)
    t.stop()
    report.check("C locale: frame drawn with the line-drawing set",
                 line_characters_without_utf8(workdir))
    return 0 if report.ok else 1


def lone_escape(t, report):
    """A lone Esc is told from the start of a key sequence by a short delay, and is answered
    without another key: on the main menu it asks whether to leave."""
    before = characters_read(t.pid)
    started = time.monotonic()
    os.write(t.fd, b"\x1b")
    first = t.read_available(KEY_PATIENCE)
    latency_ms = (time.monotonic() - started) * 1000
    answer = first + t.until_ready(before)
    print("lone Esc answered after %.0f ms" % latency_ms)
    report.check("lone Esc answered without another key", b"CONTINUE" in answer)


def read_progress(t, report):
    """F2 reads the radio: the progress screen counts 320 blocks and fills its bar."""
    blocks = 320
    model = copy.deepcopy(t.model)
    written, changed, stream = t.step(F2)
    report.check("read ran to the end", b" 320" in stream)
    print("peak memory after a whole read (VmHWM): %d kB" % t.peak_memory_kb())
    report.figure("whole read (screen, progress, menu)", written, changed,
                  bound=2 * changed + 500)
    # "Accessing Serial Bus." is shown and cleared within each exchange: it need not be sent.
    accessing = stream.count(b"Accessing Serial Bus.")
    print("%-38s %6d times" % ("status shown within an exchange, sent:", accessing))
    report.check("the status of each exchange is not sent each time", accessing <= 1)
    # From the bar's first shaded cell to its last, the count and the bar are all that change.
    shade = "\u2592".encode()
    start = stream.find(shade)
    end = stream.rfind(shade)
    if start < 0:
        return
    end += len(shade)
    # Replayed as it was read, so each update's changes are counted.
    counted = offset = 0
    for chunk in t.chunks:
        lo, hi = max(start, offset), min(end, offset + len(chunk))
        if offset < start:
            model.feed(chunk[:max(0, start - offset)])
        if lo < hi:
            counted += model.feed(chunk[lo - offset:hi - offset])
        offset += len(chunk)
    report.figure("progress while counting blocks", end - start, counted,
                  bound=counted + 5 * blocks)
    print("%-38s %6.1f bytes" % ("  a block on average:", (end - start) / blocks))


def typed_character(t, report):
    """One typed character in a field: the archive path of CONFIGURE COMPUTER."""
    t.key(F9)
    screen = t.key(F3)
    if b"CONFIGURE COMPUTER" not in screen:
        print("one typed character in a field: CONFIGURE COMPUTER is not built yet")
        return
    worst = (0, 0)
    for ch in b"QRS":
        written, changed, _ = t.step(bytes([ch]))
        worst = max(worst, (written, changed))
    report.figure("one typed character in a field (worst)", *worst, bound=16)


def line_characters_without_utf8(workdir):
    """Without a UTF-8 locale the frame is drawn with the terminal's line-drawing set."""
    env = {"TERM": "xterm-256color", "LANG": "C", "LC_ALL": "C", "ZN410_COM1": "sim"}
    t = Terminal(workdir, env)
    screen = t.first_screen
    t.stop()
    return b"\x1b(0" in screen and "\u2550".encode() not in screen


if __name__ == "__main__":
    sys.exit(main())
