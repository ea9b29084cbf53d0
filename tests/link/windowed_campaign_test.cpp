// The campaign again with characters sent ahead of their echoes, a window of 16 set and the window
// the link chooses, through each adapter case (one of them changing its latency mid-connection):
// a hundred thousand reads and writes with random faults give the radio's bytes or a nonzero
// status and never a radio holding what nobody wrote; and one attempt at a time, each fault is
// still met as its own status.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "link/frame/bus_frame.h"
#include "link/frame/radio_command.h"
#include "sim_link_fixture.h"
#include "support/fault_picker.h"

namespace zn::testing {
namespace {

using link::BusStatus;
using sim::Fault;
using sim::FaultKind;
using namespace std::chrono_literals;

constexpr sim::AdapterTiming kAdapters[] = {
    {sim::kUartLatency}, {sim::kLowLatencyAdapter}, {sim::kDefaultAdapter}, sim::kBurstAdapter};
// The last case: an adapter whose latency changes every so many exchanges, connection or not.
constexpr std::size_t kAdapterCases = std::size(kAdapters) + 1;
constexpr int kChangeEvery = 700;
constexpr int kBlock = 8;
constexpr int kBlocks = 2560 / kBlock;

// The window set, or nothing: the link chooses.
class WindowedCampaign : public SimLinkTest,
                         public ::testing::WithParamInterface<std::optional<int>> {
 protected:
  WindowedCampaign() : SimLinkTest(PatternedRadio(16)) {
    link.settings().window = GetParam();
    const auto image = radio->memory().Image();
    model.assign(image.begin(), image.end());
  }

  void UseAdapter(const sim::AdapterTiming& adapter) {
    line->SetTiming({sim::kDefaultTurnaround, adapter});
  }

  // Adapter case `c`, at exchange `i` of it.
  void AdapterAt(std::size_t c, int i) {
    if (c < std::size(kAdapters)) {
      if (i == 0) UseAdapter(kAdapters[c]);
    } else if (i % kChangeEvery == 0) {
      UseAdapter(kAdapters[static_cast<std::size_t>(i / kChangeEvery) % 3]);
    }
  }

  void Reconnect(unsigned rate) {
    line->ClearFaults();
    radio->PowerCycle();
    clock.Advance(1s);
    link.settings().fast_bus_allowed = rate != 952;
    ASSERT_EQ(link.OpenConnection(), BusStatus::kOk);
  }

  int Pick(int n) { return testing::Pick(rng, n); }

  Fault RandomFault(int request_chars) {
    return testing::RandomFault(rng, {.characters = std::max(request_chars, 31)});
  }

  // The radio's memory differs from what was written nowhere but in `unsure` (the block of a
  // write that failed, which may hold the old bytes, the new ones or some of each).
  bool RadioHoldsTheModel(int unsure) {
    const auto image = radio->memory().Image();
    if (unsure >= 0) {
      std::copy_n(image.begin() + unsure * kBlock, kBlock, model.begin() + unsure * kBlock);
    }
    return std::equal(model.begin(), model.end(), image.begin());
  }

  std::mt19937 rng{23};
  std::vector<std::uint8_t> model;
};

TEST_P(WindowedCampaign, AHundredThousandExchangesAreRightOrFailAndNoneRunsAway) {
  constexpr int kPerCase = 100000 / static_cast<int>(2 * kAdapterCases) + 1;
  int exchanges = 0;
  int failed = 0;
  int wrong = 0;
  int windowed = 0;
  const auto real_start = std::chrono::steady_clock::now();
  for (std::size_t c = 0; c < kAdapterCases; ++c) {
    for (unsigned rate : {952u, 7680u}) {
      AdapterAt(c, 0);
      Reconnect(rate);
      for (int i = 0; i < kPerCase; ++i, ++exchanges) {
        AdapterAt(c, i);
        if (link.window() > 1) ++windowed;
        const bool write = Pick(2) == 0;
        const int block = Pick(kBlocks);
        const int offset = block * kBlock;
        std::array<std::uint8_t, kBlock> bytes{};
        if (write) {
          for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
        }
        if (Pick(100) < 50) Inject(RandomFault(write ? 31 : 13));
        const auto before = clock.Now();
        const BusStatus s =
            write ? link.WriteCodeplugBlock(offset, bytes) : link.ReadCodeplugBlock(offset, bytes);
        ASSERT_LT(clock.Now() - before, 60s) << "exchange " << exchanges;
        if (s == BusStatus::kOk && write) {
          std::copy(bytes.begin(), bytes.end(), model.begin() + offset);
        }
        const bool right_read = write || s != BusStatus::kOk ||
                                std::equal(bytes.begin(), bytes.end(), model.begin() + offset);
        if (!right_read || !RadioHoldsTheModel(write && s != BusStatus::kOk ? block : -1)) {
          ++wrong;
          ADD_FAILURE() << "exchange " << exchanges << ": " << (write ? "write" : "read") << " at "
                        << rate << " bit/s, adapter case " << c << ", window " << link.window();
          const auto image = radio->memory().Image();
          model.assign(image.begin(), image.end());
        }
        line->ClearFaults();
        if (s != BusStatus::kOk) {
          ++failed;
          Reconnect(rate);
        }
      }
    }
  }
  const auto real = std::chrono::steady_clock::now() - real_start;
  std::printf(
      "%d exchanges with %s (adapters 0, 1, 16 ms, bursts, changing; half of them faulted): %d "
      "at a window above 1, %d failed with a status, %d wrong; %.2f s\n",
      exchanges, GetParam() ? "a window of 16" : "the window chosen", windowed, failed, wrong,
      std::chrono::duration<double>(real).count());
  EXPECT_GE(exchanges, 100000);
  EXPECT_EQ(wrong, 0);
  EXPECT_LT(failed, exchanges / 4);
  // The chosen window is 1 only on the UART, in a connection's first requests and after a fault.
  EXPECT_GT(windowed, exchanges / 2);
}

// What one attempt meets when `f` strikes an 8-byte read whose request is `sent` with `window`
// characters in flight.
std::set<BusStatus> StatusesOf(const Fault& f, const link::Frame& sent, int window) {
  // With one in flight a lost echo is waited for in vain (but for the last, where the reply's
  // start comes), and a changed one is never taken for the next character, not yet sent.
  if (window == 1 && f.kind == FaultKind::kLostEcho) {
    const bool last = static_cast<std::size_t>(f.index) + 1 == sent.chars().size();
    return {last ? BusStatus::kCollision : BusStatus::kNoEcho};
  }
  if (window == 1 && f.kind == FaultKind::kChangedEcho) return {BusStatus::kCollision};
  switch (f.kind) {
    case FaultKind::kLostEcho: {
      // The echoes after a lost one are taken one place early; when they all match up to the
      // end (the last echo lost, or a run of equal characters to the end), the reply's start
      // comes where the last echo should, as with one character in flight.
      const auto chars = sent.chars();
      const auto rest = chars.subspan(static_cast<std::size_t>(f.index));
      const bool to_the_end =
          std::all_of(rest.begin(), rest.end(), [&](std::uint8_t c) { return c == rest.front(); });
      return {to_the_end ? BusStatus::kCollision : BusStatus::kNoEcho};
    }
    case FaultKind::kChangedEcho: {
      // A changed echo that reads as the next character sent looks like a missing echo.
      const auto chars = sent.chars();
      const auto i = static_cast<std::size_t>(f.index);
      const bool reads_as_next = i + 1 < chars.size() && (chars[i] ^ f.mask) == chars[i + 1];
      return {reads_as_next ? BusStatus::kNoEcho : BusStatus::kCollision};
    }
    case FaultKind::kEchoFramingError:
    case FaultKind::kReplyFramingError:
      return {BusStatus::kCollision};
    case FaultKind::kReplyParityError:
      return {BusStatus::kParityError};
    case FaultKind::kReplyStall:
      return {BusStatus::kCharacterTimeout};
    case FaultKind::kBusyLine:
      return {BusStatus::kLineBusy};
    case FaultKind::kBadChecksum:
    case FaultKind::kOversizeReply:
      return {BusStatus::kBadChecksum};
    case FaultKind::kNegativeAcknowledge:
      return {BusStatus::kNegativeAcknowledge};
    case FaultKind::kNoReply:
    case FaultKind::kSilentAfter:
      return {BusStatus::kNoAcknowledge};
    default:  // noise ahead of the reply, reply code 26h: the exchange itself completes
      return {BusStatus::kOk};
  }
}

TEST_P(WindowedCampaign, EachFaultIsMetAsItsOwnStatus) {
  constexpr int kRuns = 20000;
  constexpr int kPerCase = kRuns / static_cast<int>(2 * kAdapterCases);
  link.settings().attempts = 1;
  std::array<std::uint8_t, 16> buffer{};
  int mismatched = 0;
  int windowed = 0;
  for (int i = 0; i < kRuns; ++i) {
    const std::size_t c = static_cast<std::size_t>(i / (2 * kPerCase)) % kAdapterCases;
    AdapterAt(c, i % (2 * kPerCase));
    if (i % kPerCase == 0) Reconnect(i / kPerCase % 2 == 0 ? 952u : 7680u);
    const std::uint16_t address = codeplug::RadioAddressOfOffset(Pick(kBlocks) * kBlock);
    const link::PacketHeader header{link::kReadMemory, kBlock + 1, address};
    const std::array<std::uint8_t, 1> data{0x00};
    const link::Frame sent = link::EncodeFrame(link::kStartRequest, header, {data.data(), 0});
    Fault f = RandomFault(13);
    // Within the frame each fault names; the reply's start character is left alone (a changed
    // start is skipped as noise), and a busy line outlasts the idle time-out.
    if (f.kind <= FaultKind::kEchoFramingError) f.index = Pick(13);
    if (f.kind >= FaultKind::kReplyParityError && f.kind <= FaultKind::kReplyStall) {
      f.index = 1 + Pick(30);
    }
    if (f.kind == FaultKind::kBusyLine) f.duration = 6s;
    if (f.kind >= FaultKind::kBadChecksum) f.index = 0;
    if (f.kind == FaultKind::kSilentAfter) f.count = 0;
    Inject(f);
    const int window = link.window();
    if (window > 1) ++windowed;
    const BusStatus s = link.Transaction(buffer, header, 0);
    if (!StatusesOf(f, sent, window).contains(s)) {
      ++mismatched;
      ADD_FAILURE() << sim::FaultName(f.kind) << " index " << f.index << " mask " << int(f.mask)
                    << " at window " << window << ": status " << link::StatusNumber(s);
    }
    line->ClearFaults();
    if (s != BusStatus::kOk && s != BusStatus::kNoAcknowledge) {
      clock.Advance(1s);  // whatever the broken exchange left on the line goes by
    }
    if (f.kind == FaultKind::kSilentAfter || f.kind == FaultKind::kBusyLine) {
      Reconnect(line->pc_rate());
    }
  }
  EXPECT_EQ(mismatched, 0);
  // Chosen, the window is back at 1 after each echo fault and grows again two requests later.
  EXPECT_GT(windowed, kRuns / 4);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowedCampaign,
                         ::testing::Values(std::optional<int>(16), std::optional<int>()),
                         [](const auto& info) {
                           return info.param ? "Window" + std::to_string(*info.param)
                                             : std::string("Chosen");
                         });

}  // namespace
}  // namespace zn::testing
