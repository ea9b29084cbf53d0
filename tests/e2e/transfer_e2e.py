"""Reading, programming and cloning radios from the GET / SAVE menu, over the real serial code and
zn410-radiosim on pseudo-terminals with real line timing.

  program: read radio A, program it back with F8 F8; A's image is then exactly what the codec
           encodes for the codeplug in memory. Also measures the read against the bus's floor.
  clone:   read radio A, switch the LCB to COM2 (radio B, another serial number and alignment) in
           the PC configuration, clone with F5 F5; B keeps its serial number and alignment and
           takes everything else from A.
  replug:  read radio A, pull its line out and plug it in again, read again with F2 alone; pulled
           out once more, F2 fails at once and the status lines name the device that went.
"""
import os
import sys
import time

from zn_radios import MODEL, Radiosim, build_image, checksum, run_in_workdir
from zn_tmux import Session, check, placeholder_errors_if_unbuilt
SERIAL_A = "776ABCD123"
SERIAL_B = "776WXYZ987"

SERIAL = slice(0x013, 0x01D)
TWO_DIGITS = 0x01D
HEADER_CHECKSUM = 0x02E
ALIGNMENT = slice(0x03B, 0x08D)
UNWRITTEN = 0x190  # inside the zero run 0x18B-0x1FC that every encode writes as 0x00

READ_TIMEOUT = 60.0


def write(path, image):
    with open(path, "wb") as f:
        f.write(bytes(image))


def radio_a(workdir):
    """Radio A: a two-digit number of its own, and one byte the encoder does not keep, so that
    programming visibly replaces what the radio held."""
    path, image = build_image(workdir, "radio_a.img", SERIAL_A)
    image[TWO_DIGITS:TWO_DIGITS + 2] = b"07"
    image[HEADER_CHECKSUM] = checksum(image[0:HEADER_CHECKSUM])
    image[UNWRITTEN] = 0x55
    write(path, image)
    return path, image


def radio_b(workdir):
    """Radio B: its own serial number, two-digit number and transmitter alignment."""
    path, image = build_image(workdir, "radio_b.img", SERIAL_B)
    image[TWO_DIGITS:TWO_DIGITS + 2] = b"12"
    image[HEADER_CHECKSUM] = checksum(image[0:HEADER_CHECKSUM])
    for i in range(0x03C, 0x050):
        image[i] = (image[i] + 0x11 * (i - 0x03B)) & 0xFF
    image[0x07F] = checksum(image[0x03B:0x07F])
    write(path, image)
    return path, image


def to_get_save_menu(s):
    s.to_main_menu()
    s.send("F3")
    s.wait_for("GET / SAVE MENU")


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def read_radio(s):
    """F2 and the wait for the menu to come back; returns elapsed and CPU seconds of the read."""
    pid = s.program_pid()
    cpu_before = cpu_seconds(pid)
    started = time.monotonic()
    s._tmux("send-keys", "-t", "main", "F2")
    s.wait_for("READ RADIO CODEPLUG")
    s.wait_for("Reading Codeplug Block", timeout=5)
    s.wait_for("GET / SAVE MENU", timeout=READ_TIMEOUT)
    elapsed = time.monotonic() - started
    cpu = cpu_seconds(pid) - cpu_before
    check("Error Number" not in s.text(), "the read went through", s)
    check("Model: " + MODEL in s.text(), "the header shows the model read", s)
    return elapsed, cpu


def protocol_floor():
    """The read's least possible time on this bus: each exchange waits out the quiet time, then its
    request and reply characters (ten bit times each) follow one another, with the simulated
    radio's 3 ms turnaround between them."""
    normal, fast = 10 / 952, 10 / 7680
    turnaround = 0.003

    def exchange(idle_ms, request_chars, reply_chars, char_time):
        return idle_ms / 1000 + (request_chars + reply_chars) * char_time + turnaround

    model_query = exchange(25, 13, 13, normal) + exchange(25, 13, 17, normal)
    connection = exchange(25, 13, 13, normal) + exchange(32, 17, 13, normal)
    blocks = 320 * exchange(25, 13, 31, fast)
    close = exchange(25, 13, 13, fast)
    return model_query, blocks, connection + close


def wait_for_menu_after(s, text, timeout):
    s.wait_for(text, timeout=10)
    s.wait_for("GET / SAVE MENU", timeout=timeout)
    check("Error Number" not in s.text(), "no error after " + text, s)


def session_on_com1(workdir, radio):
    """The program with COM1 on `radio` and no COM2."""
    return Session(env={"ZN410_COM1": radio.link, "ZN410_COM2": "/nonexistent"},
                   workdir=workdir, files=placeholder_errors_if_unbuilt())


def program_back(workdir):
    a_path, a_image = radio_a(workdir)
    a = Radiosim(workdir, "com1", a_path)
    try:
        with session_on_com1(workdir, a) as s:
            to_get_save_menu(s)
            elapsed, cpu = read_radio(s)
            s.send("F8")
            s.wait_for("Press F8 AGAIN To Program Radio")
            s._tmux("send-keys", "-t", "main", "F8")
            wait_for_menu_after(s, "Programming Codeplug Block", READ_TIMEOUT)
        dumped = a.stop()
    finally:
        a.kill()

    expected = bytearray(a_image)
    expected[UNWRITTEN] = 0x00
    check(len(dumped) == 2560, "radio A dumped 2,560 bytes")
    check(dumped != a_image, "programming replaced what radio A held")
    differences = [hex(i) for i in range(2560) if dumped[i] != expected[i]]
    check(not differences, "radio A holds the encoded codeplug; differs at %s" % differences[:10])

    model_query, blocks, connection = protocol_floor()
    floor = model_query + blocks
    print("read over the pseudo-terminal: %.2f s elapsed, %.2f s CPU" % (elapsed, cpu))
    print("protocol floor: %.2f s (model query %.2f s + 320 blocks %.2f s), "
          "%.2f s with the connection's open and close" % (floor, model_query, blocks,
                                                           floor + connection))
    print("elapsed / floor: %.3f" % (elapsed / floor))


def clone(workdir):
    a_path, a_image = radio_a(workdir)
    b_path, b_image = radio_b(workdir)
    a = Radiosim(workdir, "com1", a_path)
    b = Radiosim(workdir, "com2", b_path)
    try:
        with Session(env={"ZN410_COM1": a.link, "ZN410_COM2": b.link}, workdir=workdir,
                     files=placeholder_errors_if_unbuilt()) as s:
            to_get_save_menu(s)
            read_radio(s)
            # The LCB moves to radio B: COM 2 in the PC configuration.
            s.send("F10")
            s.wait_for("MAIN MENU")
            s.send("F9")
            s.wait_for("SERVICE SOFTWARE CONFIGURATION MENU")
            s.send("F3")
            s.wait_for("CONFIGURE COMPUTER")
            s.send("Tab", "Tab")
            s.send("Down")
            s.wait_for("COM 2")
            s.send("F10")
            s.wait_for("SERVICE SOFTWARE CONFIGURATION MENU")
            s.send("F10")
            s.wait_for("MAIN MENU")
            s.send("F3")
            s.wait_for("GET / SAVE MENU")
            s.send("F5")
            s.wait_for("Press F5 AGAIN To Clone a Radio")
            s._tmux("send-keys", "-t", "main", "F5")
            wait_for_menu_after(s, "CLONE RADIO", READ_TIMEOUT)
        a_dumped = a.stop()
        b_dumped = b.stop()
    finally:
        a.kill()
        b.kill()

    check(a_dumped == a_image, "radio A is untouched by the clone")
    expected = bytearray(a_image)
    expected[UNWRITTEN] = 0x00
    expected[SERIAL] = b_image[SERIAL]
    expected[ALIGNMENT] = b_image[ALIGNMENT]
    expected[HEADER_CHECKSUM] = checksum(expected[0:HEADER_CHECKSUM])
    check(bytes(b_dumped[SERIAL]) == SERIAL_B.encode(), "radio B keeps its serial number")
    check(b_dumped[ALIGNMENT] == b_image[ALIGNMENT], "radio B keeps its alignment bytes")
    check(b_dumped[ALIGNMENT] != a_image[ALIGNMENT], "the two radios' alignments differ")
    check(bytes(b_dumped[TWO_DIGITS:TWO_DIGITS + 2]) == b"07", "radio B took A's codeplug")
    differences = [hex(i) for i in range(2560) if b_dumped[i] != expected[i]]
    check(not differences, "radio B holds A's codeplug with its own identity; differs at %s"
          % differences[:10])
    print("clone: radio B holds radio A's codeplug with its own serial number and alignment")


def replug(workdir):
    a_path, _ = radio_a(workdir)
    a = Radiosim(workdir, "com1", a_path)
    try:
        with session_on_com1(workdir, a) as s:
            to_get_save_menu(s)
            read_radio(s)
            a.unplug()
            a.plug_in()
            read_radio(s)
            print("replug: the second read, with F2 alone, went through on the new device")

            a.unplug()
            s._tmux("send-keys", "-t", "main", "F2")
            s.wait_for("Error Number   5 Has Occurred:", timeout=READ_TIMEOUT)
            s.send("F2")
            s.wait_for("gone; plug it in")
            # The status lines are rows 4 and 5, right of column 41.
            check("Serial Bus Error:" in s.row(4)[40:], "the read failed as a bus error", s)
            check(s.row(5)[40:].rstrip(" \u2551").endswith(": gone; plug it in"),
                  "the status lines name the device that went", s)
            print("replug: pulled out, the read fails and leaves: " + s.row(5)[40:].strip(" \u2551"))
    finally:
        a.kill()


def main(mode):
    modes = {"program": program_back, "clone": clone, "replug": replug}
    return run_in_workdir("zn410-e2e-transfer-", modes[mode])


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "program"))
