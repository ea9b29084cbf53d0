// The radio a service screen works on: the link to it and what identification found out (the
// model number, whose third character picks a UHF case, and the range, which picks the test
// frequencies and limits). A menu fills it after IdentifyRadio; a test may set the range itself.
#pragma once

#include <string>

#include "codeplug/model_table.h"
#include "link/bus_link.h"
#include "shell/run_state.h"

namespace zn::service {

struct ServiceRadio {
  link::BusLink& bus;
  std::string model_number;
  codeplug::RangeCode range_code = 0;
};

// The radio as the run state and the link know it after IdentifyRadio.
inline ServiceRadio IdentifiedRadio(const shell::RunState& rs, link::BusLink& bus) {
  return {bus, rs.model_number, bus.radio_range_code()};
}

}  // namespace zn::service
