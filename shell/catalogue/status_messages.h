// The numbered messages of the header's status area (what happened), shown with ShowStatus; their
// texts are in message_tables.cpp, and the comment gives the first line. The "Ust" entries hold a
// place in the table and are shown by no screen.
#pragma once

#include "shell/catalogue/numbered.h"

namespace zn::shell {

enum class Status : int {
  kKept = -1,                    // the status lines as they stand (SetStatusLines)
  kClear = 0,                    // both status lines empty
  kAccessingSerialBus = 1,       // "Accessing Serial Bus."
  kPleaseWait = 2,               // "Please Wait."
  kInitializingMemory = 3,       // "Initializing Memory.  Please Wait."
  kDecodingCodeplug = 4,         // "Decoding Codeplug Data. Please Wait."
  kArrowsToChange = 5,           // "Use UP/DOWN Arrows To Change Value."
  kUseFunctionKeys = 6,          // "Use Function Keys For Selection."
  kKeyNotDefined = 7,            // "Key Not Defined.  See Menu Below."
  kReplaceInSequence = 8,        // "Replacement Procedures Must Be"
  kHelpFileNotFound = 9,         // "Help File Not Found."
  kKeyBeforeAdjusting = 10,      // "Transmitter Must Be Keyed Before"
  kDekeyBeforeProgramming = 11,  // "Transmitter Must Be De-Keyed Before"
  kAtMinimum = 12,               // "Adjustment At MINIMUM Value."
  kAtMaximum = 13,               // "Adjustment At MAXIMUM Value."
  kBlankReceiveFrequency = 14,   // "Blank RECEIVE Frequencies Not Allowed."
  kOutsideModelRange = 15,       // "Value Outside Range For This Model."
  kOutOfRange = 16,              // "Value Out Of Range."
  kOutOfRangeSetToMax = 17,      // "Value Out Of Range.  Set To MAX."
  kOutOfRangeSetToMin = 18,      // "Value Out Of Range.  Set To MIN."
  kNotForThisModel = 19,         // "Not Available For This Model;"
  kNotAValidEntry = 20,          // "Not A Valid Entry."
  kNotAValidCode = 21,           // "Not A Valid Code."
  kConventionalOnly = 22,        // "Conventional-Only Model."
  kTrunkingOnly = 23,            // "Trunking-Only Model."
  kNoHelpAvailable = 24,         // "No HELP Available."
  kReadingArchive = 25,          // "Reading Codeplug From Archive Disk."
  kSavingArchive = 26,           // "Saving Data To Archive Disk."
  kPathDoesNotExist = 27,        // "PATH Does NOT Exist."
  kArchiveFileNotFound = 28,     // "Archive File Not Found."
  kSerialNotInArchive = 29,      // "S/N Not In Archive."
  kSerialAlreadyInArchive = 30,  // "S/N Already In Archive."
  kArchiveUpdated = 31,          // "Archive Updated OK."
  kArchiveNotUpdated = 32,       // "Archive File -NOT- Updated."
  kCommunicationsOk = 33,        // "Radio Communications OK."
  kCommunicationsFailed = 34,    // "Radio Communications Failed."
  kNoTrunkingSystem = 35,        // "No Trunking SYSTEM Has Been Defined."
  kNoTrunkingPersonality = 36,   // "No Trunking PERSONALITY Has Been"
  kNoFilesFound = 37,            // "NO FILE(s) FOUND in Directory"
  kUnused38 = 38,                // "Ust 38"
  kUnused39 = 39,                // "Ust 39"
  kPrinting = 40,                // "Printing. Please Wait."
  kPrintComplete = 41,           // "Print Complete."
  // 42 to 44 read alike; the print layer tells the three outcomes apart by number.
  kPaperOutAborted = 42,     // "Printer ERROR or PAPER OUT. ABORTED."
  kPrinterNotReady = 43,     // "Printer ERROR or PAPER OUT. ABORTED."
  kPrintErrorAborted = 44,   // "Printer ERROR or PAPER OUT. ABORTED."
  kBusTimeout = 45,          // "Serial Bus Failure: Bus Timeout."
  kBusLineLocked = 46,       // "Serial Bus Failure: Busy Line Locked."
  kBusPowerFault = 47,       // "Serial Bus Failure: Power Fault."
  kBusProtocolError = 48,    // "Serial Bus Failure: Protocol Error."
  kBusFailure = 49,          // "Serial Bus Failure."
  kScanListFull = 50,        // "SCAN LIST Full. Must Delete Other"
  kScanNotEnabled = 51,      // "SCAN Not Enabled."
  kScanOperatorSelect = 52,  // "SCAN Configured For Operator Select."
  kUnused53 = 53,            // "Ust 53"
  kUnused54 = 54,            // "Ust 54"
  kPhoneDisabled = 55,       // "PHONE Is Disabled."
  kUnused56 = 56,            // "Ust 56"
  kUnused57 = 57,            // "Ust 57"
  kUnused58 = 58,            // "Ust 58"
  kUnused59 = 59,            // "Ust 59"
  kOutsideNormalRange = 60,  // "Value Outside NORMAL Operating Range"
  kNotAValidMode = 61,       // "Not A Valid Mode."
  kUnused62 = 62,            // "Ust 62"
  kUnused63 = 63,            // "Ust 63"
  kUnused64 = 64,            // "Ust 64"
  kUnused65 = 65,            // "Ust 65"
  kUnused66 = 66,            // "Ust 66"
  kUnused67 = 67,            // "Ust 67"
  kUnused68 = 68,            // "Ust 68"
  kUnused69 = 69,            // "Ust 69"
};
namespace status {
using enum Status;
}  // namespace status

}  // namespace zn::shell
