/*
 * Runs random codeplugs through encode, decode and encode again, comparing records after the first
 * decode and bytes after the second encode. Only the raw bytes pass from one image to the other,
 * so equal records must have come out of the encoded form.
 */
#include <gtest/gtest.h>

#include "codeplug/codeplug_codec.h"
#include "codeplug/random_codeplug.h"
#include "codeplug/raw_image.h"

namespace zn::codeplug {
namespace {

// decode(encode(x)) is x for valid codeplugs of every model code and signalling type, and
// encode(decode(image)) gives the same bytes, carried bytes included.
TEST(RoundTripTest, EveryModelAndSignallingType) {
  testing::RandomCodeplug random(2024);
  for (const ModelTableEntry& model : kModelTable) {
    for (int type = 0; type <= 4; ++type) {
      for (int trial = 0; trial < 3; ++trial) {
        CodeplugImage original = random.Make(model.code, static_cast<SignallingType>(type));
        BlankRawImage(original.raw);
        ASSERT_EQ(EncodeCodeplug(original), 0) << int{model.code} << " type " << type;

        CodeplugImage decoded;
        // Besides these bytes, decoded holds nothing but its initial values, so a field the
        // decoder failed to read cannot match by accident of copying.
        decoded.raw = original.raw;
        const DecodeResult result = DecodeCodeplug(decoded);
        ASSERT_EQ(result.code, 0);
        EXPECT_TRUE(result.findings.empty()) << int{model.code};
        EXPECT_EQ(decoded.personality, original.personality) << int{model.code} << " " << type;
        EXPECT_EQ(decoded.radio_wide, original.radio_wide) << int{model.code} << " " << type;
        EXPECT_EQ(decoded.signalling_type, original.signalling_type);

        // Copied first because EncodeCodeplug writes into decoded.raw itself.
        const RawImage first = decoded.raw;
        ASSERT_EQ(EncodeCodeplug(decoded), 0);
        EXPECT_EQ(decoded.raw, first) << int{model.code} << " " << type;
      }
    }
  }
}

}  // namespace
}  // namespace zn::codeplug
