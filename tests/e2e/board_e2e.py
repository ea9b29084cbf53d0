"""Board replacement over the real serial code and a blank zn410-radiosim with real line timing.

  SERVICE, BOARD REPLACEMENT, LOGIC BOARD: BLANK BOARD INITIALIZATION as model V58QRN5PB4_W,
  range 8, serial 776E2E0001 (320 blocks written with force); then the LOGIC or RF procedure:
  CRYSTAL DATA with the numbers of the service manual's UHF example, and TX POWER raised one
  step; leaving early asks first. The radio's dump is the default codeplug of that model, range
  and serial number outside the alignment block, and the block holds the tuning bytes, the new
  power set and a correct checksum.
"""
import os
import re
import sys

from zn_journeys import press_until_it_moves
from zn_radios import Radiosim, build_image, run_in_workdir
from zn_tmux import TRANSFER_PATIENCE, Session, check, placeholder_errors_if_unbuilt

MODEL = "V58QRN5PB4_W"
RANGE = "8"
SERIAL = "776E2E0001"
BLOCK = 0x03B
# The model numbers before it in the picker, in table order.
MODELS = ["V24QRN5PB1_W", "V57QRN5PB1_W", "V67QRN5PB1_W", "V58QRN5PB1_W", "V98QRN5PB1_W",
          "V24QRN5PB4_W", "V57QRN5PB4_W", "V67QRN5PB4_W", MODEL]
# The UHF example: fields 4 to 9 and the bytes they give at their block offsets.
CRYSTAL = ["1234", "5678", "250", "3500", "-", "9.60"]
TUNING = {7: 0, 8: 0, 9: 0x5D, 10: 0x70, 11: 0xA4, 12: 0, 13: 0, 14: 0, 15: 0, 16: 0,
          17: 0x00, 18: 0x06, 19: 0xB7, 20: 0x01, 25: 3, 26: 0x80, 27: 24, 28: 0x33, 29: 25,
          30: 105, 31: 0x97, 32: 0x00, 33: 0x00}
POWER_SET = 3


def initialize_blank_board(s):
    s.to_main_menu()
    s.send("F2")
    s.wait_for("SERVICE MENU")
    s.send("F6")
    s.wait_for("BOARD REPLACEMENT MENU")
    s.send("F2")
    s.wait_for("BLANK BOARD INITIALIZATION Writes A")
    s.send("F2")
    s.wait_for("Model Name > Corvanta")
    s.send("Tab")
    for model in MODELS:
        s.send("Up")
        s.wait_for("Model Number > " + model)
    s.send("Tab")
    s.wait_for("Serial Number > 7760000000")
    for text in ("403.0 - 430.0", "450.0 - 470.0"):
        s.send("Up")
        s.wait_for("Range > " + text)
    s.send("Tab")
    s.send_literal(SERIAL)
    s.send("Enter")
    s.wait_for("Serial Number > " + SERIAL)
    s.press("F8")
    s.wait_for("Programming Codeplug Block")
    s.wait_for("LOGIC or RF BOARD REPLACEMENT PROCEDURE", timeout=TRANSFER_PATIENCE)
    print("blank board initialized as %s range %s, %s" % (MODEL, RANGE, SERIAL))


def enter_crystal_data(s):
    s.send("F3")
    s.wait_for("Replacement Procedures Must Be")  # step 2 is due, not 3
    s.send("F2")
    s.wait_for("MEASURED 9.6V.")
    s.wait_for("Reference Oscillator Crystal (Y151).")
    for text in CRYSTAL:
        s.send_literal(text)
        s.send("Enter")
    s.send("F8")
    s.wait_for("LOGIC or RF BOARD REPLACEMENT PROCEDURE")
    check("Was Left Without Programming" not in s.text(), "the crystal data was programmed", s)


def shown_value(s):
    m = re.search(r"Relative Value = +([0-9]{3})", s.text())
    return int(m.group(1)) if m else None


def raise_tx_power(s):
    s.send("F3")
    s.wait_for("TRANSMITTER POWER ADJUSTMENT")
    s.wait_for("TRANSMITTER OFF")
    s.send("F6")
    s.wait_for("TRANSMITTER ON")
    stored = shown_value(s)
    press_until_it_moves(s, "Up", shown_value)
    s.wait_for("Relative Value =  %03d" % (stored + 1))
    s.send("F8")
    s.wait_for("LOGIC or RF BOARD REPLACEMENT PROCEDURE")
    return stored + 1


def leave_early(s):
    s.send("F10")
    s.wait_for("Board Replacement Procedure Is Not")
    s.send("F10")
    s.wait_for("BOARD REPLACEMENT MENU")


def run(workdir):
    _, expected = build_image(workdir, "expected.img", SERIAL, MODEL, RANGE)
    radio = Radiosim(workdir, "com1", None)
    try:
        with Session(env={"ZN410_COM1": radio.link}, workdir=workdir,
                     files=placeholder_errors_if_unbuilt()) as s:
            initialize_blank_board(s)
            enter_crystal_data(s)
            power = raise_tx_power(s)
            leave_early(s)
        dumped = radio.stop()
    finally:
        radio.kill()
    check(len(dumped) == len(expected), "the dump is a whole image")
    outside = [hex(i) for i in range(len(expected))
               if not BLOCK <= i < BLOCK + 69 and dumped[i] != expected[i]]
    check(not outside, "the default codeplug outside the alignment block; differs at %s" % outside)
    check(dumped[0x013:0x01D].decode() == SERIAL, "the serial number %r" % dumped[0x013:0x01D])
    block = dumped[BLOCK:BLOCK + 69]
    check(sum(block) % 256 == 0, "the alignment block sums to 0")
    wrong = [o for o, v in TUNING.items() if block[o] != v]
    check(not wrong, "the crystal tuning bytes; wrong at offsets %s" % wrong)
    check(block[POWER_SET] == power, "the power set is %d, programmed %d" % (block[POWER_SET], power))
    print("alignment block: tuning bytes, power set %d, checksum good" % power)


def main():
    return run_in_workdir("zn410-e2e-board-", run)


if __name__ == "__main__":
    sys.exit(main())
