#include "editor/program_radio.h"

#include "codeplug/transfer/program_codeplug.h"

namespace zn::editor {

ProgramRadio ProgramOverBus(link::BusLink& bus) {
  return [&bus](shell::RunState& rs, codeplug::CodeplugImage& image, int caller_set) {
    codeplug::ProgramCodeplug(rs, bus, image, caller_set, codeplug::ProgramVariant::kControlHead);
  };
}

}  // namespace zn::editor
