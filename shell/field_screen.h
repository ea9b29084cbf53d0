// The field-screen engine: a data screen is a table of fields, each with its look and its fill,
// access, check and step functions, and a small table of the screen's own keys. The engine runs
// the loop every data screen shares: edit the current field, Up and Down, the check when the text
// changed, Enter, Tab, Shift-Tab, Home, F1, F5, F10 and Esc, and the refusal of a bad entry.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "shell/catalogue/boxes.h"
#include "shell/catalogue/menus.h"
#include "shell/catalogue/status_messages.h"
#include "shell/fields.h"
#include "shell/run_state.h"

namespace zn::shell {

// What a field check made of an edited text.
enum class Verdict {
  kRefused,    // a status message (20 "Not A Valid Entry." unless the check names another) and a
               // beep; nothing was stored
  kAccepted,   // stored; the field shows `shown` from now on
  kRefill,     // stored; every field is filled and drawn again (another setting shows other fields)
  kRedraw,     // stored; the whole screen is drawn again
  kMoved,      // nothing stored: the screen shows another record; the fields are filled again
  kShownOnly,  // nothing stored, but the check changed what the screen shows (the fields are
               // filled again); the key is spent with a beep, as after a refusal
};

struct Checked {
  Verdict verdict = Verdict::kRefused;
  std::string shown;  // with kAccepted, the value shown from now on; empty keeps the edited text
  int move_to = 0;    // a field the cursor goes to, and the key that ended the edit moves it no
                      // further; 0 leaves the cursor to that key
  Status status = status::kNotAValidEntry;  // with kRefused or kShownOnly, the status message
                                            // shown; status::kClear for none
  std::optional<Box> box;  // once an entry is stored, an error-message box that tells of it
};

inline Checked Refused(Status status = status::kNotAValidEntry) {
  return {.status = status};
}
inline Checked Accepted(std::string shown = {}) {
  return {Verdict::kAccepted, std::move(shown), 0};
}
inline Checked Refilled() {
  return {Verdict::kRefill, {}, 0};
}

// What Up or Down made of an edited text.
struct Stepped {
  std::optional<std::string> text;     // nothing: this field does not step (a beep)
  std::optional<Box> box;              // an error-message box shown instead of stepping, with F2
                                       // CONTINUE alone
  std::optional<std::string> aborted;  // the box asks instead (F2 CONTINUE, F10 ABORT), and F10
                                       // puts this text back
};

// What one of the screen's own keys left to do.
enum class KeyDone {
  kStay,    // nothing more
  kRefill,  // fill and draw the fields again
  kRedraw,  // draw the whole screen again, as after a screen opened from here
};

// What a key with no meaning on the screen does.
enum class UnknownKey {
  kBeep,        // a beep, and the status area is emptied (the editor screens)
  kNotValid,    // status 20 "Not A Valid Entry." and a beep (the SETUP screens)
  kNotDefined,  // status 7 "Key Not Defined.  See Menu Below." and a beep
};

// The parts of a screen definition the loop needs, whatever the screen works on.
struct ScreenRules {
  KeyBarSet set{};                // the key-bar set: F1 and F5 give it back after help and printing
  int home = 1;                   // the field Home goes to, and the first current field
  bool marks_codeplug = true;     // an accepted entry changes the codeplug
  bool digit_arrows = true;       // on a field without typing 8 and 2 step as Up and Down do
  bool dot_fill = true;           // dots over the leading blanks of values after their labels
  bool print_radio_lines = true;  // F5's page header names the radio
  bool clear_status_after_edit = true;  // an edit that changed nothing empties the status area
  UnknownKey unknown_key = UnknownKey::kBeep;
};

// The loop itself, over a screen that says how to fill, check and step its fields.
class FieldScreenEngine {
 public:
  FieldScreenEngine(const FieldScreenEngine&) = delete;
  FieldScreenEngine& operator=(const FieldScreenEngine&) = delete;

  // Draws the screen and runs it until the current key is KeyQuit.
  void Run();

  RunState& rs() { return rs_; }
  int current() const { return current_; }
  void set_current(int n) { current_ = n; }
  int count() const { return static_cast<int>(fields_.size()); }
  FieldDescriptor& field(int n) { return fields_[static_cast<std::size_t>(n - 1)]; }
  const FieldList& fields() const { return fields_; }

  // Every value and access from what the screen works on, then the fields drawn again.
  void Refill();
  // The whole screen as on entry.
  void Redraw();
  // Field n's value and its dots.
  void DrawValue(int n);

 protected:
  FieldScreenEngine(RunState& rs, const ScreenRules& rules, FieldList looks);
  virtual ~FieldScreenEngine() = default;

  virtual std::optional<std::string> FillLabel(int n) = 0;
  virtual std::optional<Prompt> FillPrompt(int n) = 0;
  virtual std::optional<std::string> FillValue(int n) = 0;
  virtual std::optional<int> FillAccess(int n) = 0;
  virtual std::optional<Checked> Check(int n, std::string_view text) = 0;  // nothing: view only
  virtual std::optional<Stepped> Step(int n, std::string_view text, bool up) = 0;
  virtual bool ChecksUnchanged(int n) const = 0;
  virtual void DrawBody() = 0;      // the texts besides the fields, on a cleared body
  virtual void BeforeFields() = 0;  // repairs and clearing before the fields are filled
  virtual std::optional<KeyDone> ScreenKey(KeyCode key) = 0;  // nothing: not the screen's key
  virtual void BeforeKey(KeyCode key) = 0;  // sees every key before it is acted on
  virtual void BeforeEdit() = 0;            // each pass, before the current field is edited

 private:
  void FillAll();
  void BlankHiddenFields();
  void DrawAllFields();
  void KeepCursorOnField();
  void EditCurrent(std::string& text);
  void StepText(std::string& text);
  void CheckText(const std::string& text);
  void ActOnKey();
  void CommonKey(KeyCode key);
  void UnknownKeyPressed();
  bool IsStep(KeyCode key) const;

  RunState& rs_;
  ScreenRules rules_;
  FieldList fields_;
  int current_;
};

template <class Ctx>
class FieldScreen;

// A table whose row `position` holds another field than `position` is a fault of the program: it
// is reported and the program stops, before a field can be taken for another.
void RequireFieldNumber(int id, int position);

// One field of a screen's table: its number, its look and what the screen does with it.
template <class Ctx>
struct FieldRow {
  int id = 0;  // the field's number; row n of a table must be field n (checked when it is built)
  FieldDescriptor look;                        // label, place, width, prompt, help topic
  std::string (*fill)(const Ctx&) = nullptr;   // the value shown; nullptr keeps the look's
  std::string (*label)(const Ctx&) = nullptr;  // a label that depends on the record
  Prompt (*prompt)(const Ctx&) = nullptr;      // a prompt that depends on the record
  int (*access)(const Ctx&) = nullptr;         // nullptr keeps the look's access
  Checked (*check)(Ctx&, std::string_view text) = nullptr;                // nullptr: view only
  Stepped (*step)(const Ctx&, std::string_view text, bool up) = nullptr;  // nullptr: no arrows
  bool check_unchanged = false;  // the check runs even when the text did not change
};

// One of the screen's own keys, tried before the engine's meaning of the same key.
template <class Ctx>
struct ScreenKeyRow {
  KeyCode key;
  KeyDone (*run)(FieldScreen<Ctx>&);
};

template <class Ctx>
struct FieldScreenDef {
  ScreenRules rules;
  std::span<const FieldRow<Ctx>> fields;
  std::span<const ScreenKeyRow<Ctx>> keys;
  void (*draw)(RunState&, const Ctx&) = nullptr;             // title and fixed texts
  void (*before_fields)(RunState&, Ctx&) = nullptr;          // repairs, clearing of a field area
  void (*before_key)(FieldScreen<Ctx>&, KeyCode) = nullptr;  // sees every key first
  // Each pass of the loop, before the current field is edited: a field's own prompt lines, a
  // list built when its field is entered, the radio writes of a keyed transmitter.
  void (*before_edit)(FieldScreen<Ctx>&) = nullptr;
};

// A screen over the context `Ctx` (the records it shows and what it keeps while it is open).
template <class Ctx>
class FieldScreen final : public FieldScreenEngine {
 public:
  FieldScreen(RunState& rs, const FieldScreenDef<Ctx>& def, Ctx& ctx)
      : FieldScreenEngine(rs, def.rules, Looks(def)), def_(def), ctx_(ctx) {
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
      RequireFieldNumber(def.fields[i].id, static_cast<int>(i) + 1);
    }
  }

  Ctx& ctx() { return ctx_; }

 private:
  static FieldList Looks(const FieldScreenDef<Ctx>& def) {
    FieldList looks;
    for (const auto& row : def.fields) looks.push_back(row.look);
    return looks;
  }
  const FieldRow<Ctx>& Row(int n) const { return def_.fields[static_cast<std::size_t>(n - 1)]; }

  std::optional<std::string> FillLabel(int n) override {
    if (Row(n).label == nullptr) return std::nullopt;
    return Row(n).label(ctx_);
  }
  std::optional<Prompt> FillPrompt(int n) override {
    if (Row(n).prompt == nullptr) return std::nullopt;
    return Row(n).prompt(ctx_);
  }
  std::optional<std::string> FillValue(int n) override {
    if (Row(n).fill == nullptr) return std::nullopt;
    return Row(n).fill(ctx_);
  }
  std::optional<int> FillAccess(int n) override {
    if (Row(n).access == nullptr) return std::nullopt;
    return Row(n).access(ctx_);
  }
  std::optional<Checked> Check(int n, std::string_view text) override {
    if (Row(n).check == nullptr) return std::nullopt;
    return Row(n).check(ctx_, text);
  }
  std::optional<Stepped> Step(int n, std::string_view text, bool up) override {
    if (Row(n).step == nullptr) return std::nullopt;
    return Row(n).step(ctx_, text, up);
  }
  bool ChecksUnchanged(int n) const override { return Row(n).check_unchanged; }
  void DrawBody() override {
    if (def_.draw != nullptr) def_.draw(rs(), ctx_);
  }
  void BeforeFields() override {
    if (def_.before_fields != nullptr) def_.before_fields(rs(), ctx_);
  }
  void BeforeKey(KeyCode key) override {
    if (def_.before_key != nullptr) def_.before_key(*this, key);
  }
  void BeforeEdit() override {
    if (def_.before_edit != nullptr) def_.before_edit(*this);
  }
  std::optional<KeyDone> ScreenKey(KeyCode key) override {
    for (const auto& k : def_.keys) {
      if (k.key == key) return k.run(*this);
    }
    return std::nullopt;
  }

  const FieldScreenDef<Ctx>& def_;
  Ctx& ctx_;
};

}  // namespace zn::shell
