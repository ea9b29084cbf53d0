// SelectCalibrationPoint: makes the radio transmit on a test point during a calibration. A UHF
// board tunes the shared frequency of points 7 and 8 itself and marks which of the two it is in
// the byte at 24h.
#pragma once

#include "link/bus_status.h"
#include "service/service_radio.h"

namespace zn::service {

// Point 0 to 15. Other bands: SelectTestPoint (mode 0). UHF: the byte at 24h is read, the point
// selected (points 7 and 8 by their synthesizer values and service command 33h) and the byte
// written back with the point's marks; a range-7 UHF radio writes it back unchanged and takes
// the point with SelectTestPoint (mode 0), as other UHF points are taken.
link::BusStatus SelectCalibrationPoint(ServiceRadio& radio, int point);

}  // namespace zn::service
