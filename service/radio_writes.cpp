/*
 * Turns one table row into the matching bus call and hands back its status; only memory and value
 * rows use the address and value.
 */
#include "service/radio_writes.h"

namespace zn::service {

link::BusStatus Send(link::BusLink& bus, const RadioWrite& write) {
  switch (write.kind) {
    case RadioWrite::kMemory:
      return bus.WriteByte(write.address, write.value);
    case RadioWrite::kValue:
      return bus.WriteValue(write.address, write.value);
    case RadioWrite::kCommand33:
      return bus.ServiceCommand33();
    case RadioWrite::kCommand3E:
      return bus.ServiceCommand3E();
    case RadioWrite::kCommand40:
      return bus.ServiceCommand40();
  }
  // Reached only for a kind outside the enum: nothing is sent.
  return bus.status();
}

}  // namespace zn::service
