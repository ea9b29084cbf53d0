"""The journeys through the GET / SAVE menu that many end-to-end tests share: reading the radio
and programming it back, at the bus's real speed."""

import time

from zn_tmux import check

# A whole codeplug transfer at the bus's real speed takes about half a minute.
TRANSFER_TIMEOUT = 60.0


def to_get_save_menu(s):
    s.to_main_menu()
    s.send("F3")
    s.wait_for("GET / SAVE MENU")


def read_radio(s):
    """F2 READ on the GET / SAVE menu, back at the menu with the codeplug in memory."""
    s.send("F2")
    s.wait_for("Reading Codeplug Block", timeout=10)
    s.wait_for("GET / SAVE MENU", timeout=TRANSFER_TIMEOUT)
    check("Error Number" not in s.text(), "the read went through", s)


def program_radio(s):
    """F8 twice on the GET / SAVE menu, back at the menu with the radio programmed."""
    s.send("F8")
    s.wait_for("Press F8 AGAIN To Program Radio")
    s._tmux("send-keys", "-t", "main", "F8")
    s.wait_for("Programming Codeplug Block", timeout=10)
    s.wait_for("GET / SAVE MENU", timeout=TRANSFER_TIMEOUT)
    check("Error Number" not in s.text(), "the programming went through", s)


def press_until_it_moves(s, key, value):
    """Presses `key` until `value(s)` changes, as a technician would: a key typed while the keyed
    writes are still on the bus is dropped, as all typing ahead is. Each press is given 1.5 s to
    show before the next, so a slow screen is not pressed twice."""
    before = value(s)
    for _ in range(10):
        s.send(key)
        deadline = time.time() + 1.5
        while value(s) == before and time.time() < deadline:
            time.sleep(0.05)
        if value(s) != before:
            return
