"""A box left unanswered on a keyed screen does not keep the radio transmitting.

  SERVICE, ALIGNMENT, TX POWER (the over-power warning on): key with F6, raise the power five
  steps so that box 25 "CAUTION: Power Raised More Than 4 Steps" opens, and leave it unanswered.
  At the key-up limit the box closes, the program de-keys the radio and shows box 14: the
  radiosim's transmitter log shows a de-key by PTT (not by the radio's own 240-second limit)
  within 185 s of the keying. Leaving without programming puts the power flags back: the radio's
  alignment block is as it was. This journey spends about three minutes of real time.
"""
import os
import re
import sys
import time

from service_e2e import shown_value, to_alignment_menu
from zn_journeys import press_until_it_moves
from zn_radios import Radiosim, build_image, run_in_workdir
from zn_tmux import Session, check, placeholder_errors_if_unbuilt

SERIAL = "776ABCD123"
BLOCK = slice(0x03B, 0x080)
LIMIT = 185.0


def log_lines(path):
    try:
        with open(path) as f:
            return [line.strip() for line in f if line.strip()]
    except FileNotFoundError:
        return []


def wait_log(path, pattern, what, timeout):
    deadline = time.time() + timeout
    while time.time() < deadline:
        for line in log_lines(path):
            m = re.match(pattern, line)
            if m:
                return m
        time.sleep(0.2)
    raise AssertionError("the transmitter log never showed %s: %r" % (what, log_lines(path)))


def run(workdir):
    image_path, image = build_image(workdir, "radio.img", SERIAL)
    log = os.path.join(workdir, "transmitter.log")
    radio = Radiosim(workdir, "com1", image_path, ["--transmitter-log", log])
    try:
        with Session(env={"ZN410_COM1": radio.link}, workdir=workdir,
                     files=placeholder_errors_if_unbuilt()) as s:
            to_alignment_menu(s)
            s.send("F7")
            s.wait_for("TRANSMITTER POWER ADJUSTMENT", timeout=20)
            s.wait_for("TRANSMITTER OFF", timeout=20)
            s.send("F6")
            s.wait_for("TRANSMITTER ON", timeout=10)
            wait_log(log, r"[0-9.]+ keyed by PTT$", "the keying", 10)
            for _ in range(4):
                press_until_it_moves(s, "Up", shown_value)
            s.send("Up")
            s.wait_for("CAUTION: Power Raised More Than 4 Steps", timeout=10)
            # Left unanswered: the key-up limit must end it, well before the radio's own.
            m = wait_log(log, r"[0-9.]+ (de-keyed by .*) after ([0-9.]+) s$", "a de-key",
                         timeout=260)
            cause, keyed_for = m.group(1), float(m.group(2))
            print("transmitter: %s after %.1f s" % (cause, keyed_for))
            check(cause == "de-keyed by PTT", "the program de-keyed the radio: %r" % cause)
            check(keyed_for <= LIMIT, "de-keyed within %.0f s of the keying: %.1f s" %
                  (LIMIT, keyed_for))
            s.wait_for("Transmitter Keyed Too Long", timeout=20)
            check("CAUTION" not in s.text(), "box 25 closed at the limit", s)
            check("TRANSMITTER OFF" in s.text(), "the screen shows the transmitter off", s)
            s.send("F2")
            s.wait_gone("Transmitter Keyed Too Long")
            s.send("F10")
            s.wait_for("The New Value Has Not Been Programmed.")
            s.send("F10")
            s.wait_for("ALIGNMENT MENU", timeout=20)
        dumped = radio.stop()
    finally:
        radio.kill()
    check(dumped[BLOCK] == image[BLOCK], "the alignment block is as it was before the visit")
    print("alignment block unchanged, power flags restored")


def main():
    return run_in_workdir("zn410-e2e-keyed-deadline-", run)


if __name__ == "__main__":
    sys.exit(main())
