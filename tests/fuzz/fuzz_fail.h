// A fuzz target's broken rule ends the run by abort, never by exit: libFuzzer saves the input
// that broke it only on a crash, and the number tells which rule it was.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace zn::fuzz {

[[noreturn]] inline void Fail(int rule) {
  std::fprintf(stderr, "fuzz rule %d broken\n", rule);
  std::abort();
}

}  // namespace zn::fuzz
