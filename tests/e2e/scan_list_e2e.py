"""A scan list set up through the screens, end to end: read a radio of a scanning model whose
NON-PRIORITY MODES are Mode Slave, slave mode 2 to scan list 3 and make it the list's first
member on the MODE SLAVED SCAN LIST screen, and program the radio with F8 F8, over the real
serial code and zn410-radiosim on a pseudo-terminal.

The radio's dumped image must then hold list 3 with mode 2 (stored as 1) and the scan-list
block's checksum, and differ from what the radio held only in the scan-list block and in mode 2's
block (its scan pointer and checksum).
"""
import shutil
import sys
import tempfile

from zn_radios import SKIP, Radiosim, build_image, checksum, tools_missing
import zn_journeys as journeys
from zn_journeys import program_radio, to_get_save_menu
from zn_tmux import Session, check, placeholder_errors_if_unbuilt

SERIAL = "776SCAN003"
MODEL = "V58QRN5PB4_W"  # a clamshell head with scan: the model makes it Mode Slave
MODE_BLOCKS = 0x238  # 16 bytes each, the last its checksum
MODE2_BLOCK = range(MODE_BLOCKS + 16, MODE_BLOCKS + 32)
SCAN_BLOCK = range(0x868, 0x97E)
SCAN_ENTRIES = 0x86B
SCAN_CHECKSUMMED = slice(0x868, 0x96B)
SCAN_CHECKSUM = 0x97D
LIST3 = slice(SCAN_ENTRIES + 8 * 2, SCAN_ENTRIES + 8 * 3)


def read_radio(s):
    to_get_save_menu(s)
    journeys.read_radio(s)


def slave_mode2_to_list3(s):
    s.send("F10")
    s.wait_for("MAIN MENU")
    s.send("F4")
    s.wait_for("CHANGE/VIEW CODEPLUG MENU")
    s.send("F5")
    s.wait_for("MODE CONFIGURATION")
    s.send("F4")
    s.wait_for("MODE 002")
    s.send("F6")
    s.wait_for("MODE SLAVED SCAN LIST")
    check("MODE.................2" in s.text(), "the scan list opens on mode 2", s)
    s.send_literal(" 3")
    s.send("Enter")
    s.wait_for("LIST # (0=Disable)...3")
    s.send_literal(" 2")
    s.send("Enter")
    s.wait_for("MEMBER 1.........2")
    check("Not A Valid Entry" not in s.text(), "both entries were taken", s)
    check("SELECTED MODE......2" in s.text(), "mode 2 is slaved", s)
    s.send("F10")
    s.wait_for("MODE CONFIGURATION")
    s.send("F10")
    s.wait_for("CHANGE/VIEW CODEPLUG MENU")
    s.send("F10")
    s.wait_for("MAIN MENU")
    s.send("F3")
    s.wait_for("GET / SAVE MENU")




def check_list3_programmed(before, after):
    check(len(after) == 2560, "the radio holds 2,560 bytes")
    list3 = bytes(after[LIST3])
    check(list3[0] == 0x01, "list 3 begins with mode 2, stored as 1: %s" % list3.hex())
    check(list3[1:] == bytes(before[LIST3])[1:], "the rest of list 3 is as it was")
    check(checksum(after[SCAN_CHECKSUMMED]) == after[SCAN_CHECKSUM],
          "the scan-list block's checksum is right")
    check(sum(after[MODE2_BLOCK.start:MODE2_BLOCK.stop]) % 256 == 0,
          "mode 2's block checksum is right")
    changed = [i for i in range(2560) if after[i] != before[i]]
    outside = [hex(i) for i in changed if i not in SCAN_BLOCK and i not in MODE2_BLOCK]
    check(not outside, "nothing changed outside the scan-list block and mode 2: %s" % outside)
    check(any(i in MODE2_BLOCK for i in changed), "mode 2's scan pointer changed")
    return [hex(i) for i in changed]


def main():
    missing = tools_missing()
    if missing:
        print("%s is not built" % missing)
        return SKIP
    workdir = tempfile.mkdtemp(prefix="zn410-e2e-scan-")
    try:
        image_path, before = build_image(workdir, "radio.img", SERIAL, model=MODEL)
        radio = Radiosim(workdir, "com1", image_path)
        try:
            with Session(env={"ZN410_COM1": radio.link, "ZN410_COM2": "/nonexistent"},
                         workdir=workdir, files=placeholder_errors_if_unbuilt()) as s:
                read_radio(s)
                slave_mode2_to_list3(s)
                program_radio(s)
            dumped = radio.stop()
        finally:
            radio.kill()
    finally:
        shutil.rmtree(workdir, ignore_errors=True)

    changed = check_list3_programmed(before, dumped)
    print("mode 2 programmed into scan list 3; bytes changed: %s" % changed)
    return 0


if __name__ == "__main__":
    sys.exit(main())
