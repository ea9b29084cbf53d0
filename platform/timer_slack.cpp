#include "platform/timer_slack.h"

#include <sys/prctl.h>

namespace zn::platform {

bool UseFineTimerSlack() {
  // 1 ns: 0 would mean "back to the default".
  return ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL) == 0;
}

}  // namespace zn::platform
