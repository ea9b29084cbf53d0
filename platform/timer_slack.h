// The kernel lets a sleeping thread wake up to 50 us late by default, so that wake-ups can be
// grouped. A program that plays a serial line in real time wants its deadlines kept to the
// microsecond instead.
#pragma once

namespace zn::platform {

// Asks for the smallest timer slack for the calling thread; false when the kernel refuses.
bool UseFineTimerSlack();

}  // namespace zn::platform
