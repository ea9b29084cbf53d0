/*
 * Hands out a message by reference, valid only as long as `store` lives.
 */
#include "shell/error_messages.h"

namespace zn::shell {

const MessageLines& GetErrorMessage(const ErrorMessages& store, int n) {
  if (n < 0 || n >= kErrorMessageCount) n = 0;
  return store.messages[static_cast<std::size_t>(n)];
}

}  // namespace zn::shell
