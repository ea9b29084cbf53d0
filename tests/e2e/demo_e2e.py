"""The demo's first job, as a new user does it after the README's first command: tools/demo.sh
on a build folder that has no demo folder yet (nothing made by the test), SETUP's F8, the sample
radio read, and the first save to the archive with a customer name. The data file and the index
are there afterwards, in the folders the demo prepared.

`bench`: tools/demo.sh --bench runs the demo on zn410-radiosim: the transmitter keyed on the TX
POWER screen shows in the bench file the README names, and leaving the program ends the radio."""
import os
import shutil
import sys
import tempfile
import time

from service_e2e import bench_line, to_alignment_menu, wait_bench
from zn_journeys import press_until_it_moves
from zn_tmux import BUILD_DIR, SOURCE_DIR, Session, check, shquote

DEMO = os.path.join(SOURCE_DIR, "tools", "demo.sh")
CODEPLUG_TOOL = os.path.join("tools", "codeplug", "zn410-codeplug")
RADIOSIM = os.path.join("tools", "radiosim", "zn410-radiosim")
CUSTOMER = "FIRST JOB"
DATA_FILE = "A776ABCD.123"
TIMEOUT = 90.0


def fresh_build_folder():
    """A build folder as a fresh build leaves it, without build/demo: the program and the
    codeplug tool of this build, linked in."""
    folder = tempfile.mkdtemp(prefix="zn410-e2e-demo-")
    os.symlink(os.path.join(BUILD_DIR, "zn410"), os.path.join(folder, "zn410"))
    for tool in (CODEPLUG_TOOL, RADIOSIM):
        os.makedirs(os.path.join(folder, os.path.dirname(tool)))
        os.symlink(os.path.join(BUILD_DIR, tool), os.path.join(folder, tool))
    return folder


def first_job(build):
    with Session(program=DEMO, args=shquote(build)) as s:
        s.wait_for("SERVICE SOFTWARE CONFIGURATION MENU")
        s.send("F3")
        s.wait_for("CONFIGURE COMPUTER")
        s.send("F8")
        s.wait_for("Saved")
        check("Not Exist" not in s.text(), "the demo prepared both folders", s)
        s.send("F10")
        s.wait_for("SERVICE SOFTWARE CONFIGURATION MENU")
        s.send("F10")
        s.wait_for("Press Any Key To Continue")
        s.send("Space")
        s.wait_for("MAIN MENU")
        s.send("F3")
        s.wait_for("GET / SAVE MENU")
        s._tmux("send-keys", "-t", "main", "F2")
        s.wait_for("Reading Codeplug Block", timeout=10)
        s.wait_for("GET / SAVE MENU", timeout=TIMEOUT)
        check("Error Number" not in s.text(), "the sample radio was read", s)
        s.send("F7")
        s.wait_for("Enter OPTIONAL Customer Name or ID;")
        check("PATH Does NOT Exist." not in s.text(), "the archive folder is there", s)
        s.send_literal(CUSTOMER)
        s.send("F8")
        s.wait_for("FILE BACKUP PROCEDURE")
        s.send("F8")
        s.wait_for("GET / SAVE MENU", timeout=TIMEOUT)
        check("NOT- Saved" not in s.text(), "the image was saved", s)


def records(index):
    with open(index, "rb") as f:
        data = f.read()
    count = int.from_bytes(data[4:8], "little")
    check(len(data) == 194 + 62 * count, "the index holds exactly its %d records" % count)
    return [(data[194 + 62 * n + 1:194 + 62 * n + 11].decode(),
             data[194 + 62 * n + 47:194 + 62 * (n + 1)].decode().rstrip()) for n in range(count)]


def radiosims_of(build):
    """The zn410-radiosim processes running in the demo folder of `build`."""
    demo = os.path.realpath(os.path.join(build, "demo"))
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                program = f.read().split(b"\0")[0]
            cwd = os.path.realpath(os.readlink("/proc/%s/cwd" % pid))
        except OSError:
            continue
        if program.endswith(b"zn410-radiosim") and cwd == demo:
            found.append(pid)
    return found


def bench_demo(build):
    bench = os.path.join(build, "demo", "BENCH.TXT")
    with Session(program=DEMO, args="--bench " + shquote(build)) as s:
        s.wait_for("SERVICE SOFTWARE CONFIGURATION MENU", timeout=TIMEOUT)
        check(radiosims_of(build), "the demo runs zn410-radiosim", s)
        check(bench_line(bench).startswith("No reading yet"), "the bench file is there at once", s)
        to_alignment_menu(s)
        s.send("F7")
        s.wait_for("TRANSMITTER OFF", timeout=20)
        s.send("F6")
        s.wait_for("TRANSMITTER ON", timeout=10)
        keyed = wait_bench(bench, lambda l: l.startswith("TX ON"), "the transmitter on")
        # A key typed while the keyed screen's writes are on the bus is dropped: press again.
        press_until_it_moves(s, "F10", lambda screen: "ALIGNMENT MENU" in screen.text())
        s.wait_for("ALIGNMENT MENU", timeout=20)
        wait_bench(bench, lambda l: l.startswith("TX OFF"), "the transmitter off")
        s.send("Escape")
        s.wait_for("MAIN MENU", timeout=20)
        s.send("F10")
        s.wait_for("F2                    F10")
        s.send("F2")  # QUIT
        s.wait_for("ZN410-EXITED 0", timeout=20)
        deadline = time.time() + 10
        while radiosims_of(build) and time.time() < deadline:
            time.sleep(0.05)
        check(not radiosims_of(build), "leaving the program ends the radio", s)
    with open(os.path.join(build, "demo", "TRANSMITTER.TXT")) as f:
        log = f.read()
    check("keyed by PTT" in log and "de-keyed" in log, "the transmitter log: %r" % log)
    print("bench while keyed: %s" % keyed)


def main():
    build = fresh_build_folder()
    if len(sys.argv) > 1 and sys.argv[1] == "bench":
        try:
            bench_demo(build)
        finally:
            shutil.rmtree(build, ignore_errors=True)
        print("PASS")
        return 0
    try:
        check(not os.path.exists(os.path.join(build, "demo")), "no demo folder before the run")
        first_job(build)
        demo = os.path.join(build, "demo")
        for folder in ("ARCHIVE", "BACKUP"):
            data_file = os.path.join(demo, folder, DATA_FILE)
            check(os.path.getsize(data_file) == 2560, "%s holds the image" % data_file)
            index = os.path.join(demo, folder, "ZN410M.DBF")
            check(records(index) == [("776ABCD123", CUSTOMER)], "%s lists the radio" % index)
    finally:
        shutil.rmtree(build, ignore_errors=True)
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
