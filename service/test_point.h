// Choosing the test frequency the transmitter keys on, and the text the indicator shows for it.
#pragma once

#include <cstdint>
#include <string>

#include "codeplug/model_table.h"
#include "link/bus_status.h"
#include "service/service_radio.h"

namespace zn::service {

// How the radio takes the point: mode 0 plain, modes 1 and 2 add 40h or 80h to the point byte.
enum class TestPointMode : std::uint8_t { kPlain = 0, kMode1 = 1, kMode2 = 2 };

// The point byte of SelectTestPoint: the point (0 to 15) plus the mode's bit.
std::uint8_t TestPointByte(TestPointMode mode, int point);

// Tells the radio which point to transmit on. A range-8 UHF radio (model character 3 "8", range
// other than 7) has the same frequency at points 7 and 8; in mode 0 it gets its synthesizer
// values 28h and F3h written to 86h and 87h for those points instead.
link::BusStatus SelectTestPoint(ServiceRadio& radio, TestPointMode mode, int point);

// The frequency of `point` on the radio's range as the indicator writes it: a 4-byte real with
// at least 3 characters and four decimals, then " MHz" ("148.1450 MHz").
std::string TestFrequencyText(codeplug::RangeCode range_code, int point);

}  // namespace zn::service
