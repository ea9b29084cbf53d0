/*
 * Clones a changed codeplug, first read from simulated radio A, into a second radio B and compares
 * B's memory, the held image and the run state afterwards. Keys and box answers are queued before
 * the call, because CloneRadio runs to its end without returning to the test; an empty queue then
 * shows that every expected box appeared. The failure tests aim a fault at one request by counting
 * those before it, so the request constants must follow the order in which the clone talks to the
 * radio. Two of them then call ProgramCodeplug on the same state, to show what a user's next
 * attempt would do.
 */
#include "transfer/clone_radio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "codeplug/alignment.h"
#include "link/frame/radio_command.h"
#include "transfer/program_codeplug.h"
#include "shell/catalogue/menus.h"
#include "transfer/transfer_fixture.h"

namespace zn::transfer {
namespace {

using platform::FunctionKey;

// Requests of the target check before the alignment read: model (2), band byte (1), serial (3).
constexpr int kRequestsBeforeAlignment = 6;
// 82 divided by 8 is 10 with 2 left over, so an eleventh request fetches the last two bytes.
constexpr int kAlignmentRequests = 11;             // 82 bytes in requests of 8
constexpr int kRequestsBeforeWriteBlocks = 4 + 2;  // serial check, connection

class CloneRadioTest : public testing::TransferTest {
 protected:
  CloneRadioTest() {
    HoldCodeplug(RadioImage(0));                               // read from radio A
    image.personality.two_digit_number = 7;                    // and changed
    image.personality.mode(1).transmit_frequency = 451000.0f;  // so its modes are its own
    // Starting from the changed state gives a successful clone something to clear, so finding it
    // unchanged afterwards proves that the write was completed.
    rs.codeplug_state = shell::CodeplugChanged;
  }

  // Radio B: another serial number and its own alignment, plugged in instead of A.
  std::size_t PlugTarget(std::string_view model = testing::kUhfModel,
                         codeplug::RangeCode range = 8) {
    // Kept in a member because the clone overwrites the radio's memory, while the tests still need
    // the target's original alignment to compare with.
    target_source = testing::RadioCodeplug(model, range, testing::kSerialB, 40);
    // The returned index names this radio in Radio() and FramesOf() later. Adding it does not
    // connect it; Plug does.
    const std::size_t b = AddRadio(testing::MemoryOf(target_source.raw));
    Plug(b);
    return b;
  }

  // Takes the bytes straight from the raw image, so the comparisons do not depend on the codec
  // decoding them correctly.
  codeplug::AlignmentBytes AlignmentOf(const codeplug::RawImage& raw) const {
    codeplug::AlignmentBytes a{};
    std::copy_n(raw.begin() + codeplug::kAlignmentOffset, codeplug::kAlignmentSize, a.begin());
    return a;
  }

  void Clone() { CloneRadio(rs, bus, image, shell::keybar::get_save::kMenu); }

  codeplug::CodeplugImage target_source;
};

TEST_F(CloneRadioTest, TheTargetKeepsItsSerialNumberAndAlignmentAndTakesTheModes) {
  const std::size_t b = PlugTarget();
  // Copied before Clone(), which puts the target's serial number into `image` itself.
  codeplug::CodeplugImage expected = image;
  expected.personality.serial_number = testing::kSerialB;
  expected.radio_wide.alignment = AlignmentOf(target_source.raw);
  // Blanking before encoding keeps bytes read from radio A out of the expected image wherever the
  // encoder writes nothing.
  codeplug::BlankRawImage(expected.raw);
  ASSERT_EQ(codeplug::EncodeCodeplug(expected), 0);

  Clone();
  EXPECT_EQ(testing::ImageBytes(Radio(b).memory().Image()), testing::ImageBytes(expected.raw));
  // Guards the comparison above: with equal alignments in both radios it could not show whose
  // alignment was kept.
  EXPECT_NE(AlignmentOf(RadioImage(b)), AlignmentOf(RadioImage(0)));
  EXPECT_EQ(rs.radio_serial, testing::kSerialB);
  EXPECT_EQ(image.personality.serial_number, testing::kSerialB);
  EXPECT_EQ(rs.model_number, testing::kUhfModel);
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged);
  EXPECT_TRUE(Radio(0).frames().empty());
}

struct ControlHeadCase {
  // The number of the function key that answers the box: 2 goes on with the clone, 10 gives it up.
  int answer;
  bool clones;
};

class ControlHeadTest : public CloneRadioTest,
                        public ::testing::WithParamInterface<ControlHeadCase> {};

TEST_P(ControlHeadTest, AnotherControlHeadIsAskedAbout) {
  const std::size_t b = PlugTarget("V58QRN5PB4_W", 8);
  // Taken before the clone so that the F10 case can prove that nothing moved, neither in the
  // program's codeplug nor in the target's memory.
  const codeplug::CodeplugImage before = image;
  const std::vector<std::uint8_t> target_before = testing::ImageBytes(Radio(b).memory().Image());
  // Queued ahead of the box's answer, so it looks at the tag line before that key is read.
  keys.Then([this] { EXPECT_EQ(TagLine(), " :CLONE RADIO"); });
  AnswerBox("Msg 30 line 1", FunctionKey(GetParam().answer));
  Clone();
  EXPECT_EQ(keys.remaining(), 0u);  // no further message after F10
  EXPECT_TRUE(Radio(0).frames().empty());
  if (GetParam().clones) {
    EXPECT_EQ(FramesOf(link::kWriteMemory, b), 320);
    EXPECT_EQ(rs.radio_serial, testing::kSerialB);
    EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged);
  } else {
    EXPECT_EQ(testing::ImageBytes(Radio(b).memory().Image()), target_before);
    EXPECT_EQ(image.personality, before.personality);
    EXPECT_EQ(image.radio_wide, before.radio_wide);
    EXPECT_EQ(rs.radio_serial, testing::kSerialA);
    EXPECT_EQ(rs.codeplug_state, shell::CodeplugChanged);
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, ControlHeadTest,
                         ::testing::Values(ControlHeadCase{2, true}, ControlHeadCase{10, false}));

struct MismatchCase {
  std::string_view what;
  std::string_view model;
  codeplug::RangeCode range;
};

class MismatchTest : public CloneRadioTest, public ::testing::WithParamInterface<MismatchCase> {};

// The refusal must come before anything is taken over: no write frame reaches the target, and both
// the image and the run state keep radio A's serial number.
TEST_P(MismatchTest, ARadioOfAnotherKindIsRefused) {
  const std::size_t b = PlugTarget(GetParam().model, GetParam().range);
  AnswerBox("Model Numbers Do Not Match", FunctionKey(2));
  Clone();
  EXPECT_EQ(keys.remaining(), 0u);
  EXPECT_EQ(FramesOf(link::kWriteMemory, b), 0);
  EXPECT_EQ(image.personality.serial_number, testing::kSerialA);
  EXPECT_EQ(rs.radio_serial, testing::kSerialA);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MismatchTest,
                         ::testing::Values(MismatchCase{"power", "V98QRN5PB1_W", 8},
                                           MismatchCase{"band", "V57QRN5PB1_W", 6},
                                           MismatchCase{"range", "V58QRN5PB1_W", 7}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(CloneRadioTest, AnUnprogrammedRadioIsRefused) {
  // The fixture's own radio has index 0, so this one gets index 1, which the frame count below
  // uses. A blank memory is refused with the same box as a radio of another kind.
  Plug(AddRadio(sim::RadioMemory::Blank()));
  AnswerBox("Model Numbers Do Not Match", FunctionKey(2));
  Clone();
  EXPECT_EQ(FramesOf(link::kWriteMemory, 1), 0);
}

// The serial number and the alignment bytes are taken together or not at all: a codeplug with
// the target's serial number and the source's alignment would detune the target on the next F8.
TEST_F(CloneRadioTest, AFailedAlignmentReadAdoptsNothing) {
  const std::size_t b = PlugTarget();
  const codeplug::CodeplugImage before = image;
  // Indexes start at 0, so requests 0 to 5 are the target check and 6 is the first alignment
  // request. Four lost replies use up all the tries of that one request, so the read fails instead
  // of recovering.
  Inject({.kind = sim::FaultKind::kNoReply, .index = kRequestsBeforeAlignment, .count = 4}, b);
  AnswerBox("Error Number   2 Has Occurred:", FunctionKey(2));
  Clone();
  EXPECT_EQ(image.personality, before.personality);
  EXPECT_EQ(image.radio_wide, before.radio_wide);
  EXPECT_EQ(rs.radio_serial, testing::kSerialA);
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugChanged);

  // Programming now finds the other radio's serial number and writes nothing into it.
  AnswerBox("Serial Number Does Not Match Radio", FunctionKey(2));
  ProgramCodeplug(rs, bus, image, shell::keybar::get_save::kMenu, ProgramVariant::kGetSave);
  EXPECT_EQ(FramesOf(link::kWriteMemory, b), 0);
  EXPECT_EQ(keys.remaining(), 0u);
}

TEST_F(CloneRadioTest, AFailedWriteLeavesTheTargetsIdentityMarkedChanged) {
  // Set against the fixture's value, so that the changed state found after the failure must come
  // from the clone.
  rs.codeplug_state = shell::CodeplugUnchanged;
  const std::size_t b = PlugTarget();
  // 6 + 11 + 6 + 4 = 27 is the index of the fifth block's first try: the target check, the
  // alignment read, the serial check with the connection, and four blocks come before it.
  const int block5 = kRequestsBeforeAlignment + kAlignmentRequests + kRequestsBeforeWriteBlocks + 4;
  Inject({.kind = sim::FaultKind::kNoReply, .index = block5, .count = 4}, b);
  AnswerBox("Msg 5 line 1", FunctionKey(2));
  AnswerBox("Error Number   2 Has Occurred:", FunctionKey(2));
  Clone();
  // Four blocks that went through, then four tries of the fifth without a reply.
  EXPECT_EQ(FramesOf(link::kWriteMemory, b), 4 + 4);
  EXPECT_EQ(image.personality.serial_number, testing::kSerialB);
  EXPECT_EQ(image.radio_wide.alignment, AlignmentOf(target_source.raw));
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugChanged);

  // Programming again finishes the job with the target's own alignment.
  ProgramCodeplug(rs, bus, image, shell::keybar::get_save::kMenu, ProgramVariant::kGetSave);
  // The injected fault is spent after its four lost replies, so this second attempt gets through.
  // It can go ahead because the image already carries the target's serial number.
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged);
  EXPECT_EQ(AlignmentOf(RadioImage(b)), AlignmentOf(target_source.raw));
}

TEST_F(CloneRadioTest, WithoutACodeplugNothingIsSent) {
  rs.codeplug_state = shell::NoCodeplug;
  // The target is plugged in and could answer, so the absence of frames is due to the missing
  // codeplug and not to the link.
  const std::size_t b = PlugTarget();
  AnswerBox("Msg 38 line 1", FunctionKey(2));
  Clone();
  EXPECT_TRUE(Radio(b).frames().empty());
}

}  // namespace
}  // namespace zn::transfer
