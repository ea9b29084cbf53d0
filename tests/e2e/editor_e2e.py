"""The typical job of a service technician, end to end: read the radio, change mode 1's transmit
frequency on the MODE CONFIGURATION screen, save the codeplug to the archive and program it back
with F8 F8, over the real serial code and zn410-radiosim on a pseudo-terminal.

The archive data file and the radio's dumped image must then both differ from what the radio
held only in mode 1's transmit frequency word and that block's checksum. The new frequency is a
6.25 kHz channel typed the way the screen shows such channels, with four decimals.
"""
import os
import shutil
import sys
import tempfile

from zn_radios import SKIP, Radiosim, build_image, read_file, tools_missing
from zn_journeys import program_radio, read_radio, to_get_save_menu
from zn_tmux import TRANSFER_PATIENCE, Session, check, placeholder_errors_if_unbuilt
SERIAL = "776EDIT042"
DATA_FILE = "A776EDIT.042"  # the archive's name for the serial number

MODE1_BLOCK = 0x238  # the first mode block; 16 bytes, the last its checksum
TX_WORD = slice(MODE1_BLOCK + 2, MODE1_BLOCK + 4)
BLOCK = slice(MODE1_BLOCK, MODE1_BLOCK + 16)
TYPED = "451.6562"   # 451.65625 MHz as the screen shows it
WORD = b"\x9e\xc4"   # 6.25 kHz steps (bit 15) and 7876 of them above 402.43125 MHz




def change_transmit_frequency(s):
    s.send("F10")
    s.wait_for("MAIN MENU")
    s.send("F4")
    s.wait_for("CHANGE/VIEW CODEPLUG MENU")
    s.send("F5")
    s.wait_for("MODE CONFIGURATION")
    check("MODE 001" in s.text(), "the screen opens on mode 1", s)
    s.send("Tab")  # from Rx FREQUENCY to Tx FREQUENCY
    s.send_literal(TYPED)
    s.send("Enter")
    s.wait_for("Tx FREQUENCY............" + TYPED)
    check("Not A Valid Entry" not in s.text(), "the frequency was taken", s)
    s.send("F10")
    s.wait_for("CHANGE/VIEW CODEPLUG MENU")
    s.send("F10")
    s.wait_for("MAIN MENU")
    s.send("F3")
    s.wait_for("GET / SAVE MENU")


def save_to_archive(s):
    """F7 into an empty working archive (a new index is made there), F8 saves; on a fixed disk the
    backup procedure follows, into the backup folder."""
    s.send("F7")
    s.wait_for("SAVE CODEPLUG DATA TO ARCHIVE FILE")
    s.wait_for("CONTINUE Creates")
    s.send("F2")
    s.wait_for("Enter OPTIONAL Customer Name")
    s.send("F8")
    s.wait_for("FILE BACKUP PROCEDURE", timeout=TRANSFER_PATIENCE)
    s.send("F8")
    s.wait_for("CONTINUE Creates")
    s.send("F2")
    s.wait_for("GET / SAVE MENU", timeout=TRANSFER_PATIENCE)
    check("-NOT- Updated" not in s.text(), "the archive was updated", s)




def check_changed_only_mode1_frequency(what, before, after):
    check(len(after) == 2560, "%s holds 2,560 bytes" % what)
    check(bytes(after[TX_WORD]) == WORD,
          "%s: mode 1 transmits on the new word: %s" % (what, bytes(after[TX_WORD]).hex()))
    check(sum(after[BLOCK]) % 256 == 0, "%s: mode 1's block checksum is right" % what)
    changed = [hex(i) for i in range(2560) if after[i] != before[i]]
    expected = [hex(i) for i in (MODE1_BLOCK + 2, MODE1_BLOCK + 3, MODE1_BLOCK + 15)]
    check(changed == expected,
          "%s: only mode 1's transmit word and checksum changed: %s" % (what, changed))


def main():
    missing = tools_missing()
    if missing:
        print("%s is not built" % missing)
        return SKIP
    workdir = tempfile.mkdtemp(prefix="zn410-e2e-editor-")
    try:
        image_path, before = build_image(workdir, "radio.img", SERIAL)
        # The default paths of a first start, relative to the working folder.
        for folder in ("ARCHIVE", "BACKUP"):
            os.mkdir(os.path.join(workdir, folder))
        radio = Radiosim(workdir, "com1", image_path)
        try:
            with Session(env={"ZN410_COM1": radio.link, "ZN410_COM2": "/nonexistent"},
                         workdir=workdir, files=placeholder_errors_if_unbuilt()) as s:
                to_get_save_menu(s)
                read_radio(s)
                change_transmit_frequency(s)
                save_to_archive(s)
                program_radio(s)
            dumped = radio.stop()
        finally:
            radio.kill()
        archived = read_file(os.path.join(workdir, "ARCHIVE", DATA_FILE))
        backed_up = read_file(os.path.join(workdir, "BACKUP", DATA_FILE))
    finally:
        shutil.rmtree(workdir, ignore_errors=True)

    check_changed_only_mode1_frequency("the archive data file", before, archived)
    check(backed_up == archived, "the backup holds the same data file")
    check_changed_only_mode1_frequency("the radio", before, dumped)
    print("mode 1 programmed with %s MHz: word %s" % (TYPED, WORD.hex()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
