// The diff of two images, as `zn410-codeplug diff` makes it: byte 0 picks the model whose
// default codeplug both images start from, then two runs of byte edits (a count, then offset
// high, offset low and value for each) make image A and image B. Input of a whole image or more
// is taken as A itself, byte for byte, with B one edit away. The byte diff lists exactly the
// bytes that differ, each once and in order; for images that decode, the settings diff of an
// image with itself is empty, so is that of two images that decode to the same settings, it has
// as many lines either way round, and the text of `show` is made for each.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "codeplug/codeplug_codec.h"
#include "codeplug/default_codeplug.h"
#include "codeplug/raw_image.h"
#include "tools/codeplug/codeplug_diff.h"
#include "tools/codeplug/codeplug_text.h"

namespace {

using namespace zn;
using codeplug::CodeplugImage;

constexpr std::string_view kModels[] = {"V24QRN5SC8_W", "V57QRN5SC8_W", "V58QRN5SC8_W",
                                        "V67QRN5SC6_W"};
constexpr codeplug::RangeCode kRanges[] = {4, 6, 8, 6};

void Require(bool condition, int line = __builtin_LINE()) {
  if (condition) return;
  std::fprintf(stderr, "check failed at line %d\n", line);
  std::abort();
}

std::unique_ptr<CodeplugImage> Base(int model) {
  auto image = std::make_unique<CodeplugImage>();
  Require(codeplug::BuildDefaultCodeplug(*image, kModels[model], kRanges[model], "7760000001") ==
          0);
  codeplug::BlankRawImage(image->raw);
  Require(codeplug::EncodeCodeplug(*image) == 0);
  return image;
}

void Edit(codeplug::RawImage& raw, const std::uint8_t*& at, const std::uint8_t* end) {
  if (at >= end) return;
  int count = *at++;
  for (; count > 0 && end - at >= 3; --count, at += 3) {
    raw[((at[0] << 8) | at[1]) % codeplug::kImageSize] = at[2];
  }
}

std::size_t Lines(const std::string& text) {
  std::size_t lines = 0;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  Require(text.empty() || text.back() == '\n');
  return lines;
}

void CheckBytesDiff(const codeplug::RawImage& a, const codeplug::RawImage& b) {
  Require(codeplug_tool::BytesDiff(a, a).empty());
  const std::string diff = codeplug_tool::BytesDiff(a, b);
  std::size_t at = 0;
  for (std::size_t i = 0; i < codeplug::kImageSize; ++i) {
    if (a[i] == b[i]) continue;
    char line[64];
    std::snprintf(line, sizeof line, "0x%03zX", i);
    Require(diff.compare(at, std::string_view(line).size(), line) == 0);
    at = diff.find('\n', at);
    Require(at != std::string::npos);
    ++at;
  }
  Require(at == diff.size());
}

bool Decodes(CodeplugImage& image) {
  return codeplug::DecodeCodeplug(image).code == 0;
}

bool SameSettings(const CodeplugImage& a, const CodeplugImage& b) {
  return a.personality == b.personality && a.radio_wide == b.radio_wide &&
         a.signalling_type == b.signalling_type;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static const std::unique_ptr<CodeplugImage> bases[] = {Base(0), Base(1), Base(2), Base(3)};
  auto a = std::make_unique<CodeplugImage>(*bases[data[0] % std::size(kModels)]);
  auto b = std::make_unique<CodeplugImage>(*a);
  const std::uint8_t* at = data + 1;
  const std::uint8_t* end = data + size;
  if (size - 1 >= codeplug::kImageSize) {
    std::copy_n(at, codeplug::kImageSize, a->raw.begin());
    at += codeplug::kImageSize;
    b->raw = a->raw;
  } else {
    Edit(a->raw, at, end);
    b->raw = a->raw;
  }
  Edit(b->raw, at, end);
  CheckBytesDiff(a->raw, b->raw);
  if (!Decodes(*a) || !Decodes(*b)) return 0;
  Require(codeplug_tool::SettingsDiff(*a, *a).empty());
  const std::string forward = codeplug_tool::SettingsDiff(*a, *b);
  const std::string backward = codeplug_tool::SettingsDiff(*b, *a);
  if (SameSettings(*a, *b)) Require(forward.empty());
  Require(Lines(forward) == Lines(backward));
  Require(!codeplug_tool::CodeplugText(*a).empty());
  Require(!codeplug_tool::CodeplugText(*b).empty());
  return 0;
}
