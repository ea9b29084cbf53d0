// Presents the Screen to the user and sounds the beep.
#pragma once

#include "platform/screen.h"

namespace zn::platform {

class Display {
 public:
  virtual ~Display() = default;
  // Shows the screen's current cells and cursor. Backends send only what changed.
  virtual void Present(const Screen& screen) = 0;
  virtual void Beep() = 0;
  // True when the terminal has no colours or the user asked for none (NO_COLOR).
  virtual bool Monochrome() const = 0;
};

}  // namespace zn::platform
