/*
 * Polls a condition on the calling thread, sleeping between looks.
 */
#include "support/eventually.h"

#include <thread>

namespace zn::testing {

bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    // Looked at before the deadline, so zero patience still gets one look.
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace zn::testing
