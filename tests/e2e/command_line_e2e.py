"""zn410-codeplug read, program and clone against zn410-radiosim on pseudo-terminals, beside the
same transfers from the screens, and an archive rebuilt from the command line opened by the
full-screen program.

Five radios are served at once, each used for one job, so that the four command-line transfers
and the screens' read and program run side by side:
  read:    radio A; `read` gives its image byte for byte.
  program: radio A; `program` of a changed image of A leaves the radio holding exactly it.
  refused: radio B (another serial number); `program` of A's image is refused with error 30 and
           the radio is unchanged.
  clone:   radio B; `clone` of A's image leaves it with A's codeplug but its own serial number and
           alignment block.
  screens: radio A; the GET / SAVE menu's read (F2) and program (F8 F8).
Each transfer keeps a bus trace; the time of each block loop (the stretch at 7680 bit/s) is
printed for the command line beside the screens', with the protocol's floor. Then the image read
is saved into an archive folder with `archive save`, the index is deleted and `archive rebuild`
makes it again, `archive check` finds the folder clean, and the running program gets the radio
from the rebuilt index through its list of serial numbers.
"""
import os
import re
import subprocess
import sys
import threading

from transfer_e2e import (ALIGNMENT, HEADER_CHECKSUM, SERIAL, SERIAL_A, SERIAL_B, TWO_DIGITS,
                          UNWRITTEN, protocol_floor, radio_a, radio_b, read_radio, to_get_save_menu,
                          wait_for_menu_after, write)
from zn_radios import CODEPLUG_TOOL, MODEL, Radiosim, build_image, checksum, read_file, run_in_workdir
from zn_tmux import Session, check, placeholder_errors_if_unbuilt

TRANSFER_TIMEOUT = 120.0
STAMP = re.compile(r"\s*(\d+\.\d+) (\S+)(?: (\d+) bit/s)?")


def tool(*args):
    done = subprocess.run([CODEPLUG_TOOL] + list(args), stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, text=True, timeout=TRANSFER_TIMEOUT)
    return done.returncode, done.stdout, done.stderr


def start(*args):
    return subprocess.Popen([CODEPLUG_TOOL] + list(args), stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True)


def finish(process):
    out, err = process.communicate(timeout=TRANSFER_TIMEOUT)
    return process.returncode, out, err


def block_loops(trace):
    """The seconds of each block loop in a bus trace: from the line set to 7680 bit/s to the next
    line setting. The program still running flushes its trace at the end of each exchange, so a
    loop whose closing line setting is not written yet ends at the last exchange written."""
    loops = []
    started = None
    last = 0.0
    with open(trace) as f:
        for line in f:
            match = STAMP.match(line)
            if not match:
                continue
            last = float(match.group(1))
            if match.group(2) != "LINE":
                continue
            if int(match.group(3)) == 7680:
                started = last
            elif started is not None:
                loops.append(last - started)
                started = None
    if started is not None:
        loops.append(last - started)
    return loops


def changed_image(workdir):
    """Radio A's codeplug with a two-digit number of its own: what `program` is to leave in A."""
    path, image = build_image(workdir, "changed.img", SERIAL_A)
    image[TWO_DIGITS:TWO_DIGITS + 2] = b"42"
    image[HEADER_CHECKSUM] = checksum(image[0:HEADER_CHECKSUM])
    write(path, image)
    return path, image


def expected_clone(a_image, b_image):
    expected = bytearray(a_image)
    expected[UNWRITTEN] = 0x00
    expected[SERIAL] = b_image[SERIAL]
    expected[ALIGNMENT] = b_image[ALIGNMENT]
    expected[HEADER_CHECKSUM] = checksum(expected[0:HEADER_CHECKSUM])
    return expected


def screens_read_and_program(s, outcome):
    """In a thread: the screens' read and program of the radio on COM1."""
    try:
        to_get_save_menu(s)
        read_radio(s)
        s.send("F8")
        s.wait_for("Press F8 AGAIN To Program Radio")
        s._tmux("send-keys", "-t", "main", "F8")
        wait_for_menu_after(s, "Programming Codeplug Block", TRANSFER_TIMEOUT)
    except BaseException as e:  # reported by the main thread
        outcome.append(e)


def command_line_transfers(workdir, a_path, b_path, changed_path):
    """The four command-line transfers at once, each on its own radio; their results by name."""
    jobs = {
        "read": (a_path, ["read", "-o", os.path.join(workdir, "read.img")]),
        "program": (a_path, ["program", changed_path]),
        "refused": (b_path, ["program", changed_path]),
        "clone": (b_path, ["clone", a_path]),
    }
    radios = {}
    running = {}
    try:
        for name, (image, args) in jobs.items():
            radios[name] = Radiosim(workdir, name, image)
            trace = os.path.join(workdir, name + ".trace")
            running[name] = start(args[0], "--port", radios[name].link, "--trace", trace,
                                  *args[1:])
        results = {name: finish(process) for name, process in running.items()}
        dumps = {name: radio.stop() for name, radio in radios.items()}
    finally:
        for process in running.values():
            if process.poll() is None:
                process.kill()
        for radio in radios.values():
            radio.kill()
    return results, dumps


def check_transfers(results, dumps, a_image, b_image, changed):
    status, out, err = results["read"]
    check(status == 0, "read: exit 0; %s" % err)
    check(out.startswith("Read %s serial %s into " % (MODEL, SERIAL_A)), "read: %r" % out)
    check(err.count("reading: ") == 10, "read: one progress line per tenth: %r" % err)

    status, out, err = results["program"]
    check(status == 0, "program: exit 0; %s" % err)
    differences = [hex(i) for i in range(2560) if dumps["program"][i] != changed[i]]
    check(not differences, "program: the radio holds the changed image; differs at %s"
          % differences[:10])

    status, out, err = results["refused"]
    check(status == 1, "program into another radio: exit 1")
    check("Error Number  30 Has Occurred: Serial Number Does Not Match Radio" in err,
          "program into another radio: refused with error 30: %r" % err)
    check(dumps["refused"] == b_image, "program into another radio: the radio is unchanged")

    status, out, err = results["clone"]
    check(status == 0, "clone: exit 0; %s" % err)
    check(bytes(dumps["clone"][SERIAL]) == SERIAL_B.encode(), "clone: the serial number is kept")
    check(dumps["clone"][ALIGNMENT] == b_image[ALIGNMENT], "clone: the alignment block is kept")
    expected = expected_clone(a_image, b_image)
    differences = [hex(i) for i in range(2560) if dumps["clone"][i] != expected[i]]
    check(not differences, "clone: the fleet codeplug with the radio's own identity; differs at %s"
          % differences[:10])
    print("command line: read byte for byte; program of a changed image; program into another "
          "radio refused, radio unchanged; clone kept the serial number and alignment")


def print_figures(workdir):
    """The block loops' times from the traces, the command line's beside the screens'."""
    read_cli = block_loops(os.path.join(workdir, "read.trace"))
    program_cli = block_loops(os.path.join(workdir, "program.trace"))
    screens = block_loops(os.path.join(workdir, "screens.trace"))
    check(len(read_cli) == 1 and len(program_cli) == 1 and len(screens) >= 2,
          "each trace holds its block loops: %r %r %r" % (read_cli, program_cli, screens))
    _, read_floor, _ = protocol_floor()
    for what, cli, screen in (("read", read_cli[0], screens[0]),
                              ("program", program_cli[0], screens[-1])):
        print("%s block loop: command line %.2f s, screens %.2f s (command line / screens %.3f); "
              "read floor %.2f s" % (what, cli, screen, cli / screen, read_floor))


def archive_from_the_command_line(workdir, b_path):
    archive = os.path.join(workdir, "ARCHIVE")
    read_img = os.path.join(workdir, "read.img")
    for args in (["index", archive], ["archive", "save", archive, read_img, "--customer", "FLEET 1"],
                 ["archive", "save", archive, b_path]):
        status, out, err = tool(*args)
        check(status == 0, "%s: %s%s" % (" ".join(args), out, err))
    os.remove(os.path.join(archive, "ZN410M.DBF"))
    status, out, err = tool("archive", "check", archive)
    check(status == 1 and "ZN410M.DBF: missing" in out, "check names the missing index: %r" % out)
    status, out, err = tool("archive", "rebuild", archive)
    check(status == 0 and "2 records" in out, "rebuild: %r %r" % (out, err))
    status, out, err = tool("archive", "check", archive)
    check(status == 0 and out == "" and err.endswith("2 records, 2 data files, no findings\n"),
          "the rebuilt folder is clean: %r %r" % (out, err))
    status, out, err = tool("archive", "list", archive, "--csv")
    rows = out.splitlines()
    check(rows[1].startswith(SERIAL_A + ",") and rows[1].endswith(",A776ABCD.123"),
          "the rebuilt index names radio A's file: %r" % out)


def get_from_rebuilt_index(s):
    s.send("F3")
    screen = s.wait_for("RADIO SERIAL NUMBERS")
    check(SERIAL_A in screen and SERIAL_B in screen, "the program lists the rebuilt index", s)
    s.send("F8")
    s.wait_for("GET / SAVE MENU", timeout=30)
    check("Error Number" not in s.text(), "the data file of the rebuilt index was decoded", s)
    check("Model: " + MODEL in s.text(), "the header shows the radio got back", s)
    print("the full-screen program got radio A from the rebuilt index")


def run(workdir):
    a_path, a_image = radio_a(workdir)
    b_path, b_image = radio_b(workdir)
    changed_path, changed = changed_image(workdir)
    screens_radio = Radiosim(workdir, "com1", a_path)
    try:
        with Session(env={"ZN410_COM1": screens_radio.link,
                          "ZN410_TRACE": os.path.join(workdir, "screens.trace")},
                     workdir=workdir, files=placeholder_errors_if_unbuilt()) as s:
            outcome = []
            screens = threading.Thread(target=screens_read_and_program, args=(s, outcome))
            screens.start()
            try:
                results, dumps = command_line_transfers(workdir, a_path, b_path, changed_path)
            finally:
                screens.join(timeout=3 * TRANSFER_TIMEOUT)
            if outcome:
                raise outcome[0]
            check_transfers(results, dumps, a_image, b_image, changed)
            print_figures(workdir)
            archive_from_the_command_line(workdir, b_path)
            get_from_rebuilt_index(s)
    finally:
        screens_radio.kill()


def main():
    return run_in_workdir("zn410-e2e-command-line-", run)


if __name__ == "__main__":
    sys.exit(main())
