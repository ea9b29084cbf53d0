// The key reader, the beep and the delay.
#pragma once

#include <optional>

#include "platform/keys.h"
#include "shell/run_state.h"

namespace zn::shell {

// The KeyCode of a BIOS key, when it has one.
std::optional<KeyCode> KeyCodeOf(platform::BiosKey key);

// Drops keys typed ahead, then waits for a key that has a KeyCode; other keys beep.
KeyCode ReadKey(RunState& rs);
void FlushKeys(RunState& rs);
bool KeyAvailable(RunState& rs);
void Beep(RunState& rs);
// Shows the screen as it stands (for progress shown while no key is awaited).
void Refresh(RunState& rs);
// Waits at least `ms`, keeping the screen shown.
void Delay(RunState& rs, platform::Duration d);

}  // namespace zn::shell
