"""Help and printing in an 80x25 tmux window: F1 on the main menu shows the main menu's topic,
PgDn pages, F5 prints it into the printer file, and F10 puts the screen back exactly as it was;
F5 on CONFIGURE COMPUTER appends its screen print to the printer file; a screen printed through
|lp -d PDF comes out of CUPS as a PDF."""
import glob
import os
import shutil
import subprocess
import sys
import time

from zn_tmux import SOURCE_DIR, Session, Timeout, check

SKIP = 77  # CTest's SKIP_RETURN_CODE for these tests

PRINTER_FILE = "LPT1.TXT"


def errors_file():
    """ERRORS.DAT for the fresh working folder: the shipped one, or placeholders of its shape."""
    shipped = os.path.join(SOURCE_DIR, "data", "ERRORS.DAT")
    if os.path.exists(shipped):
        with open(shipped, "rb") as f:
            return f.read()
    return "".join("Message %d\n\n\n\n" % n for n in range(59))


def wait_for_screen(session, rows, timeout=10.0):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if session.screen() == rows:
            return
        time.sleep(0.02)
    now = session.screen()
    changed = [n + 1 for n in range(max(len(rows), len(now)))
               if n >= len(rows) or n >= len(now) or rows[n] != now[n]]
    raise Timeout("screen differs from before in rows %s; screen was:\n%s"
                  % (changed, "\n".join(now)))


def printer_text(session):
    path = os.path.join(session.workdir, PRINTER_FILE)
    if not os.path.exists(path):
        return ""
    with open(path, "rb") as f:
        return f.read().decode("ascii", "replace")


def main_menu_help():
    with Session(env={"ZN410_COM1": "sim", "ZN410_PRINTER": PRINTER_FILE},
                 files={"ERRORS.DAT": errors_file()}) as s:
        s.to_main_menu()
        before = s.screen()
        s.send("F1")
        s.wait_for("The main menu leads to every part")
        rows = s.screen()
        check(rows[3][1:16] == "Page = 01 of 02", "page indicator on row 4", s)
        check(":HELP" in rows[4], "help tag on the tag line", s)
        check("KEYBOARD" in rows[23] and "EXIT" in rows[23], "the help key bar", s)
        check("Use PgUp / PgDn To View Help." in rows[1], "paging prompt", s)
        s.send("PgDn")
        s.wait_for("Page = 02 of 02")
        s.wait_for("MAIN MENU (continued)")
        check("The main menu leads to every part" not in s.text(), "page 1 is gone", s)
        s.send("F5")
        s.wait_for("Print Complete.")
        printed = printer_text(s)
        check(" HELP PRINT\r\n" in printed, "the help print header", s)
        check(" MAIN MENU (continued)\r\n" in printed, "page 2 printed", s)
        check(printed.endswith("\r\f"), "the sheet ends with a form feed", s)
        s.send("F10")
        s.wait_gone(":HELP")
        wait_for_screen(s, before)


def configure_computer_print():
    """F5 PRINT SCREEN on CONFIGURE COMPUTER appends the screen print to the printer file."""
    earlier = " AN EARLIER JOB\r\n\f"
    with Session(env={"ZN410_COM1": "sim"},
                 files={"ERRORS.DAT": errors_file(), PRINTER_FILE: earlier}) as s:
        s.wait_for("SERVICE SOFTWARE CONFIGURATION MENU")
        s.send("F3")
        s.wait_for("CONFIGURE COMPUTER")
        s.wait_for("COM 1")
        s.send("F5")
        s.wait_for("Print Complete.")
        printed = printer_text(s)
        check(printed.startswith(earlier), "the job is appended to what the file held", s)
        job = printed[len(earlier):]
        lines = job.split("\r\n")
        check(lines[0] == "\r HALVERON Radio Service Software" + " " * 37 + lines[0][-9:],
              "header line 1 with the date at column 70", s)
        check(any(l.startswith(" SETUP:COMPUTER") and l.endswith("SCREEN PRINT UTILITY")
                  for l in lines), "the screen tag and SCREEN PRINT UTILITY", s)
        body = lines[6:21]
        check(len(body) == 15 and all(len(l) == 79 for l in body), "15 rows of 78 columns", s)
        check(body[1].strip() == "CONFIGURE COMPUTER" and body[2].strip() == "-" * 18,
              "the title and its underline, the line characters as '-'", s)
        check(any("COM 1" in l for l in body), "the port field", s)
        check(job.endswith("\r\n\r\f"), "the sheet ends with a form feed", s)
        check("F8" in s.row(23) and "SAVE" in s.row(24), "the screen's own key bar is back", s)
        s.send("F10")
        s.wait_for("SERVICE SOFTWARE CONFIGURATION MENU")


def pdf_queue_or_skip():
    """The PDF queue of cups-pdf, or the test is skipped with the reason."""
    if not shutil.which("lp") or not shutil.which("lpstat"):
        print("SKIP: lp is not installed (cups-client)")
        sys.exit(SKIP)
    probe = subprocess.run(["lpstat", "-p", "PDF"], stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT, text=True)
    if probe.returncode != 0 or "enabled" not in probe.stdout:
        print("SKIP: no enabled CUPS queue PDF (%s)" % probe.stdout.strip())
        sys.exit(SKIP)
    return os.environ.get("ZN_CUPS_PDF_DIR", os.path.expanduser("~/PDF"))


def wait_for_pdf(pattern, timeout=30.0):
    deadline = time.time() + timeout
    while time.time() < deadline:
        found = [f for f in glob.glob(pattern) if os.path.getsize(f) > 0]
        if found:
            with open(found[0], "rb") as f:
                return found[0], f.read(5)
        time.sleep(0.1)
    raise Timeout("no PDF like %s after %.0f s" % (pattern, timeout))


def screen_print_through_cups():
    """Program information (help F9) printed with F5 through |lp -d PDF comes out as a PDF."""
    pdf_dir = pdf_queue_or_skip()
    title = "zn410-e2e-%d-%d" % (os.getpid(), int(time.time()))
    with Session(env={"ZN410_COM1": "sim", "ZN410_PRINTER": "|lp -d PDF -t " + title},
                 files={"ERRORS.DAT": errors_file()}) as s:
        s.to_main_menu()
        s.send("F1")
        s.wait_for("The main menu leads to every part")
        s.send("F9")
        s.wait_for("GENERAL PROGRAM INFORMATION")
        s.send("F5")
        s.wait_for_any("Print Complete.", "Printer ERROR or PAPER OUT. ABORTED.")
        check("Print Complete." in s.text(), "lp took the job", s)
        path, head = wait_for_pdf(os.path.join(pdf_dir, title + "*.pdf"))
        check(head == b"%PDF-", "%s is a PDF" % path)
        os.remove(path)
        s.send("F10")
        s.wait_gone(":HELP")


if __name__ == "__main__":
    mode = sys.argv[1] if len(sys.argv) > 1 else "main_menu"
    {"main_menu": main_menu_help, "configure_computer": configure_computer_print,
     "cups": screen_print_through_cups}[mode]()
