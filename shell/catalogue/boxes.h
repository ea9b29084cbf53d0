// The numbered four-line messages of ERRORS.DAT, each shown with ErrorMessageBox. The texts live
// in the file; each name says what its message tells the user, and the comment gives its first
// line. A number outside 0 to 58 shows message 0.
#pragma once

namespace zn::shell::box {

inline constexpr int kSerialPortNotSetUp = 0;           // "System Error;"
inline constexpr int kNoMemory = 1;                     // "Not Enough Memory For This Operation."
inline constexpr int kUnexpectedCondition2 = 2;         // "Unexpected Program Condition;"
inline constexpr int kNoSerialPort = 3;                 // "No Serial Port Found On This PC."
inline constexpr int kPortUnavailable = 4;              // "The Serial Port To The LCB Is Not"
inline constexpr int kUnsavedChanges = 5;               // "CODEPLUG NOT SAVED OR PROGRAMMED;"
inline constexpr int kNoCodeplugToChange = 6;           // "No Codeplug In Memory To Change/View."
inline constexpr int kNoCodeplugToPrint = 7;            // "No Codeplug In Memory To Print."
inline constexpr int kNoCodeplugForHeadType = 8;        // "No Codeplug In Memory;"
inline constexpr int kNoArchiveIndex = 9;               // "No Archive Index (ZN410M.DBF) In This"
inline constexpr int kBoardReplacementDone = 10;        // "Board Replacement Procedure Complete."
inline constexpr int kBoardReplacementUnfinished = 11;  // "Board Replacement Procedure Is Not"
inline constexpr int kNoCodeplugToProgram = 12;         // "No Codeplug In Memory To Program Or"
inline constexpr int kNoRadioResponse = 13;             // "No Response From The Radio."
inline constexpr int kKeyedTooLong = 14;                // "Transmitter Keyed Too Long;"
inline constexpr int kCrystalDataNotValid = 15;         // "Crystal Or Tuning Data Not Valid."
inline constexpr int kNoValidModelNumber = 16;          // "The Radio Has No Valid Model Number."
inline constexpr int kValueNotProgrammed = 17;          // "The New Value Has Not Been Programmed."
inline constexpr int kConfirmBlankBoard = 18;           // "BLANK BOARD INITIALIZATION Writes A"
inline constexpr int kLowPowerCalibration = 19;         // "Low Power Radio:"
inline constexpr int kHighPowerCalibration = 20;        // "High Power Radio:"
inline constexpr int kHighPowerCalibrationSteps = 21;   // "Set Power At Each Test Frequency To The"
inline constexpr int kUnexpectedCondition22 = 22;       // "Unexpected Program Condition;"
inline constexpr int kHomeModeMovedToMode1 = 23;        // "The Deleted Mode Was The HOME Mode;"
inline constexpr int kDataModeMovedToMode1 = 24;        // "The Deleted Mode Was The PULSE-CODE"
inline constexpr int kPowerRaisedFar = 25;              // "CAUTION: Power Raised More Than 4 Steps"
inline constexpr int kEmergencySwitchEnabled = 26;      // "Not Available While The PULSE-CODE"
inline constexpr int kMoreThan32Modes = 27;             // "Not Available With More Than 32 Modes."
inline constexpr int kMinimumHoleSizeEnabled = 28;      // "MINIMUM HOLE SIZE Is Now Enabled;"
inline constexpr int kNoSingleTone = 29;                // "SINGLE TONE Signalling Is Not Available"
inline constexpr int kOtherControlHead = 30;            // "The Target Radio Has Another Control"
inline constexpr int kEmergencyNeedsNoFrHead = 31;      // "EMERGENCY SWITCH Needs F/R CONTROL HEAD"
inline constexpr int kModesNeedNoZoneDisplay = 32;      // "More Than 32 Modes Need ZONE/MODE"
inline constexpr int kDeleteDataMode = 33;              // "This Mode Is The PULSE-CODE Data Mode."
inline constexpr int kDeleteHomeMode = 34;              // "This Mode Is The HOME Mode."
inline constexpr int kAboutHeadType = 35;               // "Changing The Control Head Type Changes"
inline constexpr int kHelpFileMissing = 36;             // "Help File ZN410.HLP Not Found."
inline constexpr int kConfirmExit = 37;                 // "Leave The Radio Service Software?"
inline constexpr int kNoCodeplugToClone = 38;           // "No Codeplug In Memory To Clone From."
inline constexpr int kUnexpectedCondition39 = 39;       // "Unexpected Program Condition;"
// 40 to 45 are the findings of the codec's decode (codeplug_codec.h names them there too).
inline constexpr int kPersonalityMarkerWrong = 40;   // "Codeplug Data Not Valid:" (personality)
inline constexpr int kRadioMarkerWrong = 41;         // "Codeplug Data Not Valid:" (radio area)
inline constexpr int kModelClassWrong = 42;          // "Codeplug Data Not Valid:" (model class)
inline constexpr int kHeaderChecksumWrong = 43;      // "Codeplug Data Not Valid:" (checksum)
inline constexpr int kBandByteWrong = 44;            // "Codeplug Data Not Valid:" (band)
inline constexpr int kAlignmentBandWrong = 45;       // "Alignment Data Does Not Match The Band"
inline constexpr int kScanListNeedsModeSlave = 46;   // "Mode Scan Lists Are Used Only When"
inline constexpr int kMtqEntry1Stays = 47;           // "MTQ Entry 1 Cannot Be Disabled."
inline constexpr int kNoMtqOnModel = 48;             // "MTQ Is Not Available On This Model."
inline constexpr int kStoredValueAboveMaximum = 49;  // "The Stored Value Is Above Its Maximum;"
inline constexpr int kConnectFrequencyCounter = 50;  // "Connect A Frequency Counter To The"
inline constexpr int kNinetyWattsNotStored = 51;     // "Values Set For 90 Watts Are Not Stored."
inline constexpr int kMtqDisabled = 52;              // "MTQ Is Disabled;"
inline constexpr int kNoScanOnModel = 53;            // "Scan Is Not Available On This Model."
inline constexpr int kInterconnectNeedsNoAlignment = 54;  // "Interconnect Board Replacement Needs"
inline constexpr int kArchiveFileNotFound = 55;           // "The Archive Data File For This Radio"
inline constexpr int kUnexpectedCondition56 = 56;         // "Unexpected Program Condition;"
inline constexpr int kUnexpectedCondition57 = 57;         // "Unexpected Program Condition;"
inline constexpr int kUnexpectedCondition58 = 58;         // "Unexpected Program Condition;"

// Asked for when the serial line cannot be set: above the last message, so message 0 shows.
inline constexpr int kLineNotSet = 83;

}  // namespace zn::shell::box
