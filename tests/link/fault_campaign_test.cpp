// Thousands of exchanges with one random fault each, at both bus rates and several fault rates:
// every exchange gives exactly the radio's bytes with status 0, or a nonzero status, and none
// runs away. A separate run measures how often two corrupted characters whose changes cancel in
// the 8-bit sum get through.
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/frame/radio_command.h"
#include "sim_link_fixture.h"
#include "support/fault_picker.h"

namespace zn::testing {
namespace {

using link::BusStatus;
using sim::Fault;
using sim::FaultKind;
using namespace std::chrono_literals;

class FaultCampaign : public SimLinkTest {
 protected:
  FaultCampaign() : SimLinkTest(PatternedRadio(2560)) {}

  // For the measuring helper below.
 public:
  void InjectFault(const Fault& f) { Inject(f); }
  BusStatus Read(int offset, std::span<std::uint8_t> out) {
    return link.ReadCodeplugBlock(offset, out);
  }
  sim::CodeplugBytes RadioImage() const { return radio->memory().Image(); }

  // The connection the rate needs, on a radio freshly switched on.
  void Reconnect(unsigned rate) {
    line->ClearFaults();
    radio->PowerCycle();
    clock.Advance(1s);
    link.settings().fast_bus_allowed = rate != 952;
    ASSERT_EQ(link.OpenConnection(), BusStatus::kOk);
    ASSERT_EQ(line->pc_rate(), rate);
  }
};

TEST_F(FaultCampaign, EveryExchangeIsRightOrFailsAndNoneRunsAway) {
  std::mt19937 rng(410);
  std::map<int, int> statuses;
  int exchanges = 0;
  int wrong = 0;
  const auto real_start = std::chrono::steady_clock::now();
  const auto line_start = clock.Now();
  for (unsigned rate : {952u, 7680u}) {
    for (int fault_percent : {10, 50, 100}) {
      Reconnect(rate);
      for (int i = 0; i < 1000; ++i, ++exchanges) {
        const bool faulted = static_cast<int>(rng() % 100) < fault_percent;
        Fault fault;
        if (faulted) Inject(fault = RandomFault(rng, {}));  // a request (13) or reply (31)
        const int offset = static_cast<int>(rng() % (2560 / 8)) * 8;
        std::array<std::uint8_t, 8> got{};
        const auto before = clock.Now();
        const BusStatus s = link.ReadCodeplugBlock(offset, got);
        // Four attempts, a recovery of three exchanges and the repeat: well under a minute.
        ASSERT_LT(clock.Now() - before, 60s) << "exchange " << exchanges;
        ++statuses[link::StatusNumber(s)];
        if (s == BusStatus::kOk) {
          const auto image = radio->memory().Image();
          if (!std::equal(got.begin(), got.end(), image.begin() + offset)) {
            ++wrong;
            ADD_FAILURE() << "exchange " << exchanges << " at " << rate << " bit/s, fault "
                          << sim::FaultName(fault.kind) << " index " << fault.index << " count "
                          << fault.count;
          }
        } else {
          Reconnect(rate);
        }
        line->ClearFaults();
      }
    }
  }
  const auto real = std::chrono::steady_clock::now() - real_start;
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(statuses[0], exchanges / 2);
  std::string summary;
  for (const auto& [s, n] : statuses) summary += " " + std::to_string(s) + ":" + std::to_string(n);
  std::printf(
      "%d exchanges, statuses%s, wrong bytes with status 0: %d; %.0f s of line time in "
      "%.2f s\n",
      exchanges, summary.c_str(), wrong,
      std::chrono::duration<double>(clock.Now() - line_start).count(),
      std::chrono::duration<double>(real).count());
}

// Reply characters changed without a line error: only the range check and the checksum can
// tell. Gives how many of `runs` 8-byte reads came back with status 0 and wrong bytes (a reply
// that is caught is simply asked for again, and the next one is clean).
int Slipped(FaultCampaign& t, std::mt19937& rng, int runs, bool two_characters) {
  const auto random_char = [&] { return 1 + static_cast<int>(rng() % 30); };  // 0 is the start
  const auto two_bits = [&] {
    const unsigned a = rng() % 7;
    unsigned b;
    do {
      b = rng() % 7;
    } while (b == a);
    return static_cast<std::uint8_t>((1u << a) | (1u << b));
  };
  int slipped = 0;
  for (int i = 0; i < runs; ++i) {
    Fault f{FaultKind::kReplyCorruptPair};
    f.index = random_char();
    f.index2 = -1;
    f.mask = two_bits();
    if (two_characters) {
      do {
        f.index2 = random_char();
      } while (f.index2 == f.index);
      f.mask2 = two_bits();
    }
    t.InjectFault(f);
    const int offset = static_cast<int>(rng() % (2560 / 8)) * 8;
    std::array<std::uint8_t, 8> got{};
    if (t.Read(offset, got) != BusStatus::kOk) {
      t.Reconnect(7680);
      continue;
    }
    const auto image = t.RadioImage();
    if (!std::equal(got.begin(), got.end(), image.begin() + offset)) ++slipped;
  }
  return slipped;
}

TEST_F(FaultCampaign, OneCorruptedCharacterNeverSlipsThrough) {
  std::mt19937 rng(952);
  Reconnect(7680);
  EXPECT_EQ(Slipped(*this, rng, 5000, false), 0);
}

// Two characters whose changes cancel in the 8-bit sum pass the checksum: the protocol's own
// limit, measured here (and reported).
TEST_F(FaultCampaign, TwoCorruptedCharactersSometimesCancelInTheSum) {
  std::mt19937 rng(7680);
  Reconnect(7680);
  const int kRuns = 20000;
  const int slipped = Slipped(*this, rng, kRuns, true);
  const double percent = 100.0 * slipped / kRuns;
  std::printf(
      "%d replies with two characters changed by two bits each: %d slipped through "
      "(%.3f%%)\n",
      kRuns, slipped, percent);
  RecordProperty("slip_through_percent", std::to_string(percent));
  EXPECT_GT(slipped, 0);
  EXPECT_LT(percent, 2.0);
}

}  // namespace
}  // namespace zn::testing
