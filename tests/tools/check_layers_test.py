#!/usr/bin/env python3
"""The layering check on small trees written for each case: it passes a tree that keeps the
order, and fails on an include that points up or sideways (in either include form, from a test
too), on a folder's CMake dependency on a higher layer, on two files of one name, and on a system
call or a library call that reaches the system outside platform/ unless the allow-list names the
file."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                     "check-layers.py")

# A tree that keeps every rule: each layer includes only what lies below it.
GOOD_TREE = {
    "platform/files.h": "#include <unistd.h>\nint Open();\n",
    "platform/files.cpp": '#include "platform/files.h"\nint Open() { return ::open("x", 0); }\n',
    "codeplug/image.h": '#include "platform/files.h"\n',
    "shell/menu.h": '#include "codeplug/image.h"\n#include "zn_build_info.h"\n',
    "link/frame/frame.h": '#include "platform/files.h"\n',
    "link/bus.h": '#include "link/frame/frame.h"\n#include "codeplug/image.h"\n',
    "transfer/core/blocks.h": '#include "link/bus.h"\n#include "codeplug/image.h"\n',
    "transfer/read.h": '#include "transfer/core/blocks.h"\n#include "shell/menu.h"\n',
    "archive/save.h": '#include "transfer/read.h"\n',
    "editor/screen.h": '#include "transfer/read.h"\n',
    "print/report.h": '#include "archive/save.h"\n#include "editor/screen.h"\n',
    "sim/radio.h": '#include "link/frame/frame.h"\n#include "codeplug/image.h"\n',
    "app/main.cpp": '#include "print/report.h"\n#include "sim/radio.h"\n',
    "tools/show/show_main.cpp": '#include "transfer/read.h"\n#include "tools/show/text.h"\n'
                                '#include "transfer/core/blocks.h"\n',
    "tools/show/text.h": "// std::remove(...) in a comment and file.read(buffer) are no calls\n"
                         'int Read(const char* s = "open(");\nvoid F(Reader& r) { r.read(); }\n',
    # The angle-bracket form of an include that points down, and a path as a value.
    "editor/names.h": "#include <filesystem>\n#include <shell/menu.h>\n"
                      "std::filesystem::path Folder(std::filesystem::path p);\n",
    "platform/curses/term.h": '#include "platform/files.h"\n',
    "app/terminal.cpp": '#include "platform/curses/term.h"\n',
    "platform/CMakeLists.txt": "zn_folder_library(zn_platform)\n",
    "platform/curses/CMakeLists.txt": "zn_folder_library(zn_curses DEPENDS zn_platform curses)\n",
    "shell/CMakeLists.txt": "# links zn_link? never\n"
                            "zn_folder_library(zn_shell DEPENDS zn_codeplug)\n",
    "archive/CMakeLists.txt": "zn_folder_library(zn_archive DEPENDS zn_transfer zn_shell)\n",
    # Tests keep their layer's order, may use the simulated radio, and may touch the system.
    "tests/support/paths.h": "#include <filesystem>\n#include \"platform/files.h\"\n",
    "tests/support/screen_fixture.h": '#include "shell/menu.h"\n#include "support/paths.h"\n',
    "tests/codeplug/image_test.cpp": '#include "codeplug/image.h"\n#include "support/paths.h"\n',
    "tests/link/bus_test.cpp": '#include "link/bus.h"\n#include "sim/radio.h"\n',
    "tests/sim/radio_test.cpp": '#include "sim/radio.h"\n#include "link/bus_test_peer.h"\n',
    "tests/link/bus_test_peer.h": '#include "link/bus.h"\n',
    "tests/archive/save_test.cpp": '#include "archive/save.h"\n'
                                   '#include "support/screen_fixture.h"\n'
                                   'void F() { std::filesystem::remove_all("scratch"); }\n',
    "tests/fuzz/show_fuzz.cpp": '#include "tools/show/text.h"\n#include "app/terminal.cpp"\n',
}

# (name, file to add, what it holds, the fault the check must name)
BAD_CASES = [
    ("shell including the link above it", "shell/status.h", '#include "link/bus.h"\n',
     "shell/status.h:1: includes link/bus.h: shell may include only platform, codeplug"),
    ("link including the shell", "link/host.h", '#include "shell/menu.h"\n',
     "link/host.h:1: includes shell/menu.h"),
    ("codeplug including the transfer", "codeplug/codec.cpp",
     '#include "codeplug/image.h"\n#include "transfer/read.h"\n',
     "codeplug/codec.cpp:2: includes transfer/read.h"),
    ("archive including the editor beside it", "archive/list.h", '#include "editor/screen.h"\n',
     "archive/list.h:1: includes editor/screen.h"),
    ("the transfer core including the shell", "transfer/core/host.h", '#include "shell/menu.h"\n',
     "transfer/core/host.h:1: includes shell/menu.h: transfer/core may include only platform, "
     "codeplug, link/frame, link"),
    ("the transfer core including its screens", "transfer/core/loop.cpp",
     '#include "transfer/read.h"\n', "transfer/core/loop.cpp:1: includes transfer/read.h"),
    ("the framing including the link", "link/frame/bad.h", '#include "link/bus.h"\n',
     "link/frame/bad.h:1: includes link/bus.h"),
    ("sim including the link", "sim/port.h", '#include "link/bus.h"\n',
     "sim/port.h:1: includes link/bus.h: sim may include only platform, codeplug, link/frame"),
    ("a tool including app", "tools/show/wire.h", '#include "app/main.cpp"\n',
     "tools/show/wire.h:1: includes app/main.cpp"),
    ("an include of no file", "editor/ghost.h", '#include "editor/none.h"\n',
     "editor/ghost.h:1: includes editor/none.h, which is no file of the tree"),
    ("a write outside platform", "archive/store.cpp",
     "void Store(int fd) {\n  if (::write(fd, \"x\", 1) != 1) return;\n}\n",
     "archive/store.cpp:2: calls write()"),
    ("rename from the C library", "shell/config.cpp",
     "void Save() { std::rename(\"a\", \"b\"); }\n", "shell/config.cpp:1: calls rename()"),
    ("an unqualified fsync", "transfer/flush.cpp", "void F(int fd) { fsync(fd); }\n",
     "transfer/flush.cpp:1: calls fsync()"),
    ("two files of one name", "tests/shell/menu.h", "\n",
     "menu.h: the same base name in shell/menu.h, tests/shell/menu.h"),
    ("a POSIX header", "editor/lock.h", "#include <fcntl.h>\n",
     "editor/lock.h:1: includes <fcntl.h>"),
    ("an angle-bracket include upward", "shell/status.h", "#include <link/bus.h>\n",
     "shell/status.h:1: includes link/bus.h: shell may include only platform, codeplug"),
    ("the shell including the curses backend", "shell/screen.cpp",
     '#include "platform/curses/term.h"\n', "shell/screen.cpp:1: includes platform/curses/term.h"),
    ("std::filesystem::remove in the codec", "codeplug/store.cpp",
     'void Drop() { std::filesystem::remove("image.bin"); }\n',
     "codeplug/store.cpp:1: uses std::filesystem::remove"),
    ("a folder walk through an alias", "archive/walk.cpp",
     "namespace fs = std::filesystem;\n"
     "void W() { for (auto& e : fs::directory_iterator(\".\")) {} }\n",
     "archive/walk.cpp:2: uses std::filesystem::directory_iterator"),
    ("getenv in the link", "link/settings.cpp",
     'const char* Port() { return std::getenv("ZN410_COM1"); }\n',
     "link/settings.cpp:1: calls getenv()"),
    ("a file stream", "print/report.cpp", 'void P() { std::ofstream out("LPT1.TXT"); }\n',
     "print/report.cpp:1: uses std::ofstream"),
    ("a sleep", "transfer/wait.cpp", "void W() { std::this_thread::sleep_for(kTick); }\n",
     "transfer/wait.cpp:1: calls sleep_for()"),
    ("std::system", "print/lp.cpp", 'void P() { std::system("lp LPT1.TXT"); }\n',
     "print/lp.cpp:1: calls system()"),
    ("a test of codeplug including the shell", "tests/codeplug/menu_test.cpp",
     '#include "codeplug/image.h"\n#include "shell/menu.h"\n',
     "tests/codeplug/menu_test.cpp:2: includes shell/menu.h: codeplug may include only platform"),
    ("a test of codeplug including a support file on the shell", "tests/codeplug/screen_test.cpp",
     '#include "support/screen_fixture.h"\n',
     "tests/codeplug/screen_test.cpp:1: includes support/screen_fixture.h (which includes shell): "
     "codeplug may include only platform"),
    ("a test of the link including the transfer", "tests/link/read_test.cpp",
     '#include <transfer/read.h>\n', "tests/link/read_test.cpp:1: includes transfer/read.h"),
    ("a CMake dependency on a higher layer", "shell/CMakeLists.txt",
     "zn_folder_library(zn_shell DEPENDS zn_codeplug\n  zn_link)\n",
     "shell/CMakeLists.txt:1: links zn_link (link): shell may use only platform, codeplug"),
    ("a CMake link beside the layer", "editor/CMakeLists.txt",
     "zn_folder_library(zn_editor DEPENDS zn_transfer)\n"
     "target_link_libraries(zn_editor PUBLIC zn_archive)\n",
     "editor/CMakeLists.txt:2: links zn_archive (archive): editor may use only"),
    ("a second library in a folder", "platform/CMakeLists.txt",
     "zn_folder_library(zn_platform)\nadd_library(zn_curses STATIC term.cpp)\n",
     "platform/CMakeLists.txt:2: builds zn_curses: the library of platform is zn_platform"),
]


def write_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)


def run_check(root, allow=None):
    command = [sys.executable, CHECK, "--root", root]
    if allow is not None:
        command += ["--allow", allow]
    done = subprocess.run(command, capture_output=True, text=True, timeout=60)
    return done.returncode, done.stdout + done.stderr


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = self.dir.name
        write_tree(self.root, GOOD_TREE)

    def tearDown(self):
        self.dir.cleanup()

    def test_a_tree_that_keeps_the_order_passes(self):
        code, out = run_check(self.root)
        self.assertEqual(code, 0, out)
        self.assertIn("layers kept", out)

    def test_each_wrong_include_or_system_call_fails_and_is_named(self):
        for name, path, text, fault in BAD_CASES:
            with self.subTest(name):
                before = GOOD_TREE.get(path)
                write_tree(self.root, {path: text})
                code, out = run_check(self.root)
                if before is None:
                    os.remove(os.path.join(self.root, path))
                else:
                    write_tree(self.root, {path: before})
                self.assertEqual(code, 1, out)
                self.assertIn(fault, out)

    def test_the_allow_list_lets_a_named_file_through_and_reports_it(self):
        write_tree(self.root, {"archive/store.cpp": "void S(int fd) { ::close(fd); }\n",
                               "allow.txt": "# waiting for platform/\narchive/store.cpp\n"
                                            "archive/gone.cpp\n"})
        code, out = run_check(self.root, os.path.join(self.root, "allow.txt"))
        self.assertEqual(code, 0, out)
        self.assertIn("allowed for now: archive/store.cpp:1: calls close()", out)
        self.assertIn("allow-list entry no longer needed: archive/gone.cpp", out)

    def test_the_allow_list_does_not_excuse_a_wrong_include(self):
        write_tree(self.root, {"shell/up.h": '#include "app/main.cpp"\n',
                               "allow.txt": "shell/up.h\n"})
        code, out = run_check(self.root, os.path.join(self.root, "allow.txt"))
        self.assertEqual(code, 1, out)
        self.assertIn("shell/up.h:1: includes app/main.cpp", out)


if __name__ == "__main__":
    unittest.main()
