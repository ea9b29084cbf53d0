"""The program in an 80x25 tmux window: sign-on, the main menu with its key bar, an undefined key,
and leaving with the terminal restored."""
import sys

from zn_tmux import Session, check, placeholder_errors_if_unbuilt


def main(term):
    with Session(env={"ZN410_COM1": "sim"}, term=term, files=placeholder_errors_if_unbuilt()) as s:
        s.wait_for("SERVICE SOFTWARE CONFIGURATION MENU")  # no ZN410.CFG yet
        s.send("F10")
        sign_on = s.wait_for("Press Any Key To Continue")
        check("RADIO SERVICE SOFTWARE" in sign_on and "VERSION R" in sign_on, "sign-on screen", s)
        s.to_main_menu()
        rows = s.screen()
        check(rows[0].startswith("\u2554\u2550"), "frame drawn with Unicode box characters", s)
        check(rows[24].rstrip().endswith("TO DOS"), "key bar ends in TO DOS", s)
        check(rows[22].startswith(" F1       F2"), "key numbers on row 23", s)
        check(len(rows) == 25 and "HALVERON Radio Service Software" in rows[1],
              "header title, no scroll", s)
        s.send("F7")
        s.wait_for("Key Not Defined.  See Menu Below.")
        s.send("F8")
        check("MAIN MENU" in s.text(), "still the main menu", s)
        # Shift-F1 opens the main menu's help, whatever the terminal sends for it.
        s.send("S-F1")
        s.wait_for_any(":HELP", "No HELP Available.")
        if ":HELP" in s.text():
            s.send("Escape")
            s.wait_gone(":HELP")
        s.wait_gone("No HELP Available.")  # keys typed while a message is timed are dropped
        s.wait_for("MAIN MENU")
        s.send("F10")
        s.wait_for("F2                    F10")
        s.send("F10")  # CONTINUE
        s.wait_gone("F2                    F10")
        s.send("F10")
        s.wait_for("F2                    F10")
        s.send("F2")  # QUIT
        s.wait_for("ZN410-EXITED 0")
        screen = s.wait_for("ZN410-MODES-SHOWN")
        check("MAIN MENU" not in screen, "the program's screen is gone", s)
        check(" echo " in screen or "echo " in screen, "echo is back on", s)
        check("icanon" in screen and "-icanon" not in screen, "canonical mode is back", s)


def small_terminal_and_sigterm(term):
    """Too small a window gets a message until it is big enough; SIGTERM ends the program with the
    terminal restored."""
    with Session(env={"ZN410_COM1": "sim"}, term=term, files=placeholder_errors_if_unbuilt()) as s:
        s.to_main_menu()
        s.resize(60, 20)
        s.wait_for("please enlarge it")
        s.resize(80, 25)
        s.wait_for("MAIN MENU")
        check(s.row(25).rstrip().endswith("TO DOS"), "whole screen back after the resize", s)
        s.signal_program("TERM")
        s.wait_for("ZN410-EXITED 143")
        screen = s.wait_for("ZN410-MODES-SHOWN")
        check("MAIN MENU" not in screen, "the program's screen is gone", s)
        check("-icanon" not in screen and "-echo " not in screen, "terminal modes restored", s)


if __name__ == "__main__":
    term = sys.argv[1] if len(sys.argv) > 1 else "xterm-256color"
    if len(sys.argv) > 2 and sys.argv[2] == "signals":
        small_terminal_and_sigterm(term)
    else:
        main(term)
