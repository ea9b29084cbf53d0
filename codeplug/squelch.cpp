/*
 * Tells whether a squelch type's number is a defined one.
 */
#include "codeplug/squelch.h"

namespace zn::codeplug {

bool IsKnownSquelchType(SquelchType type) {
  const auto value = static_cast<int>(type);
  return value >= 1 && value <= 4;
}

}  // namespace zn::codeplug
