// The squelch of both directions of a mode as the channel CSV writes it: the Tone column, the two
// tone and two code columns, the polarity and the cross mode.
#pragma once

#include <string>

#include "codeplug/squelch.h"

namespace zn::codeplug_tool {

// One direction: no squelch (carrier), a tone, or a digital code.
struct Side {
  enum class Kind { kNone, kTone, kCode };
  Kind kind = Kind::kNone;
  int tenths = 0;         // a tone, in tenths of a Hz
  std::string digits;     // a code, three octal digits
  bool reversed = false;  // an inverted code (INV.DTQ)

  bool operator==(const Side&) const = default;
};

// What a stored squelch does: a tone type without a tone, or a digital type without a code, is
// carrier squelch, as it is encoded.
Side SideOf(codeplug::SquelchType type, const codeplug::SquelchCode& code);

struct SquelchColumns {
  std::string tone;                       // "", Tone, TSQL, DTCS or Cross
  std::string r_tone = "88.5";            // the transmit tone
  std::string c_tone = "88.5";            // the receive tone (and both ways with TSQL)
  std::string dtcs_code = "023";          // the transmit code (and both ways with DTCS)
  std::string polarity = "NN";            // transmit then receive, N normal and R reversed
  std::string rx_dtcs_code = "023";       // the receive code of a cross mode
  std::string cross_mode = "Tone->Tone";  // transmit side left of the arrow
};

SquelchColumns SquelchColumnsOf(const Side& transmit, const Side& receive);

}  // namespace zn::codeplug_tool
