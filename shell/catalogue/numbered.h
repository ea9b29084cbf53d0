// The number behind a catalogue name, for the tables and files that are looked up by number (the
// message tables, ERRORS.DAT, the help file, the key-bar tables). Only those lookups take it; a
// screen names what it shows.
#pragma once

#include <type_traits>

namespace zn::shell {

template <class Name>
requires std::is_enum_v<Name>
constexpr int NumberOf(Name name) {
  return static_cast<int>(name);
}

}  // namespace zn::shell
