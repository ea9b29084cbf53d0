// The radio a report's page header names is the report's own: the run's model, serial number and
// radio software version are kept while it prints and put back on every way out.
#pragma once

#include <string>

#include "shell/run_state.h"

namespace zn::print {

class KeptRadio {
 public:
  explicit KeptRadio(shell::RunState& rs)
      : rs_(rs),
        model_(rs.model_number),
        serial_(rs.radio_serial),
        software_(rs.radio_software_version) {}
  ~KeptRadio() {
    rs_.model_number = model_;
    rs_.radio_serial = serial_;
    rs_.radio_software_version = software_;
  }
  KeptRadio(const KeptRadio&) = delete;
  KeptRadio& operator=(const KeptRadio&) = delete;

 private:
  shell::RunState& rs_;
  std::string model_;
  std::string serial_;
  std::string software_;
};

}  // namespace zn::print
