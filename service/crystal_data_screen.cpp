/*
 * Shows three fixed headings and six entries, and turns the accepted entries into tuning bytes in
 * the radio's alignment block. The block is read before the screen runs, so F8 can change the
 * tuning bytes and write the others back as read. Each text is checked by itself and kept in the
 * context when accepted. F8 checks all six again, tests the limit that spans two fields, and only
 * then fills and writes the block. The connection is ended whether or not the read worked.
 */
#include "service/crystal_data_screen.h"

#include <array>
#include <string>

#include "service/alignment_transfer.h"
#include "service/crystal_tuning.h"
#include "shell/catalogue/boxes.h"
#include "shell/catalogue/help_topics.h"
#include "shell/catalogue/menus.h"
#include "shell/field_screen.h"
#include "shell/menu.h"
#include "shell/message_box.h"
#include "shell/messages.h"
#include "shell/screen_scope.h"

namespace zn::service {
namespace {

constexpr shell::KeyBarSet kSet = shell::keybar::service::kProgramRadio;
constexpr std::string_view kTag = ":XTAL";
constexpr shell::Topic kCrystalTopic = shell::topic::kCrystalData;

// The entry numbers have to stay consecutive from kCrystalA to kVoltage. Texts and prompts are
// indexed by field minus kCrystalA, so kVoltage, 9, finds element 5, and Entries loops over the
// same range.
enum Field : int {
  kCrystalHeading = 1,
  kTuningHeading = 2,
  kVoltageHeading = 3,
  kCrystalA = 4,
  kCrystalB = 5,
  kShieldThree = 6,
  kShieldFour = 7,
  kShieldH = 8,
  kVoltage = 9,
};

struct PromptPair {
  std::string_view line1;
  std::string_view line2;
};
// Fields 4 to 9.
constexpr std::array<PromptPair, 6> kPrompts = {{
    {"Enter The Numbers Printed On The", "Reference Oscillator Crystal (Y151)."},
    {"Enter The Numbers Printed On The", "Reference Oscillator Crystal (Y151)."},
    {"Enter Three Numbers Printed On The", "Synthesizer Shield."},
    {"Enter Four Numbers Printed On The", "Synthesizer Shield."},
    {"Enter \"H\" if \"H\" is printed on the", "Synthesizer Shield else enter \"-\"."},
    {"Enter The Voltage Measured At J6-1.", "Ex: 9.56"},
}};

// Lives for one opening of the screen and is shared by the checks, the fills and F8. The block
// keeps the bytes as read until F8 has valid entries to put into it.
struct CrystalContext {
  shell::RunState& rs;
  ServiceRadio& radio;
  Band band;
  AlignmentBlock block;
  // The accepted texts of fields 4 to 9, as they start each time the screen opens.
  std::array<std::string, 6> texts = {"0000", "0000", "000", "0000", "-", "9.60"};
  bool programmed = false;
};
using Screen = shell::FieldScreen<CrystalContext>;

// Takes fields 4 to 9 only. A heading's number would give a negative difference, which the cast
// turns into a huge index.
std::string& TextOf(CrystalContext& c, int field) {
  return c.texts[static_cast<std::size_t>(field - kCrystalA)];
}
const std::string& TextOf(const CrystalContext& c, int field) {
  return c.texts[static_cast<std::size_t>(field - kCrystalA)];
}

// Whether a field's text passes its check.
bool Passes(const CrystalContext& c, int field, std::string_view text) {
  switch (field) {
    case kCrystalA:
    case kCrystalB:
      return CrystalDigits(text).has_value();
    case kShieldThree:
      return ShieldThree(text, c.band).has_value();
    case kShieldFour:
      return ShieldFour(text, c.band).has_value();
    case kShieldH:
      return HFlag(text).has_value();
    case kVoltage:
      return MeasuredVoltage(text).has_value();
    default:
      return false;
  }
}

// The field number is a template argument because a row's check is called with just the context
// and the text, so each entry needs a function of its own.
template <int kField>
shell::Checked CheckField(CrystalContext& c, std::string_view text) {
  // Refusing before the assignment keeps the last accepted text in the context, and that is the
  // text F8 works from.
  if (!Passes(c, kField, text)) return shell::Refused();
  TextOf(c, kField) = std::string(text);
  return shell::Accepted();
}

template <int kField>
std::string FillField(const CrystalContext& c) {
  return TextOf(c, kField);
}

shell::FieldDescriptor Heading(std::string label, int column) {
  return {.label = std::move(label),
          .column = column,
          .row = 4,
          .access = shell::kFieldShown,
          .upper_case = true,
          .layout = shell::kValueUnderRule,
          .help_topic = kCrystalTopic};
}

shell::FieldDescriptor Entry(int column, int row, std::string value) {
  return {.column = column,
          .row = row,
          .value = std::move(value),
          .upper_case = true,
          .typing = true,
          .layout = shell::kValueBelowLabel,
          .prompt = shell::prompt::kAsShown,
          .help_topic = kCrystalTopic};
}

// One field number picks the id, the fill and the check together, so a row cannot check one field
// and store into another.
template <int kField>
shell::FieldRow<CrystalContext> EntryRow(int column, int row, std::string value) {
  return {.id = kField,
          .look = Entry(column, row, std::move(value)),
          .fill = FillField<kField>,
          .check = CheckField<kField>};
}

// The starting values repeat those in CrystalContext::texts and should change together with them.
// The zeros of fields 4 and 5 pass their check, while those of fields 6 and 7 lie below the lower
// limits, so F8 refuses the screen until these are replaced.
const std::array<shell::FieldRow<CrystalContext>, 9> kFields = {{
    {.id = kCrystalHeading, .look = Heading("CRYSTAL DATA", 11)},
    {.id = kTuningHeading, .look = Heading("TUNING DATA", 33)},
    {.id = kVoltageHeading, .look = Heading("MEASURED 9.6V.", 54)},
    EntryRow<kCrystalA>(14, 6, "0000"),
    EntryRow<kCrystalB>(14, 8, "0000"),
    EntryRow<kShieldThree>(37, 6, "000"),
    EntryRow<kShieldFour>(36, 8, "0000"),
    EntryRow<kShieldH>(37, 10, "-"),
    EntryRow<kVoltage>(59, 6, "9.60"),
}};

shell::KeyDone WritePrompts(Screen& s) {
  const int n = s.current();
  // Headings have no prompt pair, so the index is formed only for fields 4 to 9; field 6, for
  // example, takes pair 2.
  if (n < kCrystalA || n > kVoltage) return shell::KeyDone::kStay;
  const PromptPair& p = kPrompts[static_cast<std::size_t>(n - kCrystalA)];
  shell::SetPromptLines(s.rs(), p.line1, p.line2);
  shell::ShowPrompt(s.rs(), shell::prompt::kKept);
  return shell::KeyDone::kStay;
}

// Every entry as the computation takes it, when all of them pass (fields 6 to 9 may still hold
// their starting zeros, and D must stay below 1.0).
std::optional<CrystalData> Entries(const CrystalContext& c) {
  for (int field = kCrystalA; field <= kVoltage; ++field) {
    if (!Passes(c, field, TextOf(c, field))) return std::nullopt;
  }
  // The loop has just put each text through the same parser, so the optionals dereferenced below
  // hold values.
  CrystalData d;
  d.crystal_a = *CrystalDigits(TextOf(c, kCrystalA));
  d.crystal_b = *CrystalDigits(TextOf(c, kCrystalB));
  d.shield_three = *ShieldThree(TextOf(c, kShieldThree), c.band);
  d.shield_four = *ShieldFour(TextOf(c, kShieldFour), c.band);
  d.h_flag = *HFlag(TextOf(c, kShieldH));
  d.voltage = *MeasuredVoltage(TextOf(c, kVoltage));
  // D mixes digits of fields 4 and 5, so the check of a single field cannot catch a D that is too
  // large.
  if (!CrystalFits(d, c.band)) return std::nullopt;
  return d;
}

shell::KeyDone ProgramRadio(Screen& s) {
  CrystalContext& c = s.ctx();
  const std::optional<CrystalData> data = Entries(c);
  if (!data) {
    shell::ErrorMessageBox(c.rs, shell::box::kCrystalDataNotValid, shell::kBoxContinue);
    s.set_current(kCrystalA);
    return shell::KeyDone::kRedraw;
  }
  // The block is first touched here, after the refusal above, so invalid entries leave it as read.
  PutTuningBytes(*data, c.band, c.block);
  // The screen goes on to LeaveMenu whether or not the write worked; the flag carries the result
  // out to the caller as end.stored.
  c.programmed = WriteAlignmentBlock(c.radio, c.block) == link::BusStatus::kOk;
  return shell::LeaveMenu(c.rs, s.key());
}

constexpr std::array<shell::ScreenKeyRow<CrystalContext>, 1> kKeys = {{
    {shell::KeyF8, ProgramRadio},
}};

const shell::FieldScreenDef<CrystalContext> kScreen = {
    .rules = {.set = kSet,
              .home = kCrystalA,
              .marks_codeplug = false,
              .digit_arrows = false,
              .dot_fill = false},
    .fields = kFields,
    .keys = kKeys,
    .before_edit = WritePrompts,
};

}  // namespace

ScreenEnd EnterCrystalData(shell::RunState& rs, ServiceRadio& radio, shell::KeyBarSet caller_set) {
  const shell::ScreenScope scope(rs, kSet, kTag, caller_set);
  // A model number without a known band gets the UHF limits and crystal base: 240 to 340 for field
  // 6, 3000 to 6000 for field 7.
  CrystalContext ctx{rs, radio, BandOfModel(radio.model_number).value_or(Band::kUhf), {}};
  ScreenEnd end;
  // A failed read skips the screen altogether, so F8 cannot write a block that was never filled
  // from the radio.
  if (ReadAlignmentBlock(radio, ctx.block) == link::BusStatus::kOk) {
    Screen screen(rs, kScreen, ctx);
    end.left = screen.Run();
  }
  radio.bus.EndConnection();
  radio.bus.NormalSpeed();
  end.stored = ctx.programmed;
  return end;
}

}  // namespace zn::service
