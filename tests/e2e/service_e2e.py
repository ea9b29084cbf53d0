"""The service screens over the real serial code and zn410-radiosim with real line timing.

  SERVICE, ALIGNMENT, TX POWER: key with F6, raise the power with Up until the bench reading's
  power rises, program with F8; then DEVIATION: a change left with F10 F10 is not stored; then
  DEVIATION keyed and the program sent SIGTERM: the radio is de-keyed by the program, not by its
  own time limit. The radio's alignment block (in --dump) holds the new power with a correct
  checksum and the old deviation.
"""
import os
import re
import sys
import time

from zn_journeys import press_until_it_moves
from zn_radios import Radiosim, build_image, read_file, run_in_workdir
from zn_tmux import Session, check, placeholder_errors_if_unbuilt

SERIAL = "776ABCD123"
BLOCK = slice(0x03B, 0x080)
POWER_SET = 0x03B + 3
DEVIATION = 0x03B + 35


def bench_line(path):
    try:
        with open(path) as f:
            return f.read().strip()
    except FileNotFoundError:
        return ""


def bench_power(path):
    m = re.search(r"power ([0-9.]+) W", bench_line(path))
    return float(m.group(1)) if m else None


def wait_bench(path, test, what, timeout=10.0):
    deadline = time.time() + timeout
    while time.time() < deadline:
        line = bench_line(path)
        if test(line):
            return line
        time.sleep(0.05)
    raise AssertionError("bench never showed %s; last reading %r" % (what, bench_line(path)))


def to_alignment_menu(s):
    s.to_main_menu()
    s.send("F2")
    s.wait_for("SERVICE MENU")
    s.send("F2")
    s.wait_for("ALIGNMENT MENU", timeout=20)


def shown_value(s):
    m = re.search(r"Relative Value = +([0-9]{3})", s.text())
    return int(m.group(1)) if m else None


def adjust_power(s, bench):
    s.send("F7")
    s.wait_for("TRANSMITTER POWER ADJUSTMENT", timeout=20)
    s.wait_for("TRANSMITTER OFF", timeout=20)
    s.send("F6")
    s.wait_for("TRANSMITTER ON", timeout=10)
    wait_bench(bench, lambda l: l.startswith("TX ON"), "the transmitter on")
    start = bench_power(bench)
    stored = shown_value(s)
    press_until_it_moves(s, "Up", shown_value)
    s.wait_for("Relative Value =  %03d" % (stored + 1))
    # The keyed writes go out at the bus's real speed.
    wait_bench(bench, lambda l: (bench_power(bench) or 0) > start, "the power rising")
    raised = bench_power(bench)
    s.send("F8")
    s.wait_for("ALIGNMENT MENU", timeout=30)
    wait_bench(bench, lambda l: l.startswith("TX OFF"), "the transmitter off")
    print("TX POWER: value %d -> %d, bench %s W -> %s W" % (stored, stored + 1, start, raised))
    return stored + 1


def deviation_left_unprogrammed(s):
    s.send("F3")
    s.wait_for("TRANSMITTER DEVIATION", timeout=20)
    s.wait_for("TRANSMITTER OFF", timeout=20)
    s.send("Up")
    s.send("F10")
    s.wait_for("The New Value Has Not Been Programmed.")
    s.send("F10")
    s.wait_for("ALIGNMENT MENU", timeout=20)


def deviation_keyed_then_sigterm(s, bench):
    s.send("F3")
    s.wait_for("TRANSMITTER OFF", timeout=20)
    s.send("F6")
    wait_bench(bench, lambda l: l.startswith("TX ON"), "the transmitter on")
    s.signal_program("TERM")
    s.wait_for("ZN410-EXITED", timeout=20)
    line = wait_bench(bench, lambda l: l.startswith("TX OFF"), "the transmitter off")
    check(line == "TX OFF", "the program de-keyed the radio, not its time limit: %r" % line)


def run(workdir):
    image_path, image = build_image(workdir, "radio.img", SERIAL)
    bench = os.path.join(workdir, "bench.txt")
    radio = Radiosim(workdir, "com1", image_path, ["--bench", bench])
    try:
        with Session(env={"ZN410_COM1": radio.link}, workdir=workdir,
                     files=placeholder_errors_if_unbuilt()) as s:
            to_alignment_menu(s)
            programmed = adjust_power(s, bench)
            deviation_left_unprogrammed(s)
            deviation_keyed_then_sigterm(s, bench)
        dumped = radio.stop()
    finally:
        radio.kill()
    block = dumped[BLOCK]
    check(sum(block) % 256 == 0, "the radio's alignment block sums to 0")
    check(dumped[POWER_SET] == programmed == image[POWER_SET] + 1,
          "the power set is %d, programmed %d" % (dumped[POWER_SET], programmed))
    check(dumped[DEVIATION] == image[DEVIATION], "the deviation left with F10 F10 is unchanged")
    others = [hex(0x03B + i) for i in range(len(block) - 1)
              if 0x03B + i != POWER_SET and block[i] != image[0x03B + i]]
    check(not others, "nothing else of the block changed; differs at %s" % others)
    print("alignment block: power set %d, checksum good" % dumped[POWER_SET])


def main():
    return run_in_workdir("zn410-e2e-service-", run)


if __name__ == "__main__":
    sys.exit(main())
