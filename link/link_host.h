// What the link shows and changes outside itself while it works: the "Accessing Serial Bus."
// status, the recovery prompt, the bus error display, the error box of a failed block write and
// the end of the codeplug's validity when the radio enters service mode. The program gives the
// link the shell's implementation (ShellLinkHost); a link without a screen uses this one, which
// does nothing.
#pragma once

#include "link/bus_status.h"

namespace zn::link {

class LinkHost {
 public:
  virtual ~LinkHost() = default;
  // Status message 1, "Accessing Serial Bus.", blinking.
  virtual void ShowAccessing() {}
  virtual void ClearStatus() {}
  // "Attempting Serial Bus Recovery." in the prompt area, and a beep.
  virtual void ShowRecovery() {}
  virtual void ClearPrompt() {}
  // The two status lines of a bus status, blinking (nothing for kOk).
  virtual void ShowBusError(BusStatus) {}
  // A block write failed: the box that tells the codeplug is not programmed, answered with F2.
  virtual void TellWriteFailed() {}
  // The radio was put into service mode: the codeplug in memory no longer stands for it.
  virtual void ServiceModeEntered() {}
};

}  // namespace zn::link
