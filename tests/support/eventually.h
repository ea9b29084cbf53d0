// Waiting in real time for what another thread or process does: polled, with a deadline no
// machine is slow enough to meet, so that only a test that fails ever waits it out.
#pragma once

#include <chrono>
#include <functional>

namespace zn::testing {

inline constexpr std::chrono::seconds kPatience{30};

// Whether `condition` holds, looked at every few milliseconds until `patience` has passed.
bool Eventually(const std::function<bool()>& condition,
                std::chrono::milliseconds patience = kPatience);

}  // namespace zn::testing
