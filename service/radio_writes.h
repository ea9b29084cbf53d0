// The radio writes of a keyed service screen as a small table: what it sends on entry, when it
// keys and on each pass while keyed. A row is a one-byte memory write, a value write into the
// service registers, or one of the service commands.
#pragma once

#include <cstdint>
#include <span>

#include "link/bus_link.h"

namespace zn::service {

struct RadioWrite {
  enum Kind : std::uint8_t { kMemory, kValue, kCommand33, kCommand3E, kCommand40 };
  Kind kind;
  std::uint16_t address = 0;
  std::uint8_t value = 0;
};

constexpr RadioWrite Memory(std::uint16_t address, int value) {
  return {RadioWrite::kMemory, address, static_cast<std::uint8_t>(value)};
}
constexpr RadioWrite Value(std::uint16_t address, int value) {
  return {RadioWrite::kValue, address, static_cast<std::uint8_t>(value)};
}
inline constexpr RadioWrite kCommand33{RadioWrite::kCommand33};
inline constexpr RadioWrite kCommand3E{RadioWrite::kCommand3E};
inline constexpr RadioWrite kCommand40{RadioWrite::kCommand40};

// Sends one row; the status is the link's.
link::BusStatus Send(link::BusLink& bus, const RadioWrite& write);

}  // namespace zn::service
