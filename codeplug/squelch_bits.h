// One direction's squelch in a mode block or an MTQ entry: the 16-bit code word and the bits of
// the flag byte (bit 0 transmit tone, 1 transmit digital, 2 receive tone, 3 receive digital,
// 4 transmit inversion, 5 receive inversion).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "codeplug/frequency.h"
#include "codeplug/model_table.h"
#include "codeplug/result_codes.h"
#include "codeplug/squelch.h"

namespace zn::codeplug {

struct EncodedSquelch {
  std::uint16_t word = 0;
  std::uint8_t bits = 0;
  RadioErrorCode result =
      kNoRadioError;  // 93 (receive) or 94 (transmit) for an unknown squelch type
};

// A code that does not have the form of its type (a tone text under DTQ, a digital code under
// TQ, "Blank", "Blk") is stored as no code, which is what the screens show for it.
EncodedSquelch EncodeSquelch(Direction direction, SquelchType type, std::string_view code,
                             RangeCode range_code);

struct DecodedSquelch {
  SquelchType type = SquelchType::kCarrier;
  std::optional<SquelchCode> code;  // nothing for carrier: the record's code is left as it was
};
DecodedSquelch DecodeSquelch(Direction direction, std::uint16_t word, std::uint8_t bits,
                             RangeCode range_code);

}  // namespace zn::codeplug
