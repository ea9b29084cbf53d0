// What the radio has been told in the current connection; bus recovery replays it, and
// EndConnection forgets it.
#pragma once

namespace zn::link {

struct ConnectionFlags {
  bool access = false;   // AccessRadio
  bool service = false;  // EnterServiceMode
  bool fast = false;     // SetBusSpeed
  friend bool operator==(const ConnectionFlags&, const ConnectionFlags&) = default;
};

}  // namespace zn::link
