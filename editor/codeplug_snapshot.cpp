/*
 * Keeps a codeplug in its encoded form and brings it back by decoding that form. Taking works on a
 * scratch copy, restoring on the live image.
 */
#include "editor/codeplug_snapshot.h"

#include "codeplug/codeplug_codec.h"
#include "codeplug/raw_image.h"

namespace zn::editor {

codeplug::RadioErrorCode TakeSnapshot(const codeplug::CodeplugImage& image,
                                      shell::CodeplugState state, CodeplugSnapshot& snapshot) {
  // Cleared first, so a failed encode cannot leave an older snapshot marked as taken.
  snapshot.taken = false;
  auto scratch = std::make_unique<codeplug::CodeplugImage>(image);
  codeplug::BlankRawImage(scratch->raw);
  const codeplug::RadioErrorCode result = codeplug::EncodeCodeplug(*scratch);
  if (result != 0) return result;
  snapshot.raw = scratch->raw;
  snapshot.state = state;
  // Set last, once the raw image and the state are both in place.
  snapshot.taken = true;
  return codeplug::kNoRadioError;
}

codeplug::RadioErrorCode RestoreSnapshot(const CodeplugSnapshot& snapshot,
                                         codeplug::CodeplugImage& image) {
  // The decode reads the RawImage; what it held before goes back when the decode fails.
  const codeplug::RawImage kept = image.raw;
  image.raw = snapshot.raw;
  const codeplug::DecodeResult result = codeplug::DecodeCodeplug(image);
  if (result.code != 0) image.raw = kept;
  return result.code;
}

}  // namespace zn::editor
