"""Deleting a mode through the MODE UTILITY, end to end: read a radio of five modes, delete mode 2
on the screen opened with F8 from MODE CONFIGURATION, and program the radio with F8 F8, over the
real serial code and zn410-radiosim on a pseudo-terminal.

The radio then holds four modes, whose blocks are the old modes 1, 3, 4 and 5 byte for byte (a
block's checksum covers the block alone), and its header checksum is right for the new count.
"""
import os
import shutil
import subprocess
import sys
import tempfile

from zn_radios import CODEPLUG_TOOL, SKIP, Radiosim, build_image, read_file, tools_missing
import zn_journeys as journeys
from zn_journeys import to_get_save_menu
from zn_tmux import Session, check, placeholder_errors_if_unbuilt

SERIAL = "776UTIL005"
MODEL = "V58QRN5SC6_W"  # one mode slot, up to 99 modes: the image holds exactly its modes
RANGE = "8"
MODES = 5

MODE_COUNT = 0x025
HEADER_CHECKSUM = 0x02E
MODE_BLOCKS = 0x238
BLOCK_SIZE = 16


def block(image, m):
    at = MODE_BLOCKS + BLOCK_SIZE * (m - 1)
    return bytes(image[at:at + BLOCK_SIZE])


def five_mode_radio(workdir):
    """The model's default codeplug with five modes, each on its own receive frequency, brought
    in as a channel CSV the way a shop would."""
    base, _ = build_image(workdir, "base.img", SERIAL, model=MODEL, range_code=RANGE)
    exported = os.path.join(workdir, "base.csv")
    subprocess.run([CODEPLUG_TOOL, "export", "--csv", base, "-o", exported], check=True,
                   stdout=subprocess.DEVNULL)
    with open(exported) as f:
        header, first = f.read().splitlines()[:2]
    rows = [header]
    for m in range(1, MODES + 1):
        fields = first.split(",")
        fields[0] = str(m)
        fields[1] = "MODE %3d" % m
        fields[2] = "%.6f" % (451.0 + 0.025 * m)
        rows.append(",".join(fields))
    channels = os.path.join(workdir, "five.csv")
    with open(channels, "w") as f:
        f.write("\n".join(rows) + "\n")
    path = os.path.join(workdir, "radio.img")
    subprocess.run([CODEPLUG_TOOL, "import", "--csv", channels, "--into", base, "-o", path],
                   check=True, stdout=subprocess.DEVNULL)
    image = read_file(path)
    check(image[MODE_COUNT] == MODES, "the radio holds five modes")
    check(len({block(image, m) for m in range(1, MODES + 1)}) == MODES,
          "the five mode blocks differ")
    return path, image


def read_radio(s):
    to_get_save_menu(s)
    journeys.read_radio(s)


def delete_mode_2(s):
    s.send("F10")
    s.wait_for("MAIN MENU")
    s.send("F4")
    s.wait_for("CHANGE/VIEW CODEPLUG MENU")
    s.send("F5")
    s.wait_for("MODE CONFIGURATION")
    s.send("F8")
    s.wait_for("MODE UTILITY")
    s.wait_for("COPY MODE")
    s.send("Up")
    s.wait_for("DELETE MODE")
    s.send("Enter")
    s.wait_for("Mode To Delete")
    s.send_literal("2")
    s.send("Enter")
    s.wait_for("MODE   2")
    s.press("F8")
    s.wait_for("Please Wait.")
    s.wait_gone("Please Wait.")
    check("Not A Valid Entry" not in s.text(), "the delete was taken", s)
    s.send("F10")
    s.wait_for("MODE CONFIGURATION")
    s.send("F3")  # from mode 1 to the last mode
    s.wait_for("MODE 004")
    s.send("F10")
    s.wait_for("CHANGE/VIEW CODEPLUG MENU")
    s.send("F10")
    s.wait_for("MAIN MENU")


def program_radio(s):
    s.send("F3")
    s.wait_for("GET / SAVE MENU")
    journeys.program_radio(s)


def check_four_modes(before, after):
    check(len(after) == 2560, "the radio holds 2,560 bytes")
    check(after[MODE_COUNT] == MODES - 1, "the radio holds %d modes" % after[MODE_COUNT])
    check(sum(after[0:HEADER_CHECKSUM + 1]) % 256 == 0, "the header checksum is right")
    for new, old in enumerate((1, 3, 4, 5), start=1):
        check(block(after, new) == block(before, old),
              "mode %d is the old mode %d: %s" % (new, old, block(after, new).hex()))
        check(sum(block(after, new)) % 256 == 0, "mode %d's block checksum is right" % new)


def main():
    missing = tools_missing()
    if missing:
        print("%s is not built" % missing)
        return SKIP
    workdir = tempfile.mkdtemp(prefix="zn410-e2e-utility-")
    try:
        image_path, before = five_mode_radio(workdir)
        radio = Radiosim(workdir, "com1", image_path)
        try:
            with Session(env={"ZN410_COM1": radio.link, "ZN410_COM2": "/nonexistent"},
                         workdir=workdir, files=placeholder_errors_if_unbuilt()) as s:
                read_radio(s)
                delete_mode_2(s)
                program_radio(s)
            dumped = radio.stop()
        finally:
            radio.kill()
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
    check_four_modes(before, dumped)
    print("mode 2 deleted: the radio holds the old modes 1, 3, 4 and 5")
    return 0


if __name__ == "__main__":
    sys.exit(main())
