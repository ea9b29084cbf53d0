#!/usr/bin/env python3
"""Checks the layering of the source tree.

Every folder is one library and one layer, and an include may only point down:

    platform < codeplug < shell < link < transfer < archive, editor, service < print < app

link/ sits on codeplug and platform only (it draws nothing, so it never needs the shell), its
framing (link/frame/) on platform alone, and sim/ on codeplug and the framing; the curses backend
(platform/curses/) is reached by app/ alone. transfer/core/, the transfers without a terminal,
sits on the link and never on the shell; transfer/'s screens and everything above use it. tools/
may use any layer but app/.

Both include forms are read ("shell/menu.h" and <shell/menu.h>: every library exports the source
root, so either compiles). A test under tests/<layer>/ is held to the layer it tests, with the
simulated radio as its peer; a file of tests/support/ stands at the layers it includes, and a
test that includes it must be allowed those too. Each folder's CMakeLists.txt must build the
folder's own library and link only the libraries of the layers it may use.

No two source files (tests included) may share a base name, so a name says which file it is.

It also looks for system calls (and the POSIX headers that declare them), and for the library
calls that reach the operating system as surely (std::filesystem operations, file streams, the
environment, std::system, sleeps), outside platform/. Tests may touch the system. A file named in
the allow-list (one path a line, # for comments) is reported but does not fail the check: it lists
the offenders still waiting for their move into platform/.

Exit status 0 when the tree keeps every rule, 1 otherwise.
"""

import argparse
import os
import re
import sys

# One row per layer: its folder, the CMake library the folder builds (None: programs only), and
# the layers it may use besides itself. A new library is a new row; the layers above it that may
# use it name it in their lists.
BELOW_LINK = ["platform", "codeplug", "link/frame"]
BELOW_TRANSFER = ["platform", "codeplug", "shell", "link/frame", "link", "transfer/core"]
BELOW_WORK = BELOW_TRANSFER + ["transfer"]
BELOW_PRINT = BELOW_WORK + ["archive", "editor", "service"]
LAYER_TABLE = [
    ("platform", "zn_platform", []),
    ("platform/curses", "zn_curses", ["platform"]),
    ("codeplug", "zn_codeplug", ["platform"]),
    ("shell", "zn_shell", ["platform", "codeplug"]),
    ("link/frame", "zn_bus_frame", ["platform"]),
    ("link", "zn_link", BELOW_LINK),
    ("transfer/core", "zn_transfer_core", BELOW_LINK + ["link"]),
    ("transfer", "zn_transfer", BELOW_TRANSFER),
    ("archive", "zn_archive", BELOW_WORK),
    ("editor", "zn_editor", BELOW_WORK),
    ("service", "zn_service", BELOW_WORK),
    ("print", "zn_print", BELOW_PRINT),
    ("sim", "zn_sim", ["platform", "codeplug", "link/frame"]),
    ("app", None, BELOW_PRINT + ["print", "sim", "platform/curses"]),
    ("tools", None, BELOW_PRINT + ["print", "sim"]),
]
ALLOWED = {folder: uses for folder, _, uses in LAYER_TABLE}
LIBRARY_OF = {folder: library for folder, library, _ in LAYER_TABLE if library}
LAYER_OF_LIBRARY = {library: folder for folder, library in LIBRARY_OF.items()}
# Longest first, so link/frame/x.h is the framing's and not the link's.
LAYERS = sorted(ALLOWED, key=len, reverse=True)
# The test folders that test no one layer, and the layer whose rules they keep: the fuzz targets
# reach every layer.
EVERY_LAYER = "every layer"
ALLOWED[EVERY_LAYER] = sorted(ALLOWED)
TEST_FOLDERS = {"tests/fuzz": EVERY_LAYER, "tests/tools": "tools", "tests/e2e": EVERY_LAYER}
# What a test may use besides its layer's own: the simulated radio is every test's peer, and the
# link is the simulated radio's.
TEST_PEERS = {"sim": ["sim", "link"]}
DEFAULT_TEST_PEERS = ["sim"]
# Files that stand at the layers they include, when a test includes them: the tests' own support,
# and the tools' libraries (the help compiler makes the help tests' files).
SUPPORT = "tests/support"
STANDS_AT_INCLUDES = (SUPPORT + "/", "tools/")

# Headers the build writes, and the layer that owns them.
GENERATED = {"zn_build_info.h": "shell", "zn_version.h": "platform"}

SOURCE_SUFFIXES = (".cpp", ".h")
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')
# The headers of the POSIX calls; <signal.h> and <sys/types.h> give names and types only.
POSIX_HEADER = re.compile(
    r"^(unistd|fcntl|termios|dirent|poll|spawn|pty|pwd|grp|utime|glob|ftw)\.h$"
    r"|^(asm|linux)/|^sys/(?!types\.h$)|^fstream$")
SYSTEM_CALLS = (
    "open openat creat read pread write pwrite close rename renameat renameat2 link linkat "
    "symlink unlink unlinkat mkdir mkdirat rmdir fsync fdatasync sync syncfs fcntl flock "
    "lockf ioctl stat fstat lstat fstatat statvfs fstatvfs ftruncate truncate lseek dup dup2 "
    "dup3 pipe pipe2 poll ppoll select fork vfork execv execve execvp execl execlp kill "
    "waitpid wait mkstemp mkostemp opendir readdir closedir access faccessat chmod fchmod "
    "chown fchown utimensat tcgetattr tcsetattr tcflush tcdrain cfsetispeed cfsetospeed "
    "posix_spawn posix_spawnp fopen freopen popen pclose remove system gethostname getenv "
    "secure_getenv setenv unsetenv putenv").split()
# A call of one of them: not a member (. or ->), not a name of our own that merely ends so
# (SomeRead), and either plain, ::global or std:: qualified.
CALL = re.compile(r"(?<![\w.>:])(?:::|std::)?(" + "|".join(SYSTEM_CALLS) + r")\s*\(")
# A declaration that looks like a call: `BusLink link(port)`, `std::vector<char> read(n)`.
DECLARATION = re.compile(r"(?:>|\b(?!(?:return|else|case|throw|co_return)\b)[A-Za-z_]\w*)\s*$")
# Any other qualification (file.read(, archive::remove() is not a system call.
OTHER_QUALIFIER = re.compile(r"(\w+)::$")
# The names of std::filesystem that are values and never look at the disk.
FILESYSTEM_VALUES = ("path filesystem_error perms perm_options file_type copy_options "
                     "directory_options")
FILESYSTEM_ALIAS = re.compile(r"\bnamespace\s+(\w+)\s*=\s*(?:::)?std::filesystem\s*;")
# Library uses that reach the operating system: (pattern, what the fault calls it).
LIBRARY_USES = [
    (re.compile(r"(?<![\w:])(?:std::)?(?:basic_)?([io]?fstream|filebuf)\b"), "uses std::%s"),
    (re.compile(r"\b(sleep_for|sleep_until)\s*\("), "calls %s()"),
]


def layer_of(path):
    """The layer of a path relative to the root, or None for one outside the layers."""
    for layer in LAYERS:
        if path == layer or path.startswith(layer + "/"):
            return layer
    return None


def test_layer_of(path):
    """The layer whose rules a file under tests/ keeps; None for tests/support/."""
    for folder, layer in TEST_FOLDERS.items():
        if path.startswith(folder + "/"):
            return layer
    if path.startswith(SUPPORT + "/"):
        return None
    return layer_of(path[len("tests/"):])


def walk(root, top, suffixes):
    for folder, dirs, files in os.walk(os.path.join(root, top)):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(suffixes):
                yield os.path.relpath(os.path.join(folder, name), root)


def tops():
    return sorted(set(layer.split("/")[0] for layer in ALLOWED))


def source_files(root):
    for top in tops():
        yield from walk(root, top, SOURCE_SUFFIXES)


def same_names(root):
    """Source files of the tree, tests included, whose base name another one has too."""
    seen = {}
    for top in tops() + ["tests"]:
        for path in walk(root, top, SOURCE_SUFFIXES + (".py",)):
            seen.setdefault(os.path.basename(path), []).append(path)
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


def includes(lines):
    """(line number, target, quoted) for each include."""
    for number, line in enumerate(lines, 1):
        match = INCLUDE.match(line)
        if match:
            quoted = match.group(1) is not None
            yield number, match.group(1) if quoted else match.group(2), quoted


def resolve(root, path, target, quoted):
    """The tree file an include names (relative to the root), GENERATED's name for a header the
    build writes, or None when it names no file of the tree (a system header)."""
    if target in GENERATED:
        return target
    candidates = [target]
    if path.startswith("tests/"):
        candidates.append(os.path.join("tests", target))  # the tests' own include root
    if quoted:
        candidates.append(os.path.normpath(os.path.join(os.path.dirname(path), target)))
    for candidate in candidates:
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def layers_reached(root, target, support_cache):
    """The layers a file that a test includes stands at: its own, or for a file of tests/support/
    or tools/ every layer it includes, through the files of the same kind it includes in turn."""
    if target in GENERATED:
        return {GENERATED[target]}
    if not target.startswith(STANDS_AT_INCLUDES):
        return {test_layer_of(target) if target.startswith("tests/") else layer_of(target)}
    if target in support_cache:
        return support_cache[target]
    support_cache[target] = set()  # a cycle of support files adds nothing
    reached = set()
    with open(os.path.join(root, target), encoding="utf-8", errors="replace") as f:
        lines = f.read().split("\n")
    for _, name, quoted in includes(lines):
        resolved = resolve(root, target, name, quoted)
        if resolved is not None:
            reached |= layers_reached(root, resolved, support_cache)
    support_cache[target] = reached
    return reached


def include_faults(root, path, lines, support_cache):
    """An include of a tree file above or beside the file's layer, or of a quoted name that is no
    file of the tree."""
    is_test = path.startswith("tests/")
    layer = test_layer_of(path) if is_test else layer_of(path)
    if is_test and layer is None:
        return  # tests/support/: held to what it includes by the tests that include it
    allowed = set(ALLOWED[layer]) | {layer}
    if is_test:
        allowed |= set(TEST_PEERS.get(layer, DEFAULT_TEST_PEERS))
    for number, target, quoted in includes(lines):
        resolved = resolve(root, path, target, quoted)
        if resolved is None:
            if quoted:
                yield "%s:%d: includes %s, which is no file of the tree" % (path, number, target)
            continue
        if is_test:
            reached = layers_reached(root, resolved, support_cache)
        else:
            reached = {GENERATED.get(resolved) or layer_of(resolved)}
        above = sorted(reached - allowed)
        if above:
            uses = ", ".join(ALLOWED[layer]) or "nothing else"
            through = ""
            if resolved.startswith(STANDS_AT_INCLUDES):
                through = " (which includes %s)" % ", ".join(above)
            yield "%s:%d: includes %s%s: %s may include only %s" % (path, number, target, through,
                                                                   layer, uses)


CMAKE_CALL = re.compile(r"\b(zn_folder_library|add_library|target_link_libraries)\s*\(([^)]*)\)",
                        re.S)


def cmake_faults(root):
    """A layer folder that builds another library than its own, or links a library of a layer it
    may not use."""
    for folder, library, _ in LAYER_TABLE:
        lists = os.path.join(folder, "CMakeLists.txt")
        if not os.path.isfile(os.path.join(root, lists)):
            continue
        with open(os.path.join(root, lists), encoding="utf-8") as f:
            text = re.sub(r"#[^\n]*", "", f.read())
        for match in CMAKE_CALL.finditer(text):
            number = text.count("\n", 0, match.start()) + 1
            words = match.group(2).split()
            if match.group(1) != "target_link_libraries" and words and library and \
                    words[0] != library:
                yield "%s:%d: builds %s: the library of %s is %s" % (lists, number, words[0],
                                                                     folder, library)
            for word in words[1:]:
                used = LAYER_OF_LIBRARY.get(word)
                if used and used != folder and used not in ALLOWED[folder]:
                    uses = ", ".join(ALLOWED[folder]) or "nothing else"
                    yield "%s:%d: links %s (%s): %s may use only %s" % (lists, number, word, used,
                                                                        folder, uses)


def filesystem_uses(line, aliases):
    qualifiers = "|".join(["std::filesystem"] + [re.escape(a) for a in aliases])
    values = "|".join(FILESYSTEM_VALUES.split())
    pattern = r"(?<![\w:])(?:::)?(?:%s)::(?!(?:%s)\b)(\w+)" % (qualifiers, values)
    for match in re.finditer(pattern, line):
        yield "uses std::filesystem::%s" % match.group(1)


def system_calls(path, text):
    if layer_of(path) in ("platform", "platform/curses"):
        return
    for number, target, quoted in includes(text.split("\n")):
        if not quoted and POSIX_HEADER.search(target):
            yield "%s:%d: includes <%s>" % (path, number, target)
    code = strip_comments_and_strings(text)
    aliases = FILESYSTEM_ALIAS.findall(code)
    for number, line in enumerate(code.split("\n"), 1):
        if line.lstrip().startswith("#"):
            continue
        for use in filesystem_uses(line, aliases):
            yield "%s:%d: %s" % (path, number, use)
        for pattern, fault in LIBRARY_USES:
            for match in pattern.finditer(line):
                yield "%s:%d: %s" % (path, number, fault % match.group(1))
        for match in CALL.finditer(line):
            before = line[:match.start()]
            qualified = line[match.start():].startswith(("::", "std::"))
            if OTHER_QUALIFIER.search(before) and not qualified:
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


def read(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        return f.read()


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
    support_cache = {}
    for path in source_files(root):
        text = read(root, path)
        faults.extend(include_faults(root, path, text.split("\n"), support_cache))
        for call in system_calls(path, text):
            offenders.add(path)
            (waiting if path in allowed else faults).append(call)
    for path in walk(root, "tests", SOURCE_SUFFIXES):
        faults.extend(include_faults(root, path, read(root, path).split("\n"), support_cache))

    faults.extend(cmake_faults(root))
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
