// The key reader, the beep and the delay.
#pragma once

#include <optional>

#include "platform/keys.h"
#include "shell/run_state.h"

namespace zn::shell {

// The KeyCode of a BIOS key, when it has one.
std::optional<KeyCode> KeyCodeOf(platform::BiosKey key);

// The one wait for a key: kept keys first, then the keyboard, with the keyed watch's wake-ups run
// meanwhile. Nothing when the armed edit time-out (which it disarms) or the key-up limit ended it.
std::optional<platform::BiosKey> WaitForKey(RunState& rs);
// Drops keys typed ahead, then waits for a key that has a KeyCode; other keys beep. KeyTimeout
// when the key-up limit of a keyed transmitter ended the wait.
KeyCode ReadKey(RunState& rs);
// Drops keys typed ahead; while a transmitter may be keyed, those that end keying are kept.
void FlushKeys(RunState& rs);
bool KeyAvailable(RunState& rs);
void Beep(RunState& rs);
// Shows the screen as it stands (for progress shown while no key is awaited).
void Refresh(RunState& rs);
// Waits `d`, keeping the screen shown; the key-up limit of a keyed transmitter ends it early.
void Delay(RunState& rs, platform::Duration d);

}  // namespace zn::shell
