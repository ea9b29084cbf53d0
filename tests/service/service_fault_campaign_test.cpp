// The service exchanges under bus faults: thousands of runs of the transmitter control, test point
// selection, value writes and the alignment block read and write, most with a random fault on
// the line or in the radio, on a VHF radio and on a range-8 UHF radio (whose shared test point is
// two value writes). After every run: a radio that transmits shows TRANSMITTER ON on the screen;
// an operation reported as done was done (the radio keyed or not as asked, the point selected,
// the value and the block in its memory, a block read as the radio holds it); a block write that
// failed was told to the user and left the old block, the whole new one, or a part whose checksum
// fails. Everything runs on the virtual clock.
#include <array>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "service/alignment_transfer.h"
#include "service/keyed_visit.h"
#include "service/test_point.h"
#include "service_fixture.h"
#include "support/fault_picker.h"

namespace zn::testing {
namespace {

using link::BusStatus;
using sim::Fault;
using sim::FaultKind;
using namespace std::chrono_literals;

constexpr int kIndicatorRow = 15;
constexpr int kCampaignRuns = 20000;
constexpr int kFaultPercent = 70;

// The adjustment values the screens change, one at a time, before the block is written.
constexpr std::size_t kAdjustedOffsets[] = {service::kPowerSetOffset, service::kWarpOffset,
                                            service::kDeviationOffset};

enum class Operation { kToggle, kSelectPoint, kWriteValue, kReadBlock, kWriteBlock, kCount };

struct Tally {
  int runs = 0;
  int faulted = 0;
  long exchanges = 0;
  int failures = 0;
  int partial_blocks = 0;
  int silent = 0;  // a fault reported as success, or a radio keyed behind an OFF indicator
};

class ServiceFaultCampaign : public ServiceTest,
                             public ::testing::WithParamInterface<std::uint8_t> {
 protected:
  ServiceFaultCampaign() : ServiceTest(GetParam()) {}

  // A character of a request (a block write's is 45) or of its reply; a service step is up to
  // six requests.
  Fault RandomFault() {
    return testing::RandomFault(rng, {.characters = 48, .silent_after = 6, .requests = 6});
  }
  int Pick(std::size_t n) { return testing::Pick(rng, static_cast<int>(n)); }

  bool ScreenShowsKeyed() const {
    return BodyRow(kIndicatorRow).find("TRANSMITTER ON") != std::string::npos;
  }

  // A fresh start of a service screen: the radio switched on, the block read, the indicator off.
  void Reopen() {
    line->ClearFaults();
    radio->PowerCycle();
    clock.Advance(1s);
    control.reset();
    service::AlignmentBlock block;
    ASSERT_EQ(service::ReadAlignmentBlock(target, block), BusStatus::kOk);
    control = std::make_unique<service::KeyedVisit>(rs, target,
                                                    service::KeyedScreen{.row = kIndicatorRow}, 0);
    ASSERT_TRUE(control->ShowOff());
  }

  void Silent(const std::string& what) {
    ++tally.silent;
    ADD_FAILURE() << what << " [" << BodyRow(kIndicatorRow) << "] control " << control->keyed()
                  << " (run " << tally.runs << ", fault " << sim::FaultName(fault.kind) << " index "
                  << fault.index << " count " << fault.count << ")";
  }

  // F6: keys a de-keyed transmitter, de-keys a keyed one.
  bool Toggle() {
    const bool wanted = !control->keyed();
    const bool done = wanted ? control->Key() : control->Dekey();
    if (done && radio->keyed() != wanted) Silent("a keying reported done was not");
    return done;
  }

  bool SelectPoint() {
    const auto mode = static_cast<service::TestPointMode>(Pick(3));
    const int point = Pick(16);
    radio->memory().Write(0x86, 0);
    radio->memory().Write(0x87, 0);
    const bool shared = mode == service::TestPointMode::kPlain && (point == 7 || point == 8) &&
                        target.model_number[2] == '8' && target.range_code != 7;
    if (service::SelectTestPoint(target, mode, point) != BusStatus::kOk) return false;
    const bool selected =
        shared ? radio->memory().Read(0x86) == 0x28 && radio->memory().Read(0x87) == 0xF3
               : radio->test_point() == service::TestPointByte(mode, point);
    if (!selected) Silent("a test point reported selected was not");
    return true;
  }

  bool WriteValue() {
    const auto address = static_cast<std::uint16_t>(0x30 + Pick(0xD0));
    const auto value = static_cast<std::uint8_t>(rng());
    radio->memory().Write(address, static_cast<std::uint8_t>(value ^ 0xFF));
    if (bus.WriteValue(address, value) != BusStatus::kOk) return false;
    if (radio->memory().Read(address) != value) Silent("a value reported written was not");
    return true;
  }

  bool ReadBlock() {
    service::AlignmentBlock block;
    if (service::ReadAlignmentBlock(target, block) != BusStatus::kOk) return false;
    if (block.bytes != RadioBlock().bytes) Silent("a block read as good differs from the radio's");
    return true;
  }

  bool WriteBlock() {
    const service::AlignmentBlock old = RadioBlock();
    service::AlignmentBlock block = old;
    const std::size_t offset = kAdjustedOffsets[Pick(std::size(kAdjustedOffsets))];
    block.at(offset) = static_cast<std::uint8_t>(block.at(offset) + 1 + Pick(40));
    recorder.events.clear();
    const BusStatus s = service::WriteAlignmentBlock(target, block);
    const service::AlignmentBlock now = RadioBlock();
    if (s == BusStatus::kOk) {
      if (now.bytes != block.bytes || !now.SumsToZero()) Silent("a block reported written was not");
      return true;
    }
    if (!recorder.Saw("write-failed box")) Silent("a failed block write was not told to the user");
    if (now.bytes != old.bytes && now.bytes != block.bytes) {
      ++tally.partial_blocks;
      if (now.SumsToZero()) Silent("a block left partly written passes its checksum");
    }
    PutBlock(old);
    return false;
  }

  bool Run(Operation op) {
    switch (op) {
      case Operation::kToggle:
        return Toggle();
      case Operation::kSelectPoint:
        return SelectPoint();
      case Operation::kWriteValue:
        return WriteValue();
      case Operation::kReadBlock:
        return ReadBlock();
      default:
        return WriteBlock();
    }
  }

  void Campaign() {
    Reopen();
    for (int i = 0; i < kCampaignRuns; ++i) {
      ++tally.runs;
      const bool faulted = Pick(100) < kFaultPercent;
      fault = Fault{};
      if (faulted) {
        fault = RandomFault();
        Inject(fault);
        ++tally.faulted;
      }
      const auto op = static_cast<Operation>(Pick(static_cast<std::size_t>(Operation::kCount)));
      const auto before = clock.Now();
      const bool done = Run(op);
      ASSERT_LT(clock.Now() - before, 3min) << "run " << i << " ran away";
      line->ClearFaults();
      if (radio->keyed() && !ScreenShowsKeyed())
        Silent("the radio transmits behind TRANSMITTER OFF");
      if (!done) {
        ++tally.failures;
        // The screens' answer to a failure while keyed: try to de-key on the line as it now is.
        if (control->keyed()) control->Dekey();
        if (radio->keyed() && !ScreenShowsKeyed()) Silent("still transmitting after the failure");
      }
      tally.exchanges += static_cast<long>(radio->frames().size()) + radio->bad_frames();
      radio->ClearRecords();
      if (!done) Reopen();
      if (HasFatalFailure()) return;
    }
  }

  void Inject(const Fault& f) { line->Inject(f, clock.Now()); }

  std::mt19937 rng{GetParam() * 1000u + 22u};
  RecordingHost recorder;
  link::BusLink bus{port, clock, recorder};
  service::ServiceRadio target{bus, rs.model_number, 0};
  std::unique_ptr<service::KeyedVisit> control;
  Fault fault;
  Tally tally;
};

TEST_P(ServiceFaultCampaign, NoFaultedExchangeIsReportedAsDoneAndNoRadioTransmitsUnseen) {
  target.model_number = rs.model_number;
  target.range_code = service_radio.range_code;
  const auto real_start = std::chrono::steady_clock::now();
  const auto line_start = clock.Now();
  Campaign();
  control.reset();
  const double real =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - real_start).count();
  std::printf(
      "%s: %d runs, %d with a fault, %ld requests heard by the radio, %d failures reported, %d "
      "blocks left partly written, %d silent corruptions; %.0f s of line time in %.2f s\n",
      target.model_number.c_str(), tally.runs, tally.faulted, tally.exchanges, tally.failures,
      tally.partial_blocks, tally.silent,
      std::chrono::duration<double>(clock.Now() - line_start).count(), real);
  EXPECT_EQ(tally.silent, 0);
  EXPECT_GT(tally.exchanges, 100000);
  EXPECT_GT(tally.partial_blocks, 0);
}

INSTANTIATE_TEST_SUITE_P(Radios, ServiceFaultCampaign,
                         ::testing::Values(kVhfModel, kUhfRange2Model));

}  // namespace
}  // namespace zn::testing
