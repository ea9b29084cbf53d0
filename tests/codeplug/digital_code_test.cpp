/*
 * Covers digital squelch codes in their three forms: the number in the code set, the text on
 * screen and the stored word. Typed text is checked against the set, stepping moves through the
 * set, and encoding packs three octal digits into nine bits.
 */
#include "codeplug/digital_code.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zn::codeplug {
namespace {

TEST(DtqCodeSetTest, SortedOctalMembers) {
  EXPECT_TRUE(std::is_sorted(kDtqCodeSet.begin(), kDtqCodeSet.end()));
  for (int code : kDtqCodeSet) {
    // Codes are decimal integers whose digits spell the octal code, so 31 stands for 031.
    EXPECT_LE(code % 10, 7);
    EXPECT_LE(code / 10 % 10, 7);
  }
  EXPECT_TRUE(IsDtqCode(31));
  EXPECT_FALSE(IsDtqCode(33));
}

TEST(DigitalCodeWordTest, EncodeAndDecode) {
  // Three bits per digit: 0, 3, 1 gives 3 * 8 + 1 = 25, or 0x019.
  EXPECT_EQ(EncodeDigitalCode("031"), 0x019);
  EXPECT_EQ(EncodeDigitalCode("754 "), 7 * 64 + 5 * 8 + 4);
  EXPECT_EQ(EncodeDigitalCode("Blk"), 0);
  EXPECT_EQ(EncodeDigitalCode("1928"), 0);  // a tone text is no digital code
  EXPECT_EQ(EncodeDigitalCode(" 670"), 0);
  EXPECT_EQ(EncodeDigitalCode("089"), 0);
  EXPECT_EQ(DecodeDigitalCode(0x019), "031 ");
  EXPECT_EQ(DecodeDigitalCode(0xFE19), "031 ");  // bits 9-15 ignored
  EXPECT_EQ(DecodeDigitalCode(0x1FF), "777 ");
}

// 033 is good octal but not in the set, so it is refused. A refused text shows Blk just as a typed
// B does, so only accepted tells them apart.
TEST(DigitalCodeEntryTest, TypedTexts) {
  struct Case {
    const char* text;
    bool accepted;
    const char* shown;
  };
  const Case cases[] = {
      {"31", true, "031"},   {"031", true, "031"},   {"754", true, "754"},
      {"033", false, "Blk"}, {"B", true, "Blk"},     {"7A", false, "Blk"},
      {"", false, "Blk"},    {"31.0", false, "Blk"}, {"-31", false, "Blk"},
  };
  for (const Case& c : cases) {
    const DigitalCodeEntry entry = EnterDigitalCode(c.text);
    EXPECT_EQ(entry.accepted, c.accepted) << c.text;
    EXPECT_EQ(entry.shown, c.shown) << c.text;
    if (c.accepted) {
      EXPECT_EQ(entry.code, c.shown) << c.text;
    }
  }
}

// Blk lies between the two ends: up from it gives the first code, 023, and down gives the last,
// 754.
TEST(DigitalCodeStepTest, StepsThroughTheSetWrapping) {
  struct Case {
    const char* text;
    bool up;
    const char* result;
  };
  const Case cases[] = {{"754", true, "023"}, {"023", false, "754"}, {"032", true, "043"},
                        {"Blk", true, "023"}, {"Blk", false, "754"}, {"800", true, "023"}};
  for (const Case& c : cases) EXPECT_EQ(StepDigitalCode(c.text, c.up), c.result) << c.text;
}

TEST(DigitalCodeShownTest, StoredCodes) {
  EXPECT_EQ(ShownDigitalCode("031 "), "031");
  EXPECT_EQ(ShownDigitalCode("031"), "031");
  EXPECT_EQ(ShownDigitalCode("1928"), "Blk");  // a tone text under DTQ
  EXPECT_EQ(ShownDigitalCode("Blk"), "Blk");
}

}  // namespace
}  // namespace zn::codeplug
