"""The PRINT MENU end to end, over the real serial code and zn410-radiosim on a pseudo-terminal.

`reports`: read a radio, print its channel information and the alignment summary read from the
radio with ZN410_PRINTER set to a file; each report below its page header (which carries the date
and time of the run) must be the expected text of tests/e2e/expected/. `archive_list_cups`: the
archive file list printed through `|lp` to the CUPS PDF queue comes out as a PDF (skipped when
there is none). `lp_refusal`: printing through `|lp` to a queue CUPS does not have shows lp's own
reason under the printer error, and the bus trace (ZN410_TRACE) holds lp's whole line.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from zn_journeys import read_radio, to_get_save_menu
from zn_radios import CODEPLUG_TOOL, SKIP, Radiosim, build_image, tools_missing
from zn_tmux import SOURCE_DIR, Session, check, placeholder_errors_if_unbuilt

SERIAL = "776PRNT042"
RULE = " " + "-" * 77 + "\r\n"
EXPECTED = os.path.join(SOURCE_DIR, "tests", "e2e", "expected")


def printed_body(job, title):
    """What follows the page header's title and its rule."""
    at = job.find(" " + title + "\r\n" + RULE)
    check(at >= 0, "the job has the page header of %s" % title)
    return job[at + len(title) + 3 + len(RULE):]


def expected(name, got):
    """The expected text of `name`; with ZN_E2E_REBUILD=1 it is rebuilt from what was printed,
    to be read over before it is committed."""
    path = os.path.join(EXPECTED, name)
    if os.environ.get("ZN_E2E_REBUILD") == "1":
        with open(path, "wb") as f:
            f.write(got.encode("latin-1"))
    with open(path, "rb") as f:
        return f.read().decode("latin-1")


def size_of(path):
    return os.path.getsize(path) if os.path.exists(path) else 0


def print_report(s, key, printer, timeout=60.0):
    """The job `key` sends to the printer file; it is written whole when the report ends."""
    before = size_of(printer)
    s.send(key)
    deadline = time.time() + timeout
    while size_of(printer) == before and time.time() < deadline:
        time.sleep(0.1)
    s.wait_for_any("Print Complete.", "Printer ERROR or PAPER OUT. ABORTED.")
    check("Print Complete." in s.text(), "the report printed", s)
    with open(printer, "rb") as f:
        return f.read()[before:].decode("latin-1")


def reports():
    workdir = tempfile.mkdtemp(prefix="zn410-e2e-print-")
    try:
        image, _ = build_image(workdir, "radio.img", SERIAL)
        radio = Radiosim(workdir, "com1", image)
        printer = os.path.join(workdir, "PRINTER.TXT")
        try:
            with Session(env={"ZN410_COM1": radio.link, "ZN410_PRINTER": printer},
                         workdir=workdir, files=placeholder_errors_if_unbuilt()) as s:
                to_get_save_menu(s)
                read_radio(s)
                s.send("F10")
                s.wait_for("MAIN MENU")
                s.send("F5")
                s.wait_for("PRINT MENU")
                channels = print_report(s, "F2", printer)
                alignment = print_report(s, "F7", printer)
                s.send("F10")
                s.wait_for("MAIN MENU")
        finally:
            radio.kill()
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
    body = printed_body(channels, "CHANNEL INFORMATION")
    check(body == expected("channel_information.txt", body),
          "the channel information is the expected text:\n" + channels)
    check("Serial:   " + SERIAL in channels, "the header names the radio")
    body = printed_body(alignment, "ALIGNMENT SUMMARY")
    check(body == expected("alignment_summary.txt", body),
          "the alignment summary is the expected text:\n" + alignment)
    check("Software: O" in alignment, "the summary's header marks the radio as read")
    print("channel information and alignment summary as expected")
    return 0


def pdf_queue_or_skip():
    if not shutil.which("lp") or not shutil.which("lpstat"):
        print("SKIP: lp is not installed (cups-client)")
        sys.exit(SKIP)
    probe = subprocess.run(["lpstat", "-p", "PDF"], stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT, text=True)
    if probe.returncode != 0 or "enabled" not in probe.stdout:
        print("SKIP: no enabled CUPS queue PDF (%s)" % probe.stdout.strip())
        sys.exit(SKIP)
    return os.environ.get("ZN_CUPS_PDF_DIR", os.path.expanduser("~/PDF"))


def print_archive_list(s):
    """From start-up, the PRINT MENU's archive file list of the working archive sent to print."""
    s.to_main_menu()
    s.send("F5")
    s.wait_for("PRINT MENU")
    s.send("F6")
    s.wait_for("Archive Path:")
    s.send("F5")


def archive_list_cups():
    pdf_dir = pdf_queue_or_skip()
    title = "zn410-e2e-list-%d-%d" % (os.getpid(), int(time.time()))
    workdir = tempfile.mkdtemp(prefix="zn410-e2e-print-")
    try:
        subprocess.run([CODEPLUG_TOOL, "index", os.path.join(workdir, "ARCHIVE")], check=True)
        with Session(env={"ZN410_COM1": "sim", "ZN410_PRINTER": "|lp -d PDF -t " + title},
                     workdir=workdir, files=placeholder_errors_if_unbuilt()) as s:
            print_archive_list(s)
            # The list's screen is left once the job is sent, and its status with it.
            s.wait_gone("Archive Path:", timeout=30)
            check("Printer ERROR" not in s.text(), "lp took the job", s)
        deadline = time.time() + 30
        while time.time() < deadline:
            found = [f for f in os.listdir(pdf_dir) if f.startswith(title)] \
                if os.path.isdir(pdf_dir) else []
            if found:
                path = os.path.join(pdf_dir, found[0])
                with open(path, "rb") as f:
                    check(f.read(5) == b"%PDF-", "%s is a PDF" % path)
                os.remove(path)
                print("archive file list printed as %s" % path)
                return 0
            time.sleep(0.1)
        check(False, "no PDF named %s* in %s" % (title, pdf_dir))
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
    return 1


def lp_refusal():
    if not shutil.which("lp"):
        print("SKIP: lp is not installed (cups-client)")
        sys.exit(SKIP)
    queue = "zn410-e2e-no-such-queue-%d" % os.getpid()
    said = subprocess.run(["lp", "-d", queue], input="x", stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, text=True).stderr.splitlines()
    check(said, "lp refuses the missing queue with a reason")
    workdir = tempfile.mkdtemp(prefix="zn410-e2e-print-")
    trace = os.path.join(workdir, "TRACE.TXT")
    try:
        subprocess.run([CODEPLUG_TOOL, "index", os.path.join(workdir, "ARCHIVE")], check=True)
        env = {"ZN410_COM1": "sim", "ZN410_PRINTER": "|lp -d " + queue, "ZN410_TRACE": trace}
        with Session(env=env, workdir=workdir, files=placeholder_errors_if_unbuilt()) as s:
            print_archive_list(s)
            s.wait_for("Printer ERROR or PAPER OUT. ABORTED.", timeout=30)
            # The status area has room for lp's reason without its "lp: Error - ".
            reason = said[0].split(" - ", 1)[-1][:37]
            s.wait_for(reason, timeout=10)
            s.wait_gone("Archive Path:", timeout=30)
            s.send("F10")
            s.wait_for("MAIN MENU")
            s.send("F10")
            s.wait_for("F2                    F10")
            s.send("F2")  # QUIT: the trace is closed as the program ends
            s.wait_for("ZN410-EXITED 0")
        with open(trace, errors="replace") as f:
            logged = f.read()
        check(said[0] in logged, "the trace holds lp's line %r:\n%s" % (said[0], logged))
        print("lp's reason shown (%s) and traced" % reason)
        return 0
    finally:
        shutil.rmtree(workdir, ignore_errors=True)


def main():
    missing = tools_missing()
    if missing:
        print("SKIP: %s is not built" % missing)
        return SKIP
    case = sys.argv[1] if len(sys.argv) > 1 else "reports"
    return {"reports": reports, "cups": archive_list_cups, "lp_refusal": lp_refusal}[case]()


if __name__ == "__main__":
    sys.exit(main())
