/*
 * Builds the callbacks through which the alignment report reaches a radio on the bus; each holds
 * `bus` by reference, so the bus must outlive the returned source.
 */
#include "print/alignment_over_bus.h"

#include <algorithm>

#include "service/alignment_transfer.h"

namespace zn::print {

RadioAlignmentSource AlignmentOverBus(link::BusLink& bus) {
  return {
      .identify = [&bus](shell::RunState&) -> std::optional<RadioIdentity> {
        std::optional<std::string> model = bus.ReadRadioModel();
        if (!model) return std::nullopt;
        std::optional<std::string> serial = bus.ReadRadioSerial();
        if (!serial) return std::nullopt;
        return RadioIdentity{std::move(*model), std::move(*serial)};
      },
      .read_block = [&bus](shell::RunState& rs) -> std::optional<AlignmentWork> {
        // GatherFromRadio has stored the model and serial number in rs before it calls this.
        service::ServiceRadio radio = service::IdentifiedRadio(rs, bus);
        service::AlignmentBlock block;
        if (service::ReadAlignmentBlock(radio, block) != link::BusStatus::kOk) return std::nullopt;
        AlignmentWork work{};
        // std::copy does not check its destination, so block.bytes must not be longer than the 69
        // bytes of AlignmentWork.
        std::copy(block.bytes.begin(), block.bytes.end(), work.begin());
        return work;
      },
      .close = [&bus](shell::RunState&) { bus.CloseConnection(link::CloseForm::kRead); },
  };
}

}  // namespace zn::print
