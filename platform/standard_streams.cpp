/*
 * Asks isatty about descriptor 2; a failed query also counts as no.
 */
#include "platform/standard_streams.h"

#include <unistd.h>

namespace zn::platform {

bool StandardErrorIsTerminal() {
  return ::isatty(STDERR_FILENO) == 1;
}

}  // namespace zn::platform
