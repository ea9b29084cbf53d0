// The protocol's floor against the line itself: the in-process radio keeps the line's timing on a
// virtual clock, so codeplug blocks read and written over it take exactly their floor, whatever
// the machine is doing.
#include "tools/radiosim/bus_floor.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>

#include "link/sim_link_fixture.h"

namespace zn::radiosim {
namespace {

using Seconds = std::chrono::duration<double>;

constexpr int kBlocks = 320;

class BusFloorTest : public testing::SimLinkTest {
 protected:
  // The line time of `work`, in seconds.
  template <typename Work>
  double LineTime(Work work) {
    const auto start = clock.Now();
    work();
    return Seconds(clock.Now() - start).count();
  }

  double ReadBlocks() {
    return LineTime([this] {
      std::array<std::uint8_t, 8> block{};
      for (int n = 0; n < kBlocks; ++n) {
        ASSERT_EQ(link.ReadCodeplugBlock(n * 8, block), link::BusStatus::kOk) << n;
      }
    });
  }

  double WriteBlocks() {
    return LineTime([this] {
      const std::array<std::uint8_t, 8> block{1, 2, 3, 4, 5, 6, 7, 8};
      for (int n = 0; n < kBlocks; ++n) {
        ASSERT_EQ(link.WriteCodeplugBlock(n * 8, block), link::BusStatus::kOk) << n;
      }
    });
  }
};

TEST_F(BusFloorTest, BlocksReadAndWrittenTakeTheirFloorOnTheLine) {
  ASSERT_EQ(link.OpenConnection(), link::BusStatus::kOk);
  const double read = ReadBlocks();
  ASSERT_EQ(link.CloseConnection(link::CloseForm::kRead), link::BusStatus::kOk);
  ASSERT_EQ(link.OpenConnection(), link::BusStatus::kOk);
  const double write = WriteBlocks();
  const auto floor = [](const ExchangeShape& e) {
    return Seconds(FloorOf(e, kBlocks, sim::kDefaultTurnaround)).count();
  };
  std::printf("320 blocks: read %.4f s (floor %.4f), written %.4f s (floor %.4f)\n", read,
              floor(kBlockRead), write, floor(kBlockWrite));
  EXPECT_NEAR(read, floor(kBlockRead), 1e-3);
  EXPECT_NEAR(write, floor(kBlockWrite), 1e-3);
}

// The figures the README gives: a whole read as the program makes it (the model query, the
// connection, 320 blocks, the close) and a whole programming (the serial-number check at the
// normal rate, the connection, 320 blocks, the close).
TEST_F(BusFloorTest, AWholeReadAndAWholeProgramTakeTheREADMEsFloor) {
  const double read = LineTime([this] {
    ASSERT_TRUE(link.CodeplugSize());
    ASSERT_EQ(link.OpenConnection(), link::BusStatus::kOk);
    ReadBlocks();
    ASSERT_EQ(link.CloseConnection(link::CloseForm::kRead), link::BusStatus::kOk);
  });
  const double program = LineTime([this] {
    ASSERT_TRUE(link.CheckRadioSerial("776ABCD123"));
    ASSERT_EQ(link.OpenConnection(), link::BusStatus::kOk);
    WriteBlocks();
    ASSERT_EQ(link.CloseConnection(link::CloseForm::kProgram), link::BusStatus::kOk);
  });
  std::printf("a whole read %.3f s, a whole program %.3f s\n", read, program);
  EXPECT_NEAR(read, 28.65, 0.005);
  EXPECT_NEAR(program, 31.71, 0.005);
}

// With no turnaround at all the floor is the physical one, and every ratio to it is higher.
TEST(BusFloor, TheTurnaroundIsAboutThreeAndAHalfPercentOfABlock) {
  for (const ExchangeShape& e : {kBlockRead, kBlockWrite}) {
    const double with = Seconds(FloorOf(e, sim::kDefaultTurnaround)).count();
    const double without = Seconds(FloorOf(e, platform::Duration::zero())).count();
    EXPECT_GT(with / without, 1.03) << e.request_characters;
    EXPECT_LT(with / without, 1.04) << e.request_characters;
  }
}

}  // namespace
}  // namespace zn::radiosim
