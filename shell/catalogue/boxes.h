// The numbered four-line messages of ERRORS.DAT, each shown with ErrorMessageBox. The texts live
// in the file; each name says what its message tells the user, and the comment gives its first
// line. A number outside 0 to 58 shows message 0.
#pragma once

#include "codeplug/codeplug_codec.h"
#include "shell/catalogue/numbered.h"

namespace zn::shell {

enum class Box : int {
  kSerialPortNotSetUp = 0,           // "System Error;"
  kNoMemory = 1,                     // "Not Enough Memory For This Operation."
  kUnexpectedCondition2 = 2,         // "Unexpected Program Condition;"
  kNoSerialPort = 3,                 // "No Serial Port Found On This PC."
  kPortUnavailable = 4,              // "The Serial Port To The LCB Is Not"
  kUnsavedChanges = 5,               // "CODEPLUG NOT SAVED OR PROGRAMMED;"
  kNoCodeplugToChange = 6,           // "No Codeplug In Memory To Change/View."
  kNoCodeplugToPrint = 7,            // "No Codeplug In Memory To Print."
  kNoCodeplugForHeadType = 8,        // "No Codeplug In Memory;"
  kNoArchiveIndex = 9,               // "No Archive Index (ZN410M.DBF) In This"
  kBoardReplacementDone = 10,        // "Board Replacement Procedure Complete."
  kBoardReplacementUnfinished = 11,  // "Board Replacement Procedure Is Not"
  kNoCodeplugToProgram = 12,         // "No Codeplug In Memory To Program Or"
  kNoRadioResponse = 13,             // "No Response From The Radio."
  kKeyedTooLong = 14,                // "Transmitter Keyed Too Long;"
  kCrystalDataNotValid = 15,         // "Crystal Or Tuning Data Not Valid."
  kNoValidModelNumber = 16,          // "The Radio Has No Valid Model Number."
  kValueNotProgrammed = 17,          // "The New Value Has Not Been Programmed."
  kConfirmBlankBoard = 18,           // "BLANK BOARD INITIALIZATION Writes A"
  kLowPowerCalibration = 19,         // "Low Power Radio:"
  kHighPowerCalibration = 20,        // "High Power Radio:"
  kHighPowerCalibrationSteps = 21,   // "Set Power At Each Test Frequency To The"
  kUnexpectedCondition22 = 22,       // "Unexpected Program Condition;"
  kHomeModeMovedToMode1 = 23,        // "The Deleted Mode Was The HOME Mode;"
  kDataModeMovedToMode1 = 24,        // "The Deleted Mode Was The PULSE-CODE"
  kPowerRaisedFar = 25,              // "CAUTION: Power Raised More Than 4 Steps"
  kEmergencySwitchEnabled = 26,      // "Not Available While The PULSE-CODE"
  kMoreThan32Modes = 27,             // "Not Available With More Than 32 Modes."
  kMinimumHoleSizeEnabled = 28,      // "MINIMUM HOLE SIZE Is Now Enabled;"
  kNoSingleTone = 29,                // "SINGLE TONE Signalling Is Not Available"
  kOtherControlHead = 30,            // "The Target Radio Has Another Control"
  kEmergencyNeedsNoFrHead = 31,      // "EMERGENCY SWITCH Needs F/R CONTROL HEAD"
  kModesNeedNoZoneDisplay = 32,      // "More Than 32 Modes Need ZONE/MODE"
  kDeleteDataMode = 33,              // "This Mode Is The PULSE-CODE Data Mode."
  kDeleteHomeMode = 34,              // "This Mode Is The HOME Mode."
  kAboutHeadType = 35,               // "Changing The Control Head Type Changes"
  kHelpFileMissing = 36,             // "Help File ZN410.HLP Not Found."
  kConfirmExit = 37,                 // "Leave The Radio Service Software?"
  kNoCodeplugToClone = 38,           // "No Codeplug In Memory To Clone From."
  kUnexpectedCondition39 = 39,       // "Unexpected Program Condition;"
  // 40 to 45 tell of the findings of the codec's decode, which numbers them itself, below the
  // shell (codeplug_codec.h).
  kPersonalityMarkerWrong = codeplug::kPersonalityMarkerMessage,  // 40 "Codeplug Data Not Valid:"
  kRadioMarkerWrong = codeplug::kRadioMarkerMessage,              // 41 (radio area)
  kModelClassWrong = codeplug::kModelClassMessage,                // 42 (model class)
  kHeaderChecksumWrong = codeplug::kHeaderChecksumMessage,        // 43 (checksum)
  kBandByteWrong = codeplug::kBandByteMessage,                    // 44 (band)
  kAlignmentBandWrong = codeplug::kBandConstantsMessage,  // 45 "Alignment Data Does Not Match"
  kScanListNeedsModeSlave = 46,                           // "Mode Scan Lists Are Used Only When"
  kMtqEntry1Stays = 47,                                   // "MTQ Entry 1 Cannot Be Disabled."
  kNoMtqOnModel = 48,                                     // "MTQ Is Not Available On This Model."
  kStoredValueAboveMaximum = 49,       // "The Stored Value Is Above Its Maximum;"
  kConnectFrequencyCounter = 50,       // "Connect A Frequency Counter To The"
  kNinetyWattsNotStored = 51,          // "Values Set For 90 Watts Are Not Stored."
  kMtqDisabled = 52,                   // "MTQ Is Disabled;"
  kNoScanOnModel = 53,                 // "Scan Is Not Available On This Model."
  kInterconnectNeedsNoAlignment = 54,  // "Interconnect Board Replacement Needs"
  kArchiveFileNotFound = 55,           // "The Archive Data File For This Radio"
  kUnexpectedCondition56 = 56,         // "Unexpected Program Condition;"
  kUnexpectedCondition57 = 57,         // "Unexpected Program Condition;"
  kUnexpectedCondition58 = 58,         // "Unexpected Program Condition;"

  // Asked for when the serial line cannot be set: above the last message, so message 0 shows.
  kLineNotSet = 83,
};
namespace box {
using enum Box;
}  // namespace box

// The box that tells of a finding the codec's decode numbered (40 to 45).
constexpr Box BoxOfDecodeMessage(int message) {
  return Box{message};
}

}  // namespace zn::shell
