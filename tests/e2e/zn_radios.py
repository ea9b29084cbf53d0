"""Simulated radios for end-to-end runs: codeplug images made with zn410-codeplug, and
zn410-radiosim serving one on a pseudo-terminal with real line timing."""
import os
import shutil
import signal
import subprocess
import tempfile
import time

from zn_tmux import BUILD_DIR, check

RADIOSIM = os.path.join(BUILD_DIR, "tools", "radiosim", "zn410-radiosim")
CODEPLUG_TOOL = os.path.join(BUILD_DIR, "tools", "codeplug", "zn410-codeplug")
SKIP = 77  # CTest's skip code, for a tool that is not built

MODEL = "V58QRN5PB1_W"
RANGE = "8"


def tools_missing():
    """The name of a companion program that is not built, or None."""
    for tool in (RADIOSIM, CODEPLUG_TOOL):
        if not os.path.exists(tool):
            return tool
    return None


def run_in_workdir(prefix, run):
    """Runs `run(workdir)` in a fresh folder removed afterwards; SKIP when a tool is not built."""
    missing = tools_missing()
    if missing:
        print("%s is not built" % missing)
        return SKIP
    workdir = tempfile.mkdtemp(prefix=prefix)
    try:
        run(workdir)
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
    return 0


def checksum(data):
    """The codeplug's checksum rule: the two's complement of the byte sum."""
    return (256 - sum(data) % 256) % 256


def build_image(workdir, name, serial, model=MODEL, range_code=RANGE):
    """The default codeplug of a model, as a file in `workdir` and as bytes."""
    path = os.path.join(workdir, name)
    subprocess.run([CODEPLUG_TOOL, "new", "--model", model, "--range", range_code, "--serial",
                    serial, "-o", path], check=True, stdout=subprocess.DEVNULL)
    with open(path, "rb") as f:
        return path, bytearray(f.read())


def read_file(path):
    with open(path, "rb") as f:
        return bytearray(f.read())


class Radiosim:
    """zn410-radiosim with a link to its device in the working folder; its image is dumped when it
    stops."""

    def __init__(self, workdir, name, image_path, args=()):
        """`image_path` None: a blank board."""
        self.link = os.path.join(workdir, name)
        self.dump = os.path.join(workdir, name + ".dump")
        memory = ["--blank"] if image_path is None else ["--image", image_path]
        self.process = subprocess.Popen(
            [RADIOSIM] + memory + ["--link", self.link, "--dump", self.dump]
            + list(args), stdout=subprocess.PIPE, text=True)
        self.device = self.process.stdout.readline().strip()
        check(self.device.startswith("/dev/"), "radiosim printed its device: %r" % self.device)

    def unplug(self):
        """Pulls the line out, as a USB adapter: its device and the link to it go."""
        self._toggle_plug(plugged=False)

    def plug_in(self):
        """Plugs the line in again: a new device at the same link."""
        self._toggle_plug(plugged=True)

    def _toggle_plug(self, plugged, timeout=10.0):
        self.process.send_signal(signal.SIGUSR2)
        deadline = time.monotonic() + timeout
        while os.path.lexists(self.link) != plugged:
            check(time.monotonic() < deadline,
                  "radiosim's line is %s" % ("plugged in again" if plugged else "pulled out"))
            time.sleep(0.01)

    def stop(self):
        """Ends it and gives the 2,560 bytes the radio held at the end."""
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=10)
        return read_file(self.dump)

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
