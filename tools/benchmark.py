#!/usr/bin/env python3
"""The figures of a build that no test may judge: the bus's speed over zn410-radiosim for every
adapter and window, the program's terminal bytes, its start-up time and the peak memory of a whole
read, and the archive index operations at 32,767 records. Prints one table: each figure, its goal,
the limit above which the benchmark fails, and the load average (1 minute) it ran at.

A goal is what the program should reach on a quiet machine; missing it is told, not failed. The
benchmark fails only above a limit that no load explains, a gross regression: a read at half
again its floor, a typed key of more than 64 bytes.

usage: tools/benchmark.py [--quick] BUILD   (tools/benchmark.sh is the same)
"""
import argparse
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

ADAPTERS = [(0, "UART (0 ms)"), (1, "USB, low latency (1 ms)"), (16, "USB, default timer (16 ms)")]
# One column each. "not set": the window the program chooses itself when ZN410_BUS_WINDOW is unset.
WINDOWS = [("window 1", ["--window", "1"]), ("window 16", ["--window", "16"]),
           ("not set", ["--window", "unset"])]
# Blocks per case with --quick (CI): half as many as the full run's 64 where a block takes about
# its floor, a tenth of the codeplug on the UART with a window of 1, and a quarter of the full
# run's 32 where each block takes several times its floor. Not set at 16 ms it keeps half the
# codeplug: each connection's first requests go one character at a time, which fewer blocks
# would count several times over.
QUICK_DEFAULT_BLOCKS = 32
QUICK_BLOCKS = {(16, "window 1"): 8, (16, "not set"): 160}

# The bus's goals and limits as times the floor, by adapter and window; a window without an entry
# is measured only (one character in flight waits a USB adapter's latency on every echo). The
# window the program chooses is held to the UART's goal for both directions.
BUS_GOALS = {
    "read": {0: {"window 1": 1.03, "window 16": 1.03, "not set": 1.03},
             1: {"window 16": 1.05, "not set": 1.06},
             16: {"window 16": 1.25, "not set": 1.25}},
    "program": {0: {"window 1": 1.04, "window 16": 1.03, "not set": 1.03},
                1: {"window 16": 1.05, "not set": 1.06},
                16: {"window 16": 1.25, "not set": 1.25}},
}
BUS_LIMITS = {0: 1.5, 1: 1.5, 16: 2.0}
CPU_GOAL, CPU_LIMIT = 0.05, 0.5

# The terminal figures of tests/e2e/terminal_bytes.py: the goal is the test's own bound, the
# limit twice that (a typed key: 64 bytes).
TERMINAL_FIGURES = [
    "main menu from scratch", "undefined key (status message)", "main menu to GET / SAVE MENU",
    "whole read (screen, progress, menu)", "progress while counting blocks",
    "GET / SAVE MENU back to main menu", "one typed character in a field (worst)",
]
TYPED_KEY_LIMIT = 64
PROGRAM_FIGURES = [
    # the figure, its line in terminal_bytes.py, unit, goal, limit
    ("start-up to the first screen", "start-up to the first screen:", "ms", 200, 2000),
    ("a lone Esc answered", "lone Esc answered after", "ms", 150, 1000),
    ("peak memory of a whole read (VmHWM)", "peak memory after a whole read (VmHWM):", "kB",
     8192, 32768),
]
ARCHIVE_GOAL_MS, ARCHIVE_LIMIT_MS = 100, 1000


def load_average():
    with open("/proc/loadavg") as f:
        return float(f.read().split()[0])


def run(command, env=None, judged=False):
    """The command's output; the benchmark stops when it fails. A `judged` command (a test that
    also gives figures) may fail its own bounds: its figures are still read."""
    done = subprocess.run(command, stdout=subprocess.PIPE, text=True, env=env)
    if done.returncode != 0 and not (judged and done.returncode == 1):
        sys.stdout.write(done.stdout)
        raise SystemExit("benchmark: %s failed with status %d" % (command[0], done.returncode))
    return done.stdout


class Table:
    """Sections of rows, every row the same seven cells: the figure, three values (the three
    windows of the bus, or one value), its goal, its limit and the load it ran at."""
    WIDTHS = [40, 16, 15, 15, 18, 13]

    def __init__(self):
        self.lines = []
        self.failed = []

    def section(self, title, values):
        self.lines.append(None)
        self.lines.append([title] + values + [""] * (3 - len(values)) + ["goal", "fails above",
                                                                         "load"])

    def row(self, figure, values, goal, limit, load, over_limit):
        self.lines.append([figure] + values + [""] * (3 - len(values)) + [goal, limit, load])
        if over_limit:
            self.failed.append(figure)

    def print(self):
        for cells in self.lines:
            if cells is None:
                print()
                continue
            line = "".join(c.ljust(w) for c, w in zip(cells, self.WIDTHS)) + cells[-1]
            print(line.rstrip())


def measure_bus(build, quick):
    """{(adapter, window): (the case's fields, the load average after it)}."""
    speed = os.path.join(build, "tools", "radiosim", "zn410-bus-speed")
    radiosim = os.path.join(build, "tools", "radiosim", "zn410-radiosim")
    measured = {}
    for adapter, _ in ADAPTERS:
        for window, args in WINDOWS:
            command = [speed, radiosim, "--adapter", str(adapter), "--tsv"] + args
            if quick:
                blocks = QUICK_BLOCKS.get((adapter, window), QUICK_DEFAULT_BLOCKS)
                command += ["--blocks", str(blocks)]
            header, line = run(command).strip().splitlines()[-2:]
            fields = dict(zip(header.split("\t"), line.split("\t")))
            measured[(adapter, window)] = (fields, load_average())
    return measured


def bus_cells(measured, cell):
    """The cells of one row of the bus, their loads, and whether one is above its limit;
    `cell(window, fields)` gives a window's text and whether it is above its limit."""
    cells, loads, over = [], [], False
    for window, _ in WINDOWS:
        fields, load = measured[window]
        text, above = cell(window, fields)
        cells.append(text)
        loads.append("%.1f" % load)
        over = over or above
    return cells, " ".join(loads), over


def bus_figures(build, quick, table):
    measured = measure_bus(build, quick)
    table.section("bus, times the floor (blocks)", [w for w, _ in WINDOWS])
    for adapter, adapter_name in ADAPTERS:
        cases = {w: measured[(a, w)] for a, w in measured if a == adapter}
        for what in ("read", "program"):
            goals = BUS_GOALS[what].get(adapter, {})

            def cell(window, fields):
                value = float(fields[what])
                goal = goals.get(window)
                mark = "*" if goal is None else " !" if value > goal else ""
                return ("%.4f (%s)%s" % (value, fields["blocks"], mark),
                        goal is not None and value > BUS_LIMITS[adapter])

            cells, loads, over = bus_cells(cases, cell)
            goal = ", ".join("%.2f" % goals[w] if w in goals else "-" for w, _ in WINDOWS)
            table.row("%s, %s" % (what, adapter_name), cells, goal, "%.1f" % BUS_LIMITS[adapter],
                      loads, over)

    def cpu_cell(window, fields):
        share = float(fields["read_cpu"])
        return "%.1f %%%s" % (100 * share, " !" if share > CPU_GOAL else ""), share > CPU_LIMIT

    uart = {w: measured[(a, w)] for a, w in measured if a == 0}
    cells, loads, over = bus_cells(uart, cpu_cell)
    table.row("program's CPU while reading, UART", cells, "%.0f %%" % (100 * CPU_GOAL),
              "%.0f %%" % (100 * CPU_LIMIT), loads, over)


def program_figures(build, table):
    env = dict(os.environ, ZN_BINARY_DIR=build, ZN_SOURCE_DIR=ROOT)
    output = run([sys.executable, os.path.join(ROOT, "tests", "e2e", "terminal_bytes.py")], env,
                 judged=True)
    load = "%.1f" % load_average()
    table.section("the program, on a terminal", ["value"])
    for name in TERMINAL_FIGURES:
        m = re.search(re.escape(name) + r":\s+(\d+) bytes .* bound (\d+)", output)
        if not m:
            raise SystemExit("benchmark: terminal_bytes.py gave no figure %r" % name)
        value, bound = int(m.group(1)), int(m.group(2))
        limit = TYPED_KEY_LIMIT if "typed character" in name else 2 * bound
        mark = " !" if value > bound else ""
        table.row(name, ["%d B%s" % (value, mark)], "%d B" % bound, "%d B" % limit, load,
                  value > limit)
    for name, label, unit, goal, limit in PROGRAM_FIGURES:
        m = re.search(re.escape(label) + r" (\d+) " + unit, output)
        if not m:
            raise SystemExit("benchmark: terminal_bytes.py gave no figure %r" % name)
        value = int(m.group(1))
        mark = " !" if value > goal else ""
        table.row(name, ["%d %s%s" % (value, unit, mark)], "%d %s" % (goal, unit),
                  "%d %s" % (limit, unit), load, value > limit)


def archive_figures(build, table):
    output = run([os.path.join(build, "tests", "archive", "zn_archive_scale")])
    load = "%.1f" % load_average()
    table.section("archive index of 32,767 records", ["value"])
    for line in output.splitlines():
        m = re.match(r"(\S.*?)\s+([0-9.]+) ms$", line)
        if not m or m.group(1).startswith("reference"):
            continue
        value = float(m.group(2))
        mark = " !" if value > ARCHIVE_GOAL_MS else ""
        table.row(m.group(1), ["%.2f ms%s" % (value, mark)], "%d ms" % ARCHIVE_GOAL_MS,
                  "%d ms" % ARCHIVE_LIMIT_MS, load, value > ARCHIVE_LIMIT_MS)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--quick", action="store_true",
                        help="fewer blocks where a case's figure stays meaningful (for CI)")
    parser.add_argument("build", help="the build folder")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    table = Table()
    bus_figures(build, args.quick, table)
    program_figures(build, table)
    archive_figures(build, table)
    table.print()
    print()
    print("(N) blocks of 8 bytes read and programmed; * measured only: no goal, no limit; "
          "! the goal is missed")
    if table.failed:
        print("benchmark: FAILED, above the limit: %s" % "; ".join(table.failed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
