"""First start without ZN410.CFG: the SETUP menu comes first, in the mono scheme; the paths are
edited and saved on CONFIGURE COMPUTER, and the next start finds them in the file it wrote."""
import os
import shutil
import struct
import sys
import tempfile

from zn_tmux import Session, check, data_file

ARCHIVE = "shop/archive"
BACKUP = "shop/backup"
MONO_SCHEME = bytes([7, 12, 7, 15, 15, 15, 15, 0])


def coloured_rows(session):
    """The screen rows with their SGR sequences, as tmux holds them."""
    return session._tmux("capture-pane", "-e", "-p", "-t", "main").split("\n")


def check_mono_scheme(session):
    body = "\n".join(coloured_rows(session)[6:21])
    check("\x1b[44m" not in body, "no blue background (the colour scheme's)", session)
    check("\x1b[93m" not in body, "no yellow text (the colour scheme's)", session)
    check("\x1b[37mSERVICE SOFTWARE CONFIGURATION MENU" in body, "menu text in light grey", session)


def path_field(record, offset):
    length = record[offset]
    return record[offset + 1:offset + 1 + min(length, 64)].decode("ascii").rstrip(" ")


def first_start(workdir):
    with Session(env={"ZN410_COM1": "sim"}, workdir=workdir) as s:
        s.wait_for("SERVICE SOFTWARE CONFIGURATION MENU")
        check_mono_scheme(s)
        s.send("F3")
        s.wait_for("CONFIGURE COMPUTER")
        check("COM 1" in s.text(), "the port field shows COM 1", s)
        s.send_literal(ARCHIVE)
        s.send("Enter")
        s.send_literal(BACKUP.replace("/", "\\"))  # a backslash typed by habit
        s.send("Enter")
        check("PATH Does NOT Exist." not in s.text(), "both paths exist", s)
        s.send("F8")
        s.wait_for("Saved")
        s.send("F10")
        s.wait_for("SERVICE SOFTWARE CONFIGURATION MENU")
        s.send("F10")
        s.wait_for("Press Any Key To Continue")
        s.send("Space")
        s.wait_for("MAIN MENU")
        s.send("F10")
        s.wait_for("F2                    F10")
        s.send("F2")
        s.wait_for("ZN410-EXITED 0")


def check_saved_file(workdir):
    with open(os.path.join(workdir, "ZN410.CFG"), "rb") as f:
        record = f.read()
    check(len(record) == 212, "ZN410.CFG is 212 bytes, not %d" % len(record))
    check(record[2:10] == MONO_SCHEME, "the mono scheme saved, not %r" % record[2:10])
    check(path_field(record, 76) == ARCHIVE, "archive path saved: %r" % path_field(record, 76))
    check(path_field(record, 142) == BACKUP.replace("/", "\\"),
          "backup path saved as typed: %r" % path_field(record, 142))
    check(struct.unpack_from("<HH", record, 208) == (1, 2), "port 1 and the carried word")


def second_start(workdir):
    with Session(env={"ZN410_COM1": "sim"}, workdir=workdir) as s:
        screen = s.wait_for("Press Any Key To Continue")  # no SETUP menu first this time
        check("CONFIGURATION MENU" not in screen, "the saved configuration was found", s)
        s.send("Space")
        s.wait_for("MAIN MENU")
        s.send("F9")
        s.wait_for("SERVICE SOFTWARE CONFIGURATION MENU")
        s.send("F3")
        s.wait_for("CONFIGURE COMPUTER")
        rows = s.screen()
        check(rows[11][13:13 + len(ARCHIVE)] == ARCHIVE, "archive path shown", s)
        check(rows[12][13:13 + len(BACKUP)] == BACKUP.replace("/", "\\"), "backup path shown", s)
        s.send("F10")
        s.wait_for("SERVICE SOFTWARE CONFIGURATION MENU")
        s.send("F10")
        s.wait_for("MAIN MENU")
        s.send("F10")
        s.wait_for("F2                    F10")
        s.send("F2")
        s.wait_for("ZN410-EXITED 0")


def main():
    if not os.path.exists(data_file("ERRORS.DAT")):
        print("the build has no data/ERRORS.DAT")
        return 1
    workdir = tempfile.mkdtemp(prefix="zn410-e2e-setup-")
    try:
        os.makedirs(os.path.join(workdir, ARCHIVE))
        os.makedirs(os.path.join(workdir, BACKUP))
        first_start(workdir)
        check_saved_file(workdir)
        second_start(workdir)
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
