"""The demo's first job, as a new user does it after the README's first command: tools/demo.sh
on a build folder that has no demo folder yet (nothing made by the test), SETUP's F8, the sample
radio read, and the first save to the archive with a customer name. The data file and the index
are there afterwards, in the folders the demo prepared."""
import os
import shutil
import sys
import tempfile

from zn_tmux import BUILD_DIR, SOURCE_DIR, TRANSFER_PATIENCE, Session, check, shquote

DEMO = os.path.join(SOURCE_DIR, "tools", "demo.sh")
CODEPLUG_TOOL = os.path.join("tools", "codeplug", "zn410-codeplug")
CUSTOMER = "FIRST JOB"
DATA_FILE = "A776ABCD.123"


def fresh_build_folder():
    """A build folder as a fresh build leaves it, without build/demo: the program and the
    codeplug tool of this build, linked in."""
    folder = tempfile.mkdtemp(prefix="zn410-e2e-demo-")
    os.symlink(os.path.join(BUILD_DIR, "zn410"), os.path.join(folder, "zn410"))
    os.makedirs(os.path.join(folder, os.path.dirname(CODEPLUG_TOOL)))
    os.symlink(os.path.join(BUILD_DIR, CODEPLUG_TOOL), os.path.join(folder, CODEPLUG_TOOL))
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
        s.press("F2")
        s.wait_for("Reading Codeplug Block")
        s.wait_for("GET / SAVE MENU", timeout=TRANSFER_PATIENCE)
        check("Error Number" not in s.text(), "the sample radio was read", s)
        s.send("F7")
        s.wait_for("Enter OPTIONAL Customer Name or ID;")
        check("PATH Does NOT Exist." not in s.text(), "the archive folder is there", s)
        s.send_literal(CUSTOMER)
        s.send("F8")
        s.wait_for("FILE BACKUP PROCEDURE")
        s.send("F8")
        s.wait_for("GET / SAVE MENU", timeout=TRANSFER_PATIENCE)
        check("NOT- Saved" not in s.text(), "the image was saved", s)


def records(index):
    with open(index, "rb") as f:
        data = f.read()
    count = int.from_bytes(data[4:8], "little")
    check(len(data) == 194 + 62 * count, "the index holds exactly its %d records" % count)
    return [(data[194 + 62 * n + 1:194 + 62 * n + 11].decode(),
             data[194 + 62 * n + 47:194 + 62 * (n + 1)].decode().rstrip()) for n in range(count)]


def main():
    build = fresh_build_folder()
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
