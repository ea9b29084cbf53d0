#include "editor/program_radio.h"

#include "transfer/program_codeplug.h"

namespace zn::editor {

ProgramRadio ProgramOverBus(link::BusLink& bus) {
  return [&bus](shell::RunState& rs, codeplug::CodeplugImage& image, shell::KeyBarSet caller_set) {
    transfer::ProgramCodeplug(rs, bus, image, caller_set, transfer::ProgramVariant::kControlHead);
  };
}

}  // namespace zn::editor
