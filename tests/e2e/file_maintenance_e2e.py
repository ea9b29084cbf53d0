"""FILE MAINTENANCE end to end: two simulated radios are read and saved to the working archive
(over the real serial code and zn410-radiosim on a pseudo-terminal), then, in a third run, CREATE
Directory Path makes the backup folder with its empty index, UPDATE copies both radios into it,
DELETE removes one from the working archive and RESTORE brings it back from the backup: the
working archive's data file is then byte for byte the image first saved.
"""
import os
import shutil
import sys
import tempfile
import time

from zn_radios import CODEPLUG_TOOL, RADIOSIM, SKIP, Radiosim, build_image
from zn_tmux import TRANSFER_PATIENCE, Session, check, placeholder_errors_if_unbuilt

RADIOS = [("776ABCD123", "A776ABCD.123", "FIRST SHOP"), ("776WXYZ789", "A776WXYZ.789", "SECOND")]


def dbf_serials(path):
    """The SERIAL fields of an index, straight from the dBASE layout."""
    with open(path, "rb") as f:
        data = f.read()
    count = int.from_bytes(data[4:8], "little")
    check(len(data) == 194 + 62 * count, "%s holds exactly its %d records" % (path, count))
    return [data[194 + 62 * n + 1:194 + 62 * n + 11].decode() for n in range(count)]


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def save_run(workdir, radio_path, customer, first):
    radio = Radiosim(workdir, "com1", radio_path)
    try:
        with Session(env={"ZN410_COM1": radio.link}, workdir=workdir,
                     files=placeholder_errors_if_unbuilt()) as s:
            s.to_main_menu()
            s.send("F3")
            s.wait_for("GET / SAVE MENU")
            s.press("F2")
            s.wait_for("Reading Codeplug Block")
            s.wait_for("GET / SAVE MENU", timeout=TRANSFER_PATIENCE)
            check("Error Number" not in s.text(), "the radio was read", s)
            s.send("F7")
            s.wait_for("SAVE CODEPLUG DATA TO ARCHIVE FILE")
            if first:
                s.send("F2")  # the working archive has no index yet: create it
            s.wait_for("Enter OPTIONAL Customer Name or ID;")
            s.send_literal(customer)
            s.send("F8")
            s.wait_for("FILE BACKUP PROCEDURE")
            s.send("F10")  # the backup is made by file maintenance here
            s.wait_for("GET / SAVE MENU", timeout=TRANSFER_PATIENCE)
    finally:
        radio.kill()


def pick_and_press_f7(s, done_text):
    s.press("F7")  # the message stands for half a second: seen while it stands
    s.wait_for(done_text)


def wait_until(condition, what, s, timeout=60.0):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if condition():
            return
        time.sleep(0.05)
    check(False, what, s)


def maintenance_run(workdir):
    with Session(env={"ZN410_COM1": "sim"}, workdir=workdir,
                 files=placeholder_errors_if_unbuilt()) as s:
        s.to_main_menu()
        s.send("F6")
        s.wait_for("FILE MAINTENANCE MENU")

        s.send("F4")
        s.wait_for("Path Name:")
        s.send_literal("BACKUP ")  # over "ARCHIVE", the working archive path the field starts with
        s.send("Enter")
        s.wait_for("Directory Created")
        s.send("F10")
        s.wait_for("FILE MAINTENANCE MENU")
        check(dbf_serials(os.path.join(workdir, "BACKUP", "ZN410M.DBF")) == [],
              "the new backup folder has an empty index")

        s.send("F8")
        screen = s.wait_for("RADIO SERIAL NUMBERS")
        check(":UPD BACK" in screen and all(r[0] in screen for r in RADIOS),
              "UPDATE lists both radios of the working archive", s)
        backup_index = os.path.join(workdir, "BACKUP", "ZN410M.DBF")
        pick_and_press_f7(s, "Archive Updated OK.")
        s.send("Down")
        s.wait_for("Customer:  " + RADIOS[1][2])
        s.send("F7")
        wait_until(lambda: dbf_serials(backup_index) == [r[0] for r in RADIOS],
                   "the backup lists both radios", s)
        s.send("F10")
        s.wait_for("FILE MAINTENANCE MENU")

        s.send("F6")
        s.wait_for(":DEL ARCH")
        pick_and_press_f7(s, "Press F7 AGAIN To Delete File")
        s.send("F7")
        s.wait_gone(RADIOS[0][0])
        s.send("F10")
        s.wait_for("FILE MAINTENANCE MENU")
        check(dbf_serials(os.path.join(workdir, "ARCHIVE", "ZN410M.DBF")) == [RADIOS[1][0]],
              "the working archive lists only the second radio")
        check(not os.path.exists(os.path.join(workdir, "ARCHIVE", RADIOS[0][1])),
              "the deleted radio's data file is gone")

        s.send("F7")
        s.wait_for(":REST ARCH")
        screen = s.wait_for("Target Path:  ARCHIVE")
        check("Source Path:  BACKUP" in screen and RADIOS[0][0] in screen,
              "RESTORE copies from the backup into the working archive", s)
        pick_and_press_f7(s, "Archive Updated OK.")
        s.send("F10")
        s.wait_for("FILE MAINTENANCE MENU")


def main():
    for program in (RADIOSIM, CODEPLUG_TOOL):
        if not os.path.exists(program):
            print("SKIP: %s is not built" % program)
            return SKIP
    workdir = tempfile.mkdtemp(prefix="zn410-e2e-maintenance-")
    try:
        os.mkdir(os.path.join(workdir, "ARCHIVE"))
        for n, (serial, _, customer) in enumerate(RADIOS):
            path, _ = build_image(workdir, "radio_%d.img" % n, serial)
            save_run(workdir, path, customer, n == 0)
        archive = os.path.join(workdir, "ARCHIVE")
        saved = {name: read_bytes(os.path.join(archive, name)) for _, name, _ in RADIOS}
        check(all(len(b) == 2560 for b in saved.values()), "both data files hold one image")
        check(dbf_serials(os.path.join(archive, "ZN410M.DBF")) == [r[0] for r in RADIOS],
              "the working archive lists both radios")

        maintenance_run(workdir)
        for _, name, _ in RADIOS:
            check(read_bytes(os.path.join(workdir, "BACKUP", name)) == saved[name],
                  "the backup holds %s as saved" % name)
        check(dbf_serials(os.path.join(archive, "ZN410M.DBF")) == [RADIOS[1][0], RADIOS[0][0]],
              "the restored radio is listed again")
        restored = read_bytes(os.path.join(archive, RADIOS[0][1]))
        check(restored == saved[RADIOS[0][1]], "the restored data file is the image first saved")
        print("saved two radios, updated the backup, deleted one and restored it: %d bytes back"
              % len(restored))
        return 0
    finally:
        shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
