"""The signalling options end to end: read the radio, select PAGE TONE on the SIGNALING OPTION
SELECTIONS screen, type tones A and B on the PAGE TONE II screen and program the radio with F8 F8,
over the real serial code and zn410-radiosim on a pseudo-terminal.

The radio's dumped image must hold the PAGE TONE block at 0x0B5 with the two tone words, its type
byte 0x2B and a correct checksum over 0x08D-0x18A. Then only the signalling type is changed, and
quitting the program asks about the changes that were neither saved nor programmed.
"""
import os
import shutil
import sys
import tempfile

from zn_radios import SKIP, Radiosim, build_image, tools_missing
import zn_journeys as journeys
from zn_journeys import to_get_save_menu
from zn_tmux import Session, check, placeholder_errors_if_unbuilt
SERIAL = "776SIGN042"

BLOCK = 0x0B5
TYPE_BYTE = 0x0C7
CHECKED = slice(0x08D, 0x18B)  # the stretch whose last byte is its checksum
TONE_A = "1000  "  # 1,944,000 / 1000 Hz: word 1944
TONE_B = "1500  "  # word 1296
WORDS = b"\x07\x98\x05\x10"


def read_radio(s):
    to_get_save_menu(s)
    journeys.read_radio(s)
    s.send("F10")
    s.wait_for("MAIN MENU")


def to_signalling_screen(s):
    s.send("F4")
    s.wait_for("CHANGE/VIEW CODEPLUG MENU")
    s.send("F2")
    s.wait_for("RADIO-WIDE CONFIGURATION")
    s.send("F8")
    s.wait_for("SIGNALING OPTION SELECTIONS")


def back_to_main_menu(s):
    s.send("F10")
    s.wait_for("RADIO-WIDE CONFIGURATION")
    s.send("F10")
    s.wait_for("CHANGE/VIEW CODEPLUG MENU")
    s.send("F10")
    s.wait_for("MAIN MENU")


def set_page_tones(s):
    to_signalling_screen(s)
    check("SIGNALING TYPE..........     BLANK" in s.text(), "the radio has no signalling", s)
    s.send("Down")  # BLANK wraps to PAGE TONE
    s.wait_for("SIGNALING TYPE.......... PAGE TONE")
    s.send("F8")
    s.wait_for("PAGE TONE II SIGNALING OPTIONS")
    s.send_literal(TONE_A)
    s.send("Enter")
    s.send_literal(TONE_B)
    s.send("Enter")
    s.wait_for("TONE B (Hz)...........1500.0")
    check("TONE A (Hz)...........1000.0" in s.text(), "tone A was taken", s)
    check("Not A Valid Entry" not in s.text(), "both tones were taken", s)
    s.send("F10")
    s.wait_for("SIGNALING OPTION SELECTIONS")
    back_to_main_menu(s)


def program_radio(s):
    s.send("F3")
    s.wait_for("GET / SAVE MENU")
    journeys.program_radio(s)
    s.send("F10")
    s.wait_for("MAIN MENU")


def quit_after_changing_only_the_type(s):
    """Programming left nothing unsaved; turning the type to BLANK (no options screen opened) is
    a change the program must not lose silently."""
    to_signalling_screen(s)
    s.send("Up")  # PAGE TONE wraps to BLANK
    s.wait_for("SIGNALING TYPE..........     BLANK")
    back_to_main_menu(s)
    s.send("F10")
    s.wait_for("CODEPLUG NOT SAVED OR PROGRAMMED")
    s.send("F10")  # CONTINUE
    s.wait_gone("CODEPLUG NOT SAVED OR PROGRAMMED")
    s.wait_for("MAIN MENU")
    s.send("F10")
    s.wait_for("CODEPLUG NOT SAVED OR PROGRAMMED")
    s.send("F2")  # QUIT
    s.wait_for("ZN410-EXITED 0")


def check_page_tone_block(image):
    check(len(image) == 2560, "the radio holds 2,560 bytes")
    block = bytes(image[BLOCK:TYPE_BYTE + 1])
    check(block[0:4] == WORDS, "tones A and B are the words typed: %s" % block.hex())
    check(block[18] == 0x2B, "the block's type byte is PAGE TONE: %02x" % block[18])
    check(block[13] == 0x20, "the default call type is Call Alert: %02x" % block[13])
    check(sum(image[CHECKED]) % 256 == 0, "the block's stretch has a correct checksum")


def main():
    missing = tools_missing()
    if missing:
        print("%s is not built" % missing)
        return SKIP
    workdir = tempfile.mkdtemp(prefix="zn410-e2e-signalling-")
    try:
        image_path, _ = build_image(workdir, "radio.img", SERIAL)
        radio = Radiosim(workdir, "com1", image_path)
        try:
            with Session(env={"ZN410_COM1": radio.link, "ZN410_COM2": "/nonexistent"},
                         workdir=workdir, files=placeholder_errors_if_unbuilt()) as s:
                read_radio(s)
                set_page_tones(s)
                program_radio(s)
                quit_after_changing_only_the_type(s)
            dumped = radio.stop()
        finally:
            radio.kill()
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
    check_page_tone_block(dumped)
    print("PAGE TONE programmed: block %s" % bytes(dumped[BLOCK:TYPE_BYTE + 1]).hex())
    return 0


if __name__ == "__main__":
    sys.exit(main())
