// Random sequences of ADD, COPY, DELETE and MOVE on random codeplugs of several models, each step
// checked against a plain model of the mode list: a vector of mode identities, with the
// references held as identities too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "codeplug/codeplug_codec.h"
#include "codeplug/mode_operations.h"
#include "codeplug/random_codeplug.h"
#include "codeplug/raw_image.h"

namespace zn::codeplug {
namespace {

constexpr int kNoMode = 0;

// What the codeplug should hold: per position a mode identity with the record and aux it must
// have, and every reference as the identity of the mode it names.
struct PlainModel {
  struct Entry {
    int id;
    ModeRecord record;
    ModeAux aux;
  };
  std::vector<Entry> modes;
  int home = kNoMode;
  int data = kNoMode;
  std::vector<std::vector<int>> lists;  // the members of each list, in order
  int next_id = 1;

  int Position(int id) const {
    for (std::size_t i = 0; i < modes.size(); ++i) {
      if (modes[i].id == id) return static_cast<int>(i) + 1;
    }
    return kNoMode;
  }
  int IdAt(int position) const { return modes[static_cast<std::size_t>(position - 1)].id; }

  void Insert(int position, const ModeRecord& record, const ModeAux& aux) {
    modes.insert(modes.begin() + (position - 1), Entry{next_id++, record, aux});
  }
  // A deleted mode leaves the lists; a deleted home or data mode becomes the new mode 1.
  void Erase(int position) {
    const int id = IdAt(position);
    modes.erase(modes.begin() + (position - 1));
    for (auto& list : lists) list.erase(std::remove(list.begin(), list.end(), id), list.end());
    const int first = modes.empty() ? kNoMode : modes.front().id;
    if (home == id) home = first;
    if (data == id) data = first;
  }
};

// Valid references to begin with: the random codeplug names modes up to 99 and home modes up to
// 256, which no operation is asked to keep.
void MakeReferencesValid(CodeplugImage& image, testing::RandomCodeplug& random) {
  const int count = ModeCount(image);
  RadioWideRecord& r = image.radio_wide;
  r.home_mode = static_cast<std::uint16_t>(random.Int(1, count) - 1);
  r.pulse_code.data_mode = static_cast<std::uint16_t>(random.Int(1, count));
  for (ScanList& list : r.scan_lists) {
    list.fill(0);
    const int members = random.Int(0, kScanListEntries);
    for (int e = 0; e < members; ++e) list[e] = static_cast<std::uint16_t>(random.Int(1, count));
  }
  for (int m = 1; m <= count; ++m) {
    for (auto& word : image.personality.mode(m).scan_words) {
      word = static_cast<std::uint16_t>(random.Int(0, 0xFFFF));
    }
  }
}

PlainModel ModelOf(const CodeplugImage& image) {
  PlainModel model;
  for (int m = 1; m <= ModeCount(image); ++m) {
    model.modes.push_back({model.next_id++, image.personality.mode(m), image.radio_wide.aux(m)});
  }
  model.home = model.IdAt(image.radio_wide.home_mode + 1);
  model.data = model.IdAt(image.radio_wide.pulse_code.data_mode);
  for (const ScanList& list : image.radio_wide.scan_lists) {
    std::vector<int> members;
    for (std::uint16_t entry : list) {
      if (entry != 0) members.push_back(model.IdAt(entry));
    }
    model.lists.push_back(members);
  }
  return model;
}

void CheckAgainst(const CodeplugImage& image, const PlainModel& model) {
  const int count = static_cast<int>(model.modes.size());
  ASSERT_EQ(image.personality.defined_modes, count);
  ASSERT_EQ(image.personality.decoded_modes, count);
  ASSERT_LE(count, ModeCeiling(image));
  for (int m = 1; m <= count; ++m) {
    ASSERT_EQ(image.personality.mode(m), model.modes[m - 1].record) << "mode " << m;
    ASSERT_EQ(image.radio_wide.aux(m), model.modes[m - 1].aux) << "mode " << m;
  }
  ASSERT_EQ(image.radio_wide.home_mode + 1, model.Position(model.home));
  ASSERT_EQ(image.radio_wide.pulse_code.data_mode, model.Position(model.data));
  for (std::size_t l = 0; l < model.lists.size(); ++l) {
    ScanList expected{};
    for (std::size_t e = 0; e < model.lists[l].size(); ++e) {
      expected[e] = static_cast<std::uint16_t>(model.Position(model.lists[l][e]));
      ASSERT_NE(expected[e], kNoMode);
    }
    ASSERT_EQ(image.radio_wide.scan_lists[l], expected) << "list " << l + 1;
  }
}

// The codeplug encodes and decodes back to the same records: a model with more slots than
// modes writes, and so decodes, one block per slot, the last mode repeated. The per-mode scan
// words are not in the image.
void CheckEncodesAndDecodes(const CodeplugImage& image) {
  CodeplugImage encoded = image;
  BlankRawImage(encoded.raw);
  ASSERT_EQ(EncodeCodeplug(encoded), 0);
  CodeplugImage decoded;
  decoded.raw = encoded.raw;
  ASSERT_EQ(DecodeCodeplug(decoded).code, 0);
  const int count = ModeCount(image);
  const int blocks = std::max<int>(count, image.radio_wide.mode_slots);
  ASSERT_EQ(decoded.personality.decoded_modes, blocks);
  for (int m = 1; m <= blocks; ++m) {
    ModeRecord expected = image.personality.mode(std::min(m, count));
    expected.scan_words.fill(0);
    ASSERT_EQ(decoded.personality.mode(m), expected) << "block " << m;
    ASSERT_EQ(decoded.radio_wide.aux(m), image.radio_wide.aux(std::min(m, count)));
  }
  ASSERT_EQ(decoded.radio_wide.home_mode, image.radio_wide.home_mode);
  ASSERT_EQ(decoded.radio_wide.scan_lists, image.radio_wide.scan_lists);
  if (image.signalling_type == SignallingType::kPulseCode) {
    ASSERT_EQ(decoded.radio_wide.pulse_code.data_mode, image.radio_wide.pulse_code.data_mode);
  }
}

// One random operation on both the codeplug and the model; false when it was refused.
bool Step(CodeplugImage& image, PlainModel& model, testing::RandomCodeplug& random) {
  const int count = ModeCount(image);
  switch (random.Int(0, 3)) {
    case 0: {
      const int after = random.Int(0, count);
      const int from = random.Int(1, count);
      const int n = random.Int(1, 4);
      if (AddModes(image, after, from, n).result != ModeOperationResult::kDone) {
        EXPECT_GT(count + n, ModeCeiling(image));
        return false;
      }
      PlainModel::Entry source = model.modes[from - 1];
      source.record.scan_words.fill(0);
      for (int k = 0; k < n; ++k) model.Insert(after + 1, source.record, source.aux);
      return true;
    }
    case 1: {
      const int from = random.Int(1, count);
      const int to = random.Int(1, count);
      if (CopyMode(image, from, to).result != ModeOperationResult::kDone) {
        EXPECT_EQ(from, to);
        return false;
      }
      model.modes[to - 1].record = model.modes[from - 1].record;
      model.modes[to - 1].record.scan_words.fill(0);
      model.modes[to - 1].aux = model.modes[from - 1].aux;
      return true;
    }
    case 2: {
      const int m = random.Int(1, count);
      if (RemoveMode(image, m).result != ModeOperationResult::kDone) {
        EXPECT_EQ(count, 1);
        return false;
      }
      model.Erase(m);
      return true;
    }
    default: {
      const int from = random.Int(1, count);
      const int after = random.Int(0, count);
      EXPECT_EQ(MoveMode(image, from, after).result, ModeOperationResult::kDone);
      const PlainModel::Entry moved = model.modes[from - 1];
      model.Erase(from);
      const int target = from < after + 1 ? after : after + 1;
      model.modes.insert(model.modes.begin() + (target - 1), moved);
      // The one mode moved onto its own place: what named it names it again.
      if (model.home == kNoMode) model.home = moved.id;
      if (model.data == kNoMode) model.data = moved.id;
      return true;
    }
  }
}

TEST(ModeOperationsPropertyTest, RandomSequencesFollowThePlainModel) {
  // Class 0 with 16 and 8 slots, class 1 and class 2 with one slot and up to 99 modes.
  constexpr int kCodes[] = {1, 25, 41, 65, 81, 105, 121, 145};
  constexpr int kCodeplugsPerModel = 12;
  constexpr int kStepsPerCodeplug = 60;
  testing::RandomCodeplug random(1604);
  int operations = 0;
  for (const int code : kCodes) {
    for (int trial = 0; trial < kCodeplugsPerModel; ++trial) {
      const auto type = static_cast<SignallingType>(random.Int(0, 4));
      const int limit = ModelTraitsOf(code).mode_limit;
      CodeplugImage image = random.Make(code, type, random.Int(1, std::min(limit, 12)));
      MakeReferencesValid(image, random);
      PlainModel model = ModelOf(image);
      for (int step = 0; step < kStepsPerCodeplug; ++step) {
        if (Step(image, model, random)) ++operations;
        ASSERT_NO_FATAL_FAILURE(CheckAgainst(image, model)) << "code " << code << " step " << step;
        ASSERT_NO_FATAL_FAILURE(CheckEncodesAndDecodes(image)) << "code " << code;
      }
    }
  }
  RecordProperty("operations", operations);
  std::printf("mode operations run: %d\n", operations);
  EXPECT_GT(operations, 4000);
}

}  // namespace
}  // namespace zn::codeplug
