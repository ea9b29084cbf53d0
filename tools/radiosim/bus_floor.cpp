/*
 * Adds up the line time of one exchange and multiplies it for a run of equal ones.
 */
#include "tools/radiosim/bus_floor.h"

#include "platform/arrival_wait.h"

namespace zn::radiosim {

platform::Duration FloorOf(const ExchangeShape& exchange, platform::Duration turnaround) {
  // For kBlockRead this is 13 + 31 = 44 characters.
  const int characters = exchange.request_characters + exchange.reply_characters;
  return exchange.idle + characters * platform::CharacterTime(exchange.rate) + turnaround;
}

platform::Duration FloorOf(const ExchangeShape& exchange, int blocks,
                           platform::Duration turnaround) {
  return blocks * FloorOf(exchange, turnaround);
}

}  // namespace zn::radiosim
