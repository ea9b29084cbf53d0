"""The journeys through the GET / SAVE menu that many end-to-end tests share: reading the radio
and programming it back, at the bus's real speed."""

from zn_tmux import TRANSFER_PATIENCE, check



def to_get_save_menu(s):
    s.to_main_menu()
    s.send("F3")
    s.wait_for("GET / SAVE MENU")


def read_radio(s):
    """F2 READ on the GET / SAVE menu, back at the menu with the codeplug in memory."""
    s.press("F2")
    s.wait_for("Reading Codeplug Block")
    s.wait_for("GET / SAVE MENU", timeout=TRANSFER_PATIENCE)
    check("Error Number" not in s.text(), "the read went through", s)


def program_radio(s):
    """F8 twice on the GET / SAVE menu, back at the menu with the radio programmed."""
    s.send("F8")
    s.wait_for("Press F8 AGAIN To Program Radio")
    s.press("F8")
    s.wait_for("Programming Codeplug Block")
    s.wait_for("GET / SAVE MENU", timeout=TRANSFER_PATIENCE)
    check("Error Number" not in s.text(), "the programming went through", s)


def press_until_it_moves(s, key, value):
    """Presses `key` until `value(s)` changes, as a technician would: a key that reaches the
    program just as its wait for a key ends (the keyed screens wait with a deadline) is dropped,
    as all typing ahead is. Each press is handled before the value is looked at, so a slow screen
    is never pressed twice."""
    before = value(s)
    for _ in range(10):
        s.send(key)
        if value(s) != before:
            return
