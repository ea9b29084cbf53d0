// Each name of the catalogue against the text it stands for: a box name against the first line of
// its message in the shipped ERRORS.DAT, a prompt or status name against its table entry. A
// renumbered or misnamed entry shows up here, not as a wrong message on a screen.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string_view>

#include "codeplug/codeplug_codec.h"
#include "shell/catalogue/boxes.h"
#include "shell/catalogue/prompts.h"
#include "shell/catalogue/status_messages.h"
#include "shell/error_file.h"
#include "shell/message_tables.h"
#include "support/paths.h"

namespace zn::shell {
namespace {

// The second line is compared only where first lines repeat.
template <class Name>
struct Named {
  Name name;
  // Compared whole and exactly, so double blanks, capitals and the closing full stop or semicolon
  // all count. Where a message runs over two lines this is just its first part, as in "Press F2 To
  // Retry Or".
  std::string_view line1;
  // Empty means "do not compare", which lets most rows be written with two values. A row whose
  // second line ought to be blank cannot be told apart from one that leaves it out.
  std::string_view line2 = {};
};

const Named<Box> kBoxes[] = {
    {box::kSerialPortNotSetUp, "System Error;"},
    {box::kNoMemory, "Not Enough Memory For This Operation."},
    {box::kUnexpectedCondition2, "Unexpected Program Condition;"},
    {box::kNoSerialPort, "No Serial Port Found On This PC."},
    {box::kPortUnavailable, "The Serial Port To The LCB Is Not"},
    {box::kUnsavedChanges, "CODEPLUG NOT SAVED OR PROGRAMMED;"},
    {box::kNoCodeplugToChange, "No Codeplug In Memory To Change/View."},
    {box::kNoCodeplugToPrint, "No Codeplug In Memory To Print."},
    {box::kNoCodeplugForHeadType, "No Codeplug In Memory;"},
    {box::kNoArchiveIndex, "No Archive Index (ZN410M.DBF) In This"},
    {box::kBoardReplacementDone, "Board Replacement Procedure Complete."},
    {box::kBoardReplacementUnfinished, "Board Replacement Procedure Is Not"},
    {box::kNoCodeplugToProgram, "No Codeplug In Memory To Program Or"},
    {box::kNoRadioResponse, "No Response From The Radio."},
    {box::kKeyedTooLong, "Transmitter Keyed Too Long;"},
    {box::kCrystalDataNotValid, "Crystal Or Tuning Data Not Valid."},
    {box::kNoValidModelNumber, "The Radio Has No Valid Model Number."},
    {box::kValueNotProgrammed, "The New Value Has Not Been Programmed."},
    {box::kConfirmBlankBoard, "BLANK BOARD INITIALIZATION Writes A"},
    {box::kLowPowerCalibration, "Low Power Radio:"},
    {box::kHighPowerCalibration, "High Power Radio:"},
    {box::kHighPowerCalibrationSteps, "Set Power At Each Test Frequency To The"},
    {box::kUnexpectedCondition22, "Unexpected Program Condition;"},
    {box::kHomeModeMovedToMode1, "The Deleted Mode Was The HOME Mode;"},
    {box::kDataModeMovedToMode1, "The Deleted Mode Was The PULSE-CODE"},
    {box::kPowerRaisedFar, "CAUTION: Power Raised More Than 4 Steps"},
    {box::kEmergencySwitchEnabled, "Not Available While The PULSE-CODE"},
    {box::kMoreThan32Modes, "Not Available With More Than 32 Modes."},
    {box::kMinimumHoleSizeEnabled, "MINIMUM HOLE SIZE Is Now Enabled;"},
    {box::kNoSingleTone, "SINGLE TONE Signalling Is Not Available"},
    {box::kOtherControlHead, "The Target Radio Has Another Control"},
    {box::kEmergencyNeedsNoFrHead, "EMERGENCY SWITCH Needs F/R CONTROL HEAD"},
    {box::kModesNeedNoZoneDisplay, "More Than 32 Modes Need ZONE/MODE"},
    {box::kDeleteDataMode, "This Mode Is The PULSE-CODE Data Mode."},
    {box::kDeleteHomeMode, "This Mode Is The HOME Mode."},
    {box::kAboutHeadType, "Changing The Control Head Type Changes"},
    {box::kHelpFileMissing, "Help File ZN410.HLP Not Found."},
    {box::kConfirmExit, "Leave The Radio Service Software?"},
    {box::kNoCodeplugToClone, "No Codeplug In Memory To Clone From."},
    {box::kUnexpectedCondition39, "Unexpected Program Condition;"},
    {box::kPersonalityMarkerWrong,
     "Codeplug Data Not Valid:", "The Personality Area Marker Is Wrong."},
    {box::kRadioMarkerWrong, "Codeplug Data Not Valid:", "The Radio Area Marker Is Wrong."},
    {box::kModelClassWrong, "Codeplug Data Not Valid:", "The Model Class Does Not Match The"},
    {box::kHeaderChecksumWrong, "Codeplug Data Not Valid:", "The Header Checksum Is Wrong."},
    {box::kBandByteWrong, "Codeplug Data Not Valid:", "The Band Does Not Match The Model's"},
    {box::kAlignmentBandWrong, "Alignment Data Does Not Match The Band"},
    {box::kScanListNeedsModeSlave, "Mode Scan Lists Are Used Only When"},
    {box::kMtqEntry1Stays, "MTQ Entry 1 Cannot Be Disabled."},
    {box::kNoMtqOnModel, "MTQ Is Not Available On This Model."},
    {box::kStoredValueAboveMaximum, "The Stored Value Is Above Its Maximum;"},
    {box::kConnectFrequencyCounter, "Connect A Frequency Counter To The"},
    {box::kNinetyWattsNotStored, "Values Set For 90 Watts Are Not Stored."},
    {box::kMtqDisabled, "MTQ Is Disabled;"},
    {box::kNoScanOnModel, "Scan Is Not Available On This Model."},
    {box::kInterconnectNeedsNoAlignment, "Interconnect Board Replacement Needs"},
    {box::kArchiveFileNotFound, "The Archive Data File For This Radio"},
    {box::kUnexpectedCondition56, "Unexpected Program Condition;"},
    {box::kUnexpectedCondition57, "Unexpected Program Condition;"},
    {box::kUnexpectedCondition58, "Unexpected Program Condition;"},
};

const Named<Prompt> kPrompts[] = {
    {prompt::kSelectFunctionKey, "Select Function Key F1 - F10."},
    {prompt::kPressF10ToReturn, "Press F10 To Return To Previous Menu."},
    {prompt::kPressF2ToContinue, "Press F2 To Continue."},
    {prompt::kPressF10ToAbort, "Press F10 To Abort."},
    {prompt::kArrowsToEnable, "Use UP/DOWN Arrows To Enable."},
    {prompt::kArrowsToAdjust, "Use UP/DOWN Arrows To Adjust Value."},
    {prompt::kArrowsToSelectType, "Use UP/DOWN Arrows To Select Type."},
    {prompt::kArrowsToSelect, "Use UP/DOWN Arrows To Select."},
    {prompt::kReferToServiceManual, "Refer To Service Manual For Complete"},
    {prompt::kPleaseWait, "Please Wait."},
    {prompt::kEnterValue, "Enter Value."},
    {prompt::kEnterFrequencyHz, "Enter Freq. In Hz."},
    {prompt::kEnterPath, "Enter Path Name."},
    {prompt::kViewOnly, "View Only. Field May NOT Be Changed."},
    {prompt::kEnterModelNumber, "Enter Radio Model Number."},
    {prompt::kEnterSerialNumber, "Enter Radio Serial Number Directly."},
    {prompt::kEnterToNextField, "Press Enter To Move To Next Field."},
    {prompt::kPressF8Again, "Press F8 AGAIN To Program Radio."},
    {prompt::kPressF2ToQuit, "Press F2 To QUIT."},
    {prompt::kEnterFrequency48, "Enter Freq. In MHz. Ex: 48.2000"},
    {prompt::kEnterFrequency159, "Enter Freq. In MHz. Ex: 159.4200"},
    {prompt::kEnterFrequency451, "Enter Freq. In MHz. Ex: 451.6500"},
    {prompt::kEnterFrequency860, "Enter Freq. In MHz. Ex: 860.9625"},
    {prompt::kEnterFrequency896, "Enter Freq. In MHz. Ex: 896.0125"},
    {prompt::kEnterTqCode, "Enter TQ Freq. In Hz.  Ex: 192.8"},
    {prompt::kEnterDtqCode, "Enter DTQ Code.  Ex:  031"},
    {prompt::kEnterName8, "Enter NAME (1-8 Characters)."},
    {prompt::kEnterName11, "Enter NAME (1-11 Characters)."},
    {prompt::kRetryOrAbort, "Press F2 To Retry Or"},
    {prompt::kEnterHomeMode, "Enter HOME Mode."},
    {prompt::kEnterModeNumber, "Enter MODE #."},
    {prompt::kEnterChannelNumber, "Enter CHANNEL #."},
    {prompt::kHelpPaging, "Use PgUp / PgDn To View Help."},
    {prompt::kNotWhileKeyed, "Function Not Available While Keyed."},
    {prompt::kEnterFleetId, "Enter Trunking FLEET ID.  Ex:  12A"},
    {prompt::kEnterSystemId, "Enter Trunking SYSTEM ID.  Ex:  153B"},
    {prompt::kEnterIndividualId, "Enter Trunking INDIVIDUAL ID.", " Ex:  30B"},
    {prompt::kEnterIndividualIdLong, "Enter Trunking INDIVIDUAL ID.", " Ex:  130B"},
    {prompt::kEnterSizeCode, "Enter SIZECODE: A-K, M, O, or Q."},
    {prompt::kEnterDecimalId, "Enter DECIMAL ID.  Ex:  040400"},
    {prompt::kEnterToneHz, "Enter Freq. In Hz.  Ex:  105.88"},
    {prompt::kEnterSubfleet, "Enter Trunking SUBFLEET."},
    {prompt::kEnterTalkgroup, "Enter Trunking TALKGROUP."},
    {prompt::kEnterUserGroup, "Enter Trunking USER GROUP."},
    {prompt::kModeNamesDisabled, "MODE Names Are Disabled."},
    {prompt::kMasterTotDisabled, "Master TOT Is Disabled."},
    {prompt::kKdsDisabled, "KDS Signalling Is Disabled."},
    {prompt::kPhoneDisabledConventional, "PHONE Is Disabled.", " Refer To Conventional Config."},
    {prompt::kPhoneDisabledPersonality, "PHONE Is Disabled.", " Refer To Personality Config."},
    {prompt::kEnterKdsUnitId, "Enter KDS UNIT ID.  Ex:  14782"},
    {prompt::kEnterKdsGroupId, "Enter KDS GROUP ID. Ex:  43"},
    {prompt::kEnterKdsFleetId, "Enter KDS FLEET ID. Ex:  3"},
    {prompt::kUnused53, "UMsg 53"},
    {prompt::kUnused54, "UMsg 54"},
    {prompt::kEnterPhoneNumber, "Enter Phone Number (16 Digit Max)."},
    {prompt::kProgramTarget, "Press F8 To Program TARGET Radio"},
    {prompt::kEnterCustomer, "Enter OPTIONAL Customer Name or ID;"},
    {prompt::kUnused58, "UMsg 58"},
    {prompt::kUnused59, "UMsg 59"},
    {prompt::kNotForCsq, "Not Applicable For CSQ Mode."},
    {prompt::kMasterOverrideDisabled, "Master Override Is Disabled."},
    {prompt::kUnused62, "UMsg 62"},
    {prompt::kUnused63, "UMsg 63"},
    {prompt::kPlaceholder64, "UMsg 64"},
    {prompt::kUnused65, "UMsg 65"},
    {prompt::kPlaceholder66, "UMsg 66"},
    {prompt::kPlaceholder67, "UMsg 67"},
    {prompt::kPlaceholder68, "UMsg 68"},
    {prompt::kUnused69, "UMsg 69"},
    {prompt::kEnterFrequency32, "Enter Freq. In MHz. Ex:  32.4000"},
    {prompt::kEnterFrequency38, "Enter Freq. In MHz. Ex:  38.8000"},
    {prompt::kEnterFrequency141, "Enter Freq. In MHz. Ex: 141.2600"},
    {prompt::kEnterFrequency422, "Enter Freq. In MHz. Ex: 422.0000"},
    {prompt::kEnterFrequency474, "Enter Freq. In MHz. Ex: 474.8000"},
    {prompt::kEnterFrequency505, "Enter Freq. In MHz. Ex: 505.6600"},
    {prompt::kUnused76, "UMsg 76"},
};

const Named<Status> kStatuses[] = {
    {status::kAccessingSerialBus, "Accessing Serial Bus."},
    {status::kPleaseWait, "Please Wait."},
    {status::kInitializingMemory, "Initializing Memory.  Please Wait."},
    {status::kDecodingCodeplug, "Decoding Codeplug Data. Please Wait."},
    {status::kArrowsToChange, "Use UP/DOWN Arrows To Change Value."},
    {status::kUseFunctionKeys, "Use Function Keys For Selection."},
    {status::kKeyNotDefined, "Key Not Defined.  See Menu Below."},
    {status::kReplaceInSequence, "Replacement Procedures Must Be"},
    {status::kHelpFileNotFound, "Help File Not Found."},
    {status::kKeyBeforeAdjusting, "Transmitter Must Be Keyed Before"},
    {status::kDekeyBeforeProgramming, "Transmitter Must Be De-Keyed Before"},
    {status::kAtMinimum, "Adjustment At MINIMUM Value."},
    {status::kAtMaximum, "Adjustment At MAXIMUM Value."},
    {status::kBlankReceiveFrequency, "Blank RECEIVE Frequencies Not Allowed."},
    {status::kOutsideModelRange, "Value Outside Range For This Model."},
    {status::kOutOfRange, "Value Out Of Range."},
    {status::kOutOfRangeSetToMax, "Value Out Of Range.  Set To MAX."},
    {status::kOutOfRangeSetToMin, "Value Out Of Range.  Set To MIN."},
    {status::kNotForThisModel, "Not Available For This Model;"},
    {status::kNotAValidEntry, "Not A Valid Entry."},
    {status::kNotAValidCode, "Not A Valid Code."},
    {status::kConventionalOnly, "Conventional-Only Model."},
    {status::kTrunkingOnly, "Trunking-Only Model."},
    {status::kNoHelpAvailable, "No HELP Available."},
    {status::kReadingArchive, "Reading Codeplug From Archive Disk."},
    {status::kSavingArchive, "Saving Data To Archive Disk."},
    {status::kPathDoesNotExist, "PATH Does NOT Exist."},
    {status::kArchiveFileNotFound, "Archive File Not Found."},
    {status::kSerialNotInArchive, "S/N Not In Archive."},
    {status::kSerialAlreadyInArchive, "S/N Already In Archive."},
    {status::kArchiveUpdated, "Archive Updated OK."},
    {status::kArchiveNotUpdated, "Archive File -NOT- Updated."},
    {status::kCommunicationsOk, "Radio Communications OK."},
    {status::kCommunicationsFailed, "Radio Communications Failed."},
    {status::kNoTrunkingSystem, "No Trunking SYSTEM Has Been Defined."},
    {status::kNoTrunkingPersonality, "No Trunking PERSONALITY Has Been"},
    {status::kNoFilesFound, "NO FILE(s) FOUND in Directory"},
    {status::kUnused38, "Ust 38"},
    {status::kUnused39, "Ust 39"},
    {status::kPrinting, "Printing. Please Wait."},
    {status::kPrintComplete, "Print Complete."},
    {status::kPaperOutAborted, "Printer ERROR or PAPER OUT. ABORTED."},
    {status::kPrinterNotReady, "Printer ERROR or PAPER OUT. ABORTED."},
    {status::kPrintErrorAborted, "Printer ERROR or PAPER OUT. ABORTED."},
    {status::kBusTimeout, "Serial Bus Failure: Bus Timeout."},
    {status::kBusLineLocked, "Serial Bus Failure: Busy Line Locked."},
    {status::kBusPowerFault, "Serial Bus Failure: Power Fault."},
    {status::kBusProtocolError, "Serial Bus Failure: Protocol Error."},
    {status::kBusFailure, "Serial Bus Failure."},
    {status::kScanListFull, "SCAN LIST Full. Must Delete Other"},
    {status::kScanNotEnabled, "SCAN Not Enabled."},
    {status::kScanOperatorSelect, "SCAN Configured For Operator Select."},
    {status::kUnused53, "Ust 53"},
    {status::kUnused54, "Ust 54"},
    {status::kPhoneDisabled, "PHONE Is Disabled."},
    {status::kUnused56, "Ust 56"},
    {status::kUnused57, "Ust 57"},
    {status::kUnused58, "Ust 58"},
    {status::kUnused59, "Ust 59"},
    {status::kOutsideNormalRange, "Value Outside NORMAL Operating Range"},
    {status::kNotAValidMode, "Not A Valid Mode."},
    {status::kUnused62, "Ust 62"},
    {status::kUnused63, "Ust 63"},
    {status::kUnused64, "Ust 64"},
    {status::kUnused65, "Ust 65"},
    {status::kUnused66, "Ust 66"},
    {status::kUnused67, "Ust 67"},
    {status::kUnused68, "Ust 68"},
    {status::kUnused69, "Ust 69"},
};

// Every number of the table named once: none left out, none named twice.
template <class Name>
void ExpectEachNumberOnce(const Named<Name>* begin, const Named<Name>* end, int first, int last) {
  std::set<int> numbers;
  for (const Named<Name>* n = begin; n != end; ++n) {
    EXPECT_TRUE(numbers.insert(NumberOf(n->name)).second) << "named twice: " << NumberOf(n->name);
  }
  EXPECT_EQ(numbers.size(), static_cast<std::size_t>(last - first + 1));
  EXPECT_EQ(*numbers.begin(), first);
  EXPECT_EQ(*numbers.rbegin(), last);
}

TEST(CatalogueTest, EachBoxNameGivesItsMessageOfTheShippedFile) {
  std::ifstream in(testing::SourceDir() / "data" / "ERRORS.DAT");
  ErrorMessages store;
  ASSERT_EQ(LoadErrorMessages(store, in), kErrorsLoaded);
  ExpectEachNumberOnce(std::begin(kBoxes), std::end(kBoxes), 0, kErrorMessageCount - 1);
  for (const Named<Box>& b : kBoxes) {
    const MessageLines& m = GetErrorMessage(store, NumberOf(b.name));
    EXPECT_EQ(m[0], b.line1) << "box " << NumberOf(b.name);
    if (!b.line2.empty()) {
      EXPECT_EQ(m[1], b.line2) << "box " << NumberOf(b.name);
    }
  }
  EXPECT_EQ(GetErrorMessage(store, NumberOf(box::kLineNotSet))[0], GetErrorMessage(store, 0)[0]);
}

// The decode's findings are box numbers that the codec, below the shell, names itself.
static_assert(BoxOfDecodeMessage(codeplug::kPersonalityMarkerMessage) ==
              box::kPersonalityMarkerWrong);
static_assert(BoxOfDecodeMessage(codeplug::kRadioMarkerMessage) == box::kRadioMarkerWrong);
static_assert(BoxOfDecodeMessage(codeplug::kModelClassMessage) == box::kModelClassWrong);
static_assert(BoxOfDecodeMessage(codeplug::kHeaderChecksumMessage) == box::kHeaderChecksumWrong);
static_assert(BoxOfDecodeMessage(codeplug::kBandByteMessage) == box::kBandByteWrong);
static_assert(BoxOfDecodeMessage(codeplug::kBandConstantsMessage) == box::kAlignmentBandWrong);

TEST(CatalogueTest, EachPromptNameGivesItsText) {
  ExpectEachNumberOnce(std::begin(kPrompts), std::end(kPrompts), 1, kPromptMessages);
  for (const Named<Prompt>& p : kPrompts) {
    EXPECT_EQ(PromptMessage(p.name).line1, p.line1) << "prompt " << NumberOf(p.name);
    if (!p.line2.empty()) {
      EXPECT_EQ(PromptMessage(p.name).line2, p.line2) << "prompt " << NumberOf(p.name);
    }
  }
}

TEST(CatalogueTest, EachStatusNameGivesItsText) {
  ExpectEachNumberOnce(std::begin(kStatuses), std::end(kStatuses), 1, kStatusMessages);
  for (const Named<Status>& s : kStatuses) {
    EXPECT_EQ(StatusMessage(s.name).line1, s.line1) << "status " << NumberOf(s.name);
  }
}

}  // namespace
}  // namespace zn::shell
