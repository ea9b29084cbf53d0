// DecodeCodeplug on any bytes: the first 2,560 of the input fill a blanked image. A decoded
// codeplug that encodes again must decode again, and encoding is then stable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "codeplug/codeplug_codec.h"
#include "codeplug/raw_image.h"
#include "codeplug/result_codes.h"
#include "tests/fuzz/fuzz_fail.h"

using namespace zn::codeplug;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CodeplugImage image;
  BlankRawImage(image.raw);
  std::memcpy(image.raw.data(), data, size < kImageSize ? size : kImageSize);
  const DecodeResult first = DecodeCodeplug(image);
  if (first.code != 0) return 0;

  BlankRawImage(image.raw);
  const int encoded = EncodeCodeplug(image);
  if (encoded == kBadFrequency) return 0;  // a 6.25 kHz word below the 5 kHz base, say
  if (encoded != 0) zn::fuzz::Fail(11);
  CodeplugImage again;
  again.raw = image.raw;
  if (DecodeCodeplug(again).code != 0) zn::fuzz::Fail(12);
  BlankRawImage(again.raw);
  if (EncodeCodeplug(again) != 0) zn::fuzz::Fail(13);
  if (std::memcmp(again.raw.data(), image.raw.data(), kImageSize) != 0) zn::fuzz::Fail(14);
  return 0;
}
