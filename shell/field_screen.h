// The field-screen engine: a data screen is a table of fields, each with its look and its fill,
// access, check and step functions, and a small table of the screen's own keys. The engine runs
// the loop every data screen shares: edit the current field, Up and Down, the check when the text
// changed, Enter, Tab, Shift-Tab, Home, F1, F5, F10 and Esc, and the refusal of a bad entry.
// Everything the screen does comes back as a result (Checked, Stepped, KeyDone); the engine alone
// keeps the current key, and marks it spent after any box it shows for the screen.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "shell/catalogue/boxes.h"
#include "shell/catalogue/menus.h"
#include "shell/catalogue/status_messages.h"
#include "shell/fields.h"
#include "shell/key_done.h"
#include "shell/run_state.h"

namespace zn::shell {

// What a field check made of an edited text: three facts that combine freely.
struct Checked {
  // What is drawn again: kStay the field alone (showing `shown`), kRefill every field (another
  // setting shows other fields), kRedraw the whole screen.
  KeyDone done = KeyDone::kStay;
  bool stored = true;  // the entry was stored, and changes the codeplug; false when it only chose
                       // what the screen shows (another record, the blank form of a code)
  bool spent = false;  // the entry is refused: `status` and a beep, and the key that ended the
                       // edit means nothing more
  Status status = status::kNotAValidEntry;  // with `spent`: the message (status::kClear, none)
  std::string shown;  // with kStay, the value shown from now on; empty keeps the edited text
  int move_to = 0;    // a field the cursor goes to, and the key that ended the edit moves it no
                      // further; 0 leaves the cursor to that key
  std::optional<Box> box;  // once an entry is stored, an error-message box that tells of it
};

inline Checked Refused(Status status = status::kNotAValidEntry) {
  return {.stored = false, .spent = true, .status = status};
}
inline Checked Accepted(std::string shown = {}) {
  return {.shown = std::move(shown)};
}
inline Checked Refilled() {
  return {.done = KeyDone::kRefill};
}
inline Checked Redrawn() {
  return {.done = KeyDone::kRedraw};
}
// Another record chosen: nothing stored, the fields filled again from it, the cursor to `field`.
inline Checked Moved(int field) {
  return {.done = KeyDone::kRefill, .stored = false, .move_to = field};
}

// What Up or Down made of an edited text.
struct Stepped {
  std::optional<std::string> text;     // nothing: this field does not step (a beep)
  std::optional<Box> box;              // an error-message box shown instead of stepping, with F2
                                       // CONTINUE alone
  std::optional<std::string> aborted;  // the box asks instead (F2 CONTINUE, F10 ABORT), and F10
                                       // puts this text back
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

// A table whose row `position` holds another field than `position` is a fault of the program: it
// is reported and the program stops, before a field can be taken for another.
void RequireFieldNumber(int id, int position);

// What the loop does whatever the screen works on: the fields and the cursor, drawing, the line
// editor, the engine's own keys, and what a check or step result means. FieldScreen<Ctx> composes
// these with the screen's table.
class FieldScreenEngine {
 public:
  FieldScreenEngine(const FieldScreenEngine&) = delete;
  FieldScreenEngine& operator=(const FieldScreenEngine&) = delete;

  RunState& rs() { return rs_; }
  // The key being acted on: the one that ended the last edit, or KeyRedraw once it is spent.
  KeyCode key() const { return rs_.key; }
  int current() const { return current_; }
  void set_current(int n) { current_ = n; }
  int count() const { return static_cast<int>(fields_.size()); }
  FieldDescriptor& field(int n) { return fields_[static_cast<std::size_t>(n - 1)]; }
  const FieldList& fields() const { return fields_; }

  // Field n's value and its dots.
  void DrawValue(int n);
  // Shows field n's prompt and edits its value into `text`; the key that ended the edit becomes
  // the key acted on, and is returned.
  KeyCode EditField(int n, std::string& text);

 protected:
  FieldScreenEngine(RunState& rs, const ScreenRules& rules, FieldList looks);
  ~FieldScreenEngine() = default;

  void Begin();       // a fresh run: no key yet
  void ClearBody();   // the body window emptied, before the screen's texts
  void SelectBody();  // the body window in the normal colours, before the fields are filled
  void ShowFields();  // every field drawn (hidden ones blanked), the cursor on a field
  bool IsStep(KeyCode key) const;
  // After Up or Down: the stepped text, or a beep; a box is shown and spends the key.
  void ApplyStep(const std::optional<Stepped>& stepped, std::string& text);
  // Whether the edited text goes to the field's check; the status area as the rules say if not.
  bool Changed(const std::string& text, bool checks_unchanged);
  // After the check: marks the codeplug, refuses or stores the shown value; returns what to draw
  // again. Once that is drawn, FinishCheck shows the check's box and moves the cursor.
  KeyDone ApplyCheck(const Checked& checked, const std::string& text);
  void FinishCheck(const Checked& checked);
  // The engine's meaning of a key the screen does not take.
  KeyDone CommonKey(KeyCode key);

 private:
  void Spend() { rs_.key = KeyRedraw; }
  void UnknownKeyPressed();

  RunState& rs_;
  ScreenRules rules_;
  FieldList fields_;
  int current_;
};

template <class Ctx>
class FieldScreen;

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

// A screen: its rules, its table of fields and keys, and its hooks. A hook is one member here and
// one call in FieldScreen below.
template <class Ctx>
struct FieldScreenDef {
  ScreenRules rules;
  std::span<const FieldRow<Ctx>> fields;
  std::span<const ScreenKeyRow<Ctx>> keys;
  void (*draw)(RunState&, const Ctx&) = nullptr;     // title and fixed texts
  void (*before_fields)(RunState&, Ctx&) = nullptr;  // repairs, clearing of a field area
  // Sees every key before it is acted on: kSpent drops the key, a leave ends the screen, and
  // anything else lets it go on (after kRefill or kRedraw has been done).
  KeyDone (*before_key)(FieldScreen<Ctx>&, KeyCode) = nullptr;
  // Each pass of the loop, before the current field is edited: a field's own prompt lines, a
  // list built when its field is entered, the radio writes of a keyed transmitter; a leave ends
  // the screen there.
  KeyDone (*before_edit)(FieldScreen<Ctx>&) = nullptr;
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

  // Draws the screen and runs it until a key leaves it; returns what that did for the key that
  // opened the screen (Returned).
  KeyDone Run() {
    Begin();
    Redraw();
    for (;;) {
      const KeyDone done = Pass();
      if (Leaves(done)) return Returned(done);
    }
  }

  // Every value and access from what the screen works on, then the fields drawn again.
  void Refill() {
    SelectBody();
    if (def_.before_fields != nullptr) def_.before_fields(rs(), ctx_);
    for (int n = 1; n <= count(); ++n) Fill(n);
    ShowFields();
  }
  // The whole screen as on entry.
  void Redraw() {
    ClearBody();
    if (def_.draw != nullptr) def_.draw(rs(), ctx_);
    Refill();
  }
  // Does what a result asks to be drawn again, and hands it on.
  KeyDone Show(KeyDone done) {
    if (done == KeyDone::kRefill) Refill();
    if (done == KeyDone::kRedraw) Redraw();
    return done;
  }

 private:
  static FieldList Looks(const FieldScreenDef<Ctx>& def) {
    FieldList looks;
    for (const auto& row : def.fields) looks.push_back(row.look);
    return looks;
  }
  const FieldRow<Ctx>& Row(int n) const { return def_.fields[static_cast<std::size_t>(n - 1)]; }

  void Fill(int n) {
    const FieldRow<Ctx>& row = Row(n);
    if (row.label != nullptr) field(n).label = row.label(ctx_);
    if (row.prompt != nullptr) field(n).prompt = row.prompt(ctx_);
    if (row.fill != nullptr) field(n).value = row.fill(ctx_);
    if (row.access != nullptr) field(n).access = row.access(ctx_);
  }

  // One pass: the hook before the edit, the edit, its step and check, and the key that ended it.
  KeyDone Pass() {
    if (def_.before_edit != nullptr) {
      const KeyDone done = Show(def_.before_edit(*this));
      if (Leaves(done)) return done;
    }
    std::string text;
    EditField(current(), text);
    const FieldRow<Ctx>& row = Row(current());
    if (IsStep(key())) {
      const bool up = key() == KeyUp || key() == KeyPad8;
      ApplyStep(row.step != nullptr ? std::optional(row.step(ctx_, text, up)) : std::nullopt, text);
    }
    if (Changed(text, row.check_unchanged)) {
      const Checked checked =
          row.check != nullptr ? row.check(ctx_, text) : Refused();  // view only
      Show(ApplyCheck(checked, text));
      FinishCheck(checked);
    }
    DrawValue(current());
    return ActOnKey(key());
  }

  KeyDone ActOnKey(KeyCode key) {
    if (def_.before_key != nullptr) {
      const KeyDone done = Show(def_.before_key(*this, key));
      if (done == KeyDone::kSpent || Leaves(done)) return done;
    }
    for (const auto& k : def_.keys) {
      if (k.key == key) return Show(k.run(*this));
    }
    return Show(CommonKey(key));
  }

  const FieldScreenDef<Ctx>& def_;
  Ctx& ctx_;
};

}  // namespace zn::shell
