// The commands the simulated radio knows: whether a request's length byte counts data bytes it
// carries, and what state the radio must be in to carry it out.
#pragma once

#include <array>
#include <cstdint>

#include "link/frame/radio_command.h"

namespace zn::sim {

// What a command needs before the radio carries it out.
enum class Needs { kNothing, kConnection, kServiceMode };

struct CommandRule {
  std::uint8_t code;
  bool carries_data;  // whether the length byte counts data bytes in the request
  Needs needs;
};

constexpr std::array<CommandRule, 12> kCommandRules = {{
    {link::kAccessRadio, false, Needs::kNothing},
    {link::kEnterServiceMode, false, Needs::kNothing},
    {link::kEndConnection, false, Needs::kNothing},
    {link::kSetBusSpeed, true, Needs::kConnection},
    {link::kReadMemory, false, Needs::kConnection},
    {link::kWriteMemory, true, Needs::kConnection},
    {link::kWriteValue, true, Needs::kConnection},
    {link::kPressPtt, true, Needs::kServiceMode},
    {link::kSelectTestPoint, true, Needs::kServiceMode},
    {link::kServiceCommand33, false, Needs::kServiceMode},
    {link::kServiceCommand3E, false, Needs::kServiceMode},
    {link::kServiceCommand40, false, Needs::kServiceMode},
}};

inline const CommandRule* RuleOf(std::uint16_t command_word) {
  if ((command_word >> 8) != 0) return nullptr;
  for (const CommandRule& rule : kCommandRules) {
    if (rule.code == (command_word & 0xFF)) return &rule;
  }
  return nullptr;
}

}  // namespace zn::sim
