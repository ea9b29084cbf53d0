"""An unknown TERM gets a clear message that names a TERM to try, and the terminal is untouched."""
import os
import pty
import sys

from zn_tmux import ZN410


def run(term):
    pid, fd = pty.fork()
    if pid == 0:
        os.environ["TERM"] = term
        os.execv(ZN410, [ZN410])
    output = b""
    while True:
        try:
            chunk = os.read(fd, 4096)
        except OSError:
            break
        if not chunk:
            break
        output += chunk
    _, status = os.waitpid(pid, 0)
    return os.waitstatus_to_exitcode(status), output.decode(errors="replace")


def main():
    code, text = run("no-such-terminal-type")
    print(text.strip())
    if code == 0 or "TERM=xterm-256color" not in text or "no-such-terminal-type" not in text:
        print("expected a refusal naming the TERM and one to try, got exit %d" % code)
        return 1
    if "\x1b[" in text:
        print("the refusal wrote escape sequences to the terminal")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
