#!/usr/bin/env python3
"""Checks the layering of the source tree.

Every folder is one layer, and an #include may only point down:

    platform < codeplug < shell < link < transfer < archive, editor, service < print < app

link/ sits on codeplug and platform only (it draws nothing, so it never needs the shell), its
framing (link/frame/) on platform alone, and sim/ on codeplug and the framing. transfer/core/, the
transfers without a terminal, sits on the link and never on the shell; transfer/'s screens and
everything above use it. tools/ may use any
layer but app/; tests/ are not checked.

No two source files (tests included) may share a base name, so a name says which file it is.

It also looks for system calls (and the POSIX headers that declare them) outside platform/. A
file named in the allow-list (one path a line, # for comments) is reported but does not fail the
check: it lists the offenders still waiting for their move into platform/.

Exit status 0 when the tree keeps both rules, 1 otherwise.
"""

import argparse
import os
import re
import sys

# What each layer may include besides itself.
BELOW_LINK = ["platform", "codeplug", "link/frame"]
BELOW_TRANSFER = ["platform", "codeplug", "shell", "link/frame", "link", "transfer/core"]
BELOW_WORK = BELOW_TRANSFER + ["transfer"]
BELOW_PRINT = BELOW_WORK + ["archive", "editor", "service"]
ALLOWED = {
    "platform": [],
    "codeplug": ["platform"],
    "shell": ["platform", "codeplug"],
    "link/frame": ["platform"],
    "link": BELOW_LINK,
    "transfer/core": BELOW_LINK + ["link"],
    "transfer": BELOW_TRANSFER,
    "archive": BELOW_WORK,
    "editor": BELOW_WORK,
    "service": BELOW_WORK,
    "print": BELOW_PRINT,
    "sim": ["platform", "codeplug", "link/frame"],
    "app": BELOW_PRINT + ["print", "sim"],
    "tools": BELOW_PRINT + ["print", "sim"],
}
# Longest first, so link/frame/x.h is the framing's and not the link's.
LAYERS = sorted(ALLOWED, key=len, reverse=True)

# Headers the build writes, and the layer that owns them.
GENERATED = {"zn_build_info.h": "shell", "zn_version.h": "platform"}

SOURCE_SUFFIXES = (".cpp", ".h")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SYSTEM_INCLUDE = re.compile(r"^\s*#\s*include\s*<([^>]+)>")
# The headers of the POSIX calls; <signal.h> and <sys/types.h> give names and types only.
POSIX_HEADER = re.compile(
    r"^(unistd|fcntl|termios|dirent|poll|spawn|pty|pwd|grp|utime|glob|ftw)\.h$"
    r"|^(asm|linux)/|^sys/(?!types\.h$)")
SYSTEM_CALLS = (
    "open openat creat read pread write pwrite close rename renameat renameat2 link linkat "
    "symlink unlink unlinkat mkdir mkdirat rmdir fsync fdatasync sync syncfs fcntl flock "
    "lockf ioctl stat fstat lstat fstatat statvfs fstatvfs ftruncate truncate lseek dup dup2 "
    "dup3 pipe pipe2 poll ppoll select fork vfork execv execve execvp execl execlp kill "
    "waitpid wait mkstemp mkostemp opendir readdir closedir access faccessat chmod fchmod "
    "chown fchown utimensat tcgetattr tcsetattr tcflush tcdrain cfsetispeed cfsetospeed "
    "posix_spawn posix_spawnp fopen freopen popen pclose remove system gethostname").split()
# A call of one of them: not a member (. or ->), not a name of our own that merely ends so
# (SomeRead), and either plain, ::global or std:: qualified.
CALL = re.compile(r"(?<![\w.>:])(?:::|std::)?(" + "|".join(SYSTEM_CALLS) + r")\s*\(")
# A declaration that looks like a call: `BusLink link(port)`, `std::vector<char> read(n)`.
DECLARATION = re.compile(r"(?:>|\b(?!(?:return|else|case|throw|co_return)\b)[A-Za-z_]\w*)\s*$")
# Any other qualification (file.read(, archive::remove() is not a system call.
OTHER_QUALIFIER = re.compile(r"(\w+)::$")


def layer_of(path):
    """The layer of a path relative to the root, or None for one outside the layers."""
    for layer in LAYERS:
        if path == layer or path.startswith(layer + "/"):
            return layer
    return None


def source_files(root):
    for top in sorted(set(layer.split("/")[0] for layer in ALLOWED)):
        base = os.path.join(root, top)
        for folder, dirs, files in os.walk(base):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root)


def same_names(root):
    """Source files of the tree, tests included, whose base name another one has too."""
    seen = {}
    for top in sorted(set(layer.split("/")[0] for layer in ALLOWED)) + ["tests"]:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES + (".py",)):
                    seen.setdefault(name, []).append(
                        os.path.relpath(os.path.join(folder, name), root))
    for name, paths in sorted(seen.items()):
        if len(paths) > 1:
            yield "%s: the same base name in %s" % (name, ", ".join(paths))


def strip_comments_and_strings(text):
    """The text with comments, string and character literals blanked, lines kept."""
    pattern = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'',
                         re.S)

    def blank(match):
        return re.sub(r"[^\n]", " ", match.group(0))

    return pattern.sub(blank, text)


def included_layer(root, path, target):
    """The layer an include names, or None when it names no file of the tree."""
    if target in GENERATED:
        return GENERATED[target]
    if os.path.exists(os.path.join(root, target)):
        return layer_of(target)
    beside = os.path.normpath(os.path.join(os.path.dirname(path), target))
    if os.path.exists(os.path.join(root, beside)):
        return layer_of(beside)
    return None


def include_faults(root, path, lines):
    layer = layer_of(path)
    for number, line in enumerate(lines, 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        target = match.group(1)
        to = included_layer(root, path, target)
        if to is None:
            yield "%s:%d: includes %s, which is no file of the tree" % (path, number, target)
        elif to != layer and to not in ALLOWED[layer]:
            allowed = ", ".join(ALLOWED[layer]) or "nothing else"
            yield "%s:%d: includes %s: %s may include only %s" % (path, number, target, layer,
                                                                   allowed)


def system_calls(path, text):
    if layer_of(path) == "platform":
        return
    for number, line in enumerate(text.split("\n"), 1):
        header = SYSTEM_INCLUDE.match(line)
        if header and POSIX_HEADER.search(header.group(1)):
            yield "%s:%d: includes <%s>" % (path, number, header.group(1))
    code = strip_comments_and_strings(text)
    for number, line in enumerate(code.split("\n"), 1):
        if line.lstrip().startswith("#"):
            continue
        for match in CALL.finditer(line):
            before = line[:match.start()]
            if OTHER_QUALIFIER.search(before) and not line[match.start():].startswith(("::", "std::")):
                continue
            if DECLARATION.search(before):
                continue
            if match.group(1) == "remove" and takes_several_arguments(line[match.end():]):
                continue  # std::remove(first, last, value), the algorithm
            yield "%s:%d: calls %s()" % (path, number, match.group(1))


def takes_several_arguments(rest):
    """Whether the call whose arguments start `rest` passes more than one: std::remove(first,
    last, value) is the algorithm, std::remove(path) the file call."""
    depth = 0
    for c in rest:
        if c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                return False
            depth -= 1
        elif c == "," and depth == 0:
            return True
    return False


def read_allow_list(path):
    if not path or not os.path.exists(path):
        return set()
    entries = set()
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                entries.add(line)
    return entries


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("--allow", help="allow-list of files that may still make system calls")
    args = parser.parse_args(argv)
    root = os.path.abspath(args.root)
    allowed = read_allow_list(args.allow)

    faults = []
    waiting = []
    offenders = set()
    for path in source_files(root):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        faults.extend(include_faults(root, path, text.split("\n")))
        for call in system_calls(path, text):
            offenders.add(path)
            (waiting if path in allowed else faults).append(call)

    faults.extend(same_names(root))
    for line in waiting:
        print("allowed for now: " + line)
    for entry in sorted(allowed - offenders):
        print("allow-list entry no longer needed: " + entry)
    for line in faults:
        print(line)
    if faults:
        print("%d layering fault(s)" % len(faults))
        return 1
    print("layers kept (%d file(s) still on the system-call allow-list)" %
          len(offenders & allowed))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
