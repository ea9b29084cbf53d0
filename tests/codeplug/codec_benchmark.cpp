// Encode and decode of a full image: a 99-mode class 2 codeplug and a 16-mode class 0 one.
#include <benchmark/benchmark.h>

#include "codeplug/codeplug_codec.h"
#include "codeplug/random_codeplug.h"
#include "codeplug/raw_image.h"

namespace zn::codeplug {
namespace {

CodeplugImage FullImage(int code) {
  // A fixed seed gives the same codeplug on each run, so times can be compared.
  testing::RandomCodeplug random(410);
  CodeplugImage image = random.Make(code, SignallingType::kDtmf);
  // Fills the image up to the model's mode limit, so no block is a mere repeat.
  image.personality.defined_modes = image.personality.decoded_modes = image.radio_wide.mode_limit;
  BlankRawImage(image.raw);
  EncodeCodeplug(image);
  return image;
}

void BM_EncodeCodeplug(benchmark::State& state) {
  CodeplugImage image = FullImage(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Blanking is inside the loop, so its time counts as part of the encode time.
    BlankRawImage(image.raw);
    benchmark::DoNotOptimize(EncodeCodeplug(image));
    benchmark::ClobberMemory();
  }
}

void BM_DecodeCodeplug(benchmark::State& state) {
  CodeplugImage image = FullImage(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Decodes the same encoded image again on each pass.
    const DecodeResult result = DecodeCodeplug(image);
    benchmark::DoNotOptimize(result.code);
  }
}

// 145 is the 99-mode codeplug, 21 the 16-mode one.
BENCHMARK(BM_EncodeCodeplug)->Arg(145)->Arg(21);
BENCHMARK(BM_DecodeCodeplug)->Arg(145)->Arg(21);

}  // namespace
}  // namespace zn::codeplug

BENCHMARK_MAIN();
