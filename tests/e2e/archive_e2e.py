"""Saving a radio to the archive and getting it back, over the real serial code and
zn410-radiosim on a pseudo-terminal.

Run 1 reads the radio, saves it with a customer name into the working archive (creating its
index) and, the archive being on a fixed disk, makes the backup copy. Run 2 starts with no
codeplug in memory, gets the radio back from the list of serial numbers and saves it again: the
new image (encoded from the codeplug in memory) is byte for byte the one saved in run 1, which the
second save kept as the previous version, so the codeplug got back is the one that was saved.
"""
import os
import subprocess
import sys
import tempfile
import shutil

from zn_radios import CODEPLUG_TOOL, MODEL, RADIOSIM, SKIP, Radiosim, build_image
from zn_tmux import Session, check, placeholder_errors_if_unbuilt

SERIAL = "776ABCD123"
DATA_FILE = "A776ABCD.123"
PREVIOUS = "B776ABCD.123"
CUSTOMER = "ACME TAXI"
TIMEOUT = 60.0


def reach_get_save(s):
    # Without ZN410.CFG the SETUP menu comes first; with one, the sign-on screen.
    s.to_main_menu()
    s.send("F3")
    s.wait_for("GET / SAVE MENU")


def dbf_records(path):
    """The records of an index as (serial, customer), read straight from the dBASE layout."""
    with open(path, "rb") as f:
        data = f.read()
    count = int.from_bytes(data[4:8], "little")
    check(len(data) == 194 + 62 * count, "the index holds exactly its %d records" % count)
    records = []
    for n in range(count):
        record = data[194 + 62 * n:194 + 62 * (n + 1)]
        records.append((record[1:11].decode(), record[47:62].decode().rstrip()))
    return records


def save_run(workdir, radio_path):
    radio = Radiosim(workdir, "com1", radio_path)
    try:
        with Session(env={"ZN410_COM1": radio.link}, workdir=workdir,
                     files=placeholder_errors_if_unbuilt()) as s:
            reach_get_save(s)
            s._tmux("send-keys", "-t", "main", "F2")
            s.wait_for("Reading Codeplug Block", timeout=10)
            s.wait_for("GET / SAVE MENU", timeout=TIMEOUT)
            check("Error Number" not in s.text(), "the radio was read", s)
            s.send("F7")
            s.wait_for("SAVE CODEPLUG DATA TO ARCHIVE FILE")
            s.send("F2")  # the archive folder has no index yet: create it
            s.wait_for("Enter OPTIONAL Customer Name or ID;")
            s.send_literal(CUSTOMER)
            s.send("F8")
            s.wait_for("FILE BACKUP PROCEDURE")
            s.send("F8")
            s.send("F2")  # nor has the backup folder
            s.wait_for("GET / SAVE MENU", timeout=TIMEOUT)
            s.send("F10")
            s.wait_for("MAIN MENU")
    finally:
        radio.kill()


def get_run(workdir, radio_path):
    radio = Radiosim(workdir, "com1", radio_path)
    try:
        with Session(env={"ZN410_COM1": radio.link}, workdir=workdir,
                     files=placeholder_errors_if_unbuilt()) as s:
            reach_get_save(s)
            check("Model: V" not in s.text(), "no codeplug is in memory yet", s)
            s.send("F3")
            screen = s.wait_for("RADIO SERIAL NUMBERS")
            check(SERIAL in screen and CUSTOMER in screen, "the list shows the saved radio", s)
            s.send("F8")
            s.wait_for("GET / SAVE MENU", timeout=TIMEOUT)
            check("Error Number" not in s.text(), "the archive file was decoded", s)
            check("Model: " + MODEL in s.text(), "the header shows the radio got back", s)
            s.send("F7")
            screen = s.wait_for("Enter OPTIONAL Customer Name or ID;")
            check(CUSTOMER in screen, "the customer comes back for editing", s)
            s.send("F8")
            s.wait_for("FILE BACKUP PROCEDURE")
            s.send("F10")
            s.wait_for("GET / SAVE MENU", timeout=TIMEOUT)
    finally:
        radio.kill()


def main():
    for program in (RADIOSIM, CODEPLUG_TOOL):
        if not os.path.exists(program):
            print("SKIP: %s is not built" % program)
            return SKIP
    workdir = tempfile.mkdtemp(prefix="zn410-e2e-archive-")
    try:
        for folder in ("ARCHIVE", "BACKUP"):
            os.mkdir(os.path.join(workdir, folder))
        a_path, _ = build_image(workdir, "radio_a.img", SERIAL)
        save_run(workdir, a_path)
        with open(os.path.join(workdir, "ARCHIVE", DATA_FILE), "rb") as f:
            saved = f.read()
        check(len(saved) == 2560, "the data file holds one image")
        for folder in ("ARCHIVE", "BACKUP"):
            index = os.path.join(workdir, folder, "ZN410M.DBF")
            check(dbf_records(index) == [(SERIAL, CUSTOMER)], "%s lists the radio once" % folder)
        with open(os.path.join(workdir, "BACKUP", DATA_FILE), "rb") as f:
            check(f.read() == saved, "the backup holds the same image")

        get_run(workdir, a_path)
        with open(os.path.join(workdir, "ARCHIVE", DATA_FILE), "rb") as f:
            again = f.read()
        with open(os.path.join(workdir, "ARCHIVE", PREVIOUS), "rb") as f:
            previous = f.read()
        check(previous == saved, "the second save kept the first image as the previous version")
        differences = [hex(i) for i in range(2560) if again[i] != saved[i]]
        check(len(again) == 2560 and not differences,
              "the codeplug got back saves as the image saved; differs at %s" % differences[:10])
        print("read, saved, got back from the list and saved again: the same %d bytes" % len(saved))
        for folder in ("ARCHIVE", "BACKUP"):
            done = subprocess.run([CODEPLUG_TOOL, "archive", "check", os.path.join(workdir, folder)],
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            check(done.returncode == 0 and done.stdout == "" and "no findings" in done.stderr,
                  "archive check finds the %s folder the program made clean: %r %r"
                  % (folder, done.stdout, done.stderr))
        print("archive check: the working archive and the backup the program made are clean")
        return 0
    finally:
        shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
