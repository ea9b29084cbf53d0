// Adding, copying, deleting and moving modes of the decoded codeplug. Every operation keeps each
// place that names a mode by number in step: the HOME MODE, the 34 scan lists, the PULSE-CODE data
// mode, and each mode's own ModeAux, which moves with its ModeRecord. The mode utility screen and
// the channel import of zn410-codeplug both work through these functions; neither draws here, so
// the result says which message the caller shows.
#pragma once

#include "codeplug/codeplug_image.h"

namespace zn::codeplug {

// The most modes the codeplug may hold: the model's mode limit, never above 99.
int ModeCeiling(const CodeplugImage& image);
// The modes the operations work on (both counts move together; the larger one counts).
int ModeCount(const CodeplugImage& image);

// What DeleteMode reset to mode 1 because it named the deleted mode.
struct ModeResets {
  bool home_mode = false;  // error-message box 23
  bool data_mode = false;  // error-message box 24 (shown only with PULSE-CODE signalling)
};

// The two rearranging steps. Callers check the mode numbers: 1 <= m <= the count for DeleteMode,
// 1 <= a <= the count, with the count below the ceiling, for InsertModeGap.
// DeleteMode: modes above m move down one, both counts fall by one, references to m go (scan
// lists) or become mode 1 (HOME MODE, data mode), references above m fall by one.
ModeResets DeleteMode(CodeplugImage& image, int m);
// InsertModeGap: modes a and above move up one, both counts rise by one, and every reference to a
// mode a or above rises by one. Mode a then holds the old mode a until the caller fills it.
void InsertModeGap(CodeplugImage& image, int a);

enum class ModeOperationResult {
  kDone,
  kNoModes,        // the codeplug holds no mode: nothing is read or changed
  kBadModeNumber,  // a mode number outside 1 to the count, or a copy onto itself
  kBadAddCount,    // a number of modes to add below 1
  kLimitReached,   // "Maximum Modes Reached For This Model."
  kOnlyMode,       // DELETE of the one mode left
};

struct ModeOperationOutcome {
  ModeOperationResult result = ModeOperationResult::kDone;
  ModeResets resets;  // the boxes to show after a DELETE or MOVE
};

// ADD: `count` copies of mode `copy_from` after mode `after`; an add after the last mode appends
// at the old count + 1. Every mode it creates has its per-mode scan words cleared.
ModeOperationOutcome AddModes(CodeplugImage& image, int after, int copy_from, int count);
// COPY: mode `to` takes record and aux of mode `from`, its per-mode scan words cleared.
ModeOperationOutcome CopyMode(CodeplugImage& image, int from, int to);
// DELETE: mode m goes, as DeleteMode.
ModeOperationOutcome RemoveMode(CodeplugImage& image, int m);
// MOVE: mode `from` goes to the place after mode `after` (0 puts it first). It leaves every scan
// list, and when it was the HOME MODE or the data mode, that becomes mode 1.
ModeOperationOutcome MoveMode(CodeplugImage& image, int from, int after);

// Questions the mode utility asks before it goes on; F10 in their box leaves everything as it was.
struct DeleteQuestions {
  bool data_mode = false;  // box 33: m is the data mode and the signalling is PULSE-CODE
  bool home_mode = false;  // box 34: m is the HOME MODE of a model of class 2
};
DeleteQuestions QuestionsBeforeDelete(const CodeplugImage& image, int m);
// Box 32: the add reaches 33 modes or more while ZONE/MODE DISPLAY is enabled.
bool AddAsksZoneModeDisplay(const CodeplugImage& image, int count);

// Whether the operation stepping offers the operation.
bool DeleteOffered(const CodeplugImage& image);  // more than one mode
bool AddOffered(const CodeplugImage& image);     // below the ceiling
// Whether `count` more modes stay within the ceiling (so an ADD of them is not refused for it).
bool AddFits(const CodeplugImage& image, int count);

}  // namespace zn::codeplug
