// Reading the radio's model and serial number, and the serial check before programming.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/frame/radio_command.h"
#include "sim_link_fixture.h"

namespace zn::testing {
namespace {

using link::BusStatus;
using sim::FaultKind;

struct ModelCase {
  const char* name;
  std::uint8_t code;
  std::string model;
  codeplug::RangeCode range;  // after the read, starting from 5
};

void PrintTo(const ModelCase& c, std::ostream* os) {
  *os << c.name;
}

class ReadRadioModelCases : public SimLinkTest, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(ReadRadioModelCases, GiveTheModelNumberAndRange) {
  // Codes outside the table leave the range as it was. Reading a range 6 radio first makes that
  // visible: 6 afterwards means kept, while the starting value 5 would mean reset.
  radio->memory().Write(0xB62C, 15);  // a first radio of range 6 ...
  ASSERT_TRUE(link.ReadRadioModel());
  radio->memory().Write(0xB62C, GetParam().code);  // ... then this one
  const auto model = link.ReadRadioModel();
  ASSERT_TRUE(model);
  EXPECT_EQ(*model, GetParam().model);
  EXPECT_EQ(link.radio_range_code(), GetParam().range);
  EXPECT_EQ(Frames().back(), (SeenFrame{link::kReadMemory, 2, 0xB62C, 952}));
}

// 21 and 145 are found and set range 8. FFh gives blanks, and 10 and 0 give INVALID, each still a
// successful read rather than a bus failure.
INSTANTIATE_TEST_SUITE_P(Codes, ReadRadioModelCases,
                         ::testing::Values(ModelCase{"InTheTable", 21, "V58QRN5PB1_W", 8},
                                           ModelCase{"LastInTheTable", 145, "V98QRN5SC8_W", 8},
                                           ModelCase{"Unprogrammed", 0xFF, "          ", 6},
                                           ModelCase{"NotInTheTable", 10, "INVALID", 6},
                                           ModelCase{"Zero", 0, "INVALID", 6}),
                         [](const auto& info) { return std::string(info.param.name); });

class RadioIdentityTest : public SimLinkTest {};

TEST_F(RadioIdentityTest, ReadRadioModelReachesTheRadioAtNormalSpeedAndShowsNothing) {
  link.OpenConnection();  // leaves the line at 7680
  // Injected after OpenConnection, so the connection is made at 7680 and the silence starts with
  // the model read, which must bring the line back to 952 itself.
  Inject({FaultKind::kSilentAfter, 0, 0, 0});
  EXPECT_FALSE(link.ReadRadioModel());
  EXPECT_EQ(link.status(), BusStatus::kNoAcknowledge);
  EXPECT_EQ(line->pc_rate(), 952u);
  // rfind with position 0 can match only at the start, so this rejects events that begin with
  // bus-error.
  for (const auto& e : host.events) EXPECT_NE(e.rfind("bus-error", 0), 0u) << e;
}

TEST_F(RadioIdentityTest, ReadRadioSerialGivesTheTenCharacters) {
  const auto serial = link.ReadRadioSerial();
  ASSERT_TRUE(serial);
  EXPECT_EQ(*serial, "776ABCD123");
  EXPECT_EQ(Frames(), (std::vector<SeenFrame>{{link::kAccessRadio, 0, 0, 952},
                                              {link::kReadMemory, 9, 0xB613, 952},
                                              {link::kReadMemory, 3, 0xB61B, 952}}));
}

TEST_F(RadioIdentityTest, CodeplugSizeReadsTheModelFirst) {
  const auto size = link.CodeplugSize();
  ASSERT_TRUE(size);
  EXPECT_EQ(*size, 2560u);
  // The range starts at 5, so 8 shows that CodeplugSize read the model itself; no caller has to do
  // it first.
  EXPECT_EQ(link.radio_range_code(), 8);
}

TEST_F(RadioIdentityTest, TheSameSerialLeavesTheConnectionOpen) {
  EXPECT_TRUE(link.CheckRadioSerial("776ABCD123"));
  EXPECT_EQ(link.status(), BusStatus::kOk);
  EXPECT_TRUE(link.flags().access);
  EXPECT_NE(Frames().back().command, link::kEndConnection);
}

TEST_F(RadioIdentityTest, ASerialDifferingInTheLastCharacterClosesTheConnection) {
  EXPECT_FALSE(link.CheckRadioSerial("776ABCD124"));
  // A different serial is not a bus failure: the result is false but the status is kOk, so a
  // caller needs status() to tell the two apart.
  EXPECT_EQ(link.status(), BusStatus::kOk);
  EXPECT_EQ(Frames().back().command, link::kEndConnection);
  EXPECT_FALSE(link.flags().access);
}

TEST_F(RadioIdentityTest, AShorterSerialIsComparedBlankPadded) {
  // Blanks the last three of the ten characters, B61Ah to B61Ch, leaving 776ABCD in the radio. The
  // second check then fails at the eighth character, '1' against a blank.
  for (int i = 7; i < 10; ++i) radio->memory().Write(0xB613 + i, ' ');
  EXPECT_TRUE(link.CheckRadioSerial("776ABCD"));
  EXPECT_FALSE(link.CheckRadioSerial("776ABCD1"));
}

TEST_F(RadioIdentityTest, ABusFailureIsFalseWithItsStatus) {
  Inject({FaultKind::kSilentAfter, 0, 0, 1});  // AccessRadio answered, then nothing
  EXPECT_FALSE(link.CheckRadioSerial("776ABCD123"));
  EXPECT_EQ(link.status(), BusStatus::kNoAcknowledge);
}

}  // namespace
}  // namespace zn::testing
