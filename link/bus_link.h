// The radio link: every radio operation of the program goes through one BusLink, which owns the
// protocol state of a run: the shared status word, the connection flags, the quiet time, the
// range of the radio last identified, and the two command buffers.
//
// Each operation sets the status word to kOk first and leaves its result there (and returns
// it); operations that produce a value return it as std::optional, empty exactly when the status
// is not kOk. Which operations show their failure on the status lines is stated per operation.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "codeplug/image_layout.h"
#include "codeplug/model_table.h"
#include "link/bus_status.h"
#include "link/bus_trace.h"
#include "link/frame/bus_frame.h"
#include "link/frame/bus_settings.h"
#include "link/frame/connection_flags.h"
#include "link/link_host.h"
#include "link/serial_port.h"
#include "link/window_chooser.h"
#include "platform/clock.h"

namespace zn::link {

inline constexpr std::size_t kCommandBufferSize = 16;
inline constexpr std::size_t kBlockBufferSize = 17;
// The identity bytes the link reads on their own: B613h, B62Ch and B63Bh.
inline constexpr std::uint16_t kSerialNumberAddress =
    codeplug::RadioAddressOfOffset(codeplug::kSerialNumberOffset);
inline constexpr std::uint16_t kModelCodeAddress =
    codeplug::RadioAddressOfOffset(codeplug::kModelCodeOffset);
inline constexpr std::uint16_t kBandByteAddress =
    codeplug::RadioAddressOfOffset(codeplug::kBandByteOffset);
inline constexpr std::size_t kCodeplugSize = codeplug::kImageSize;
// What ReadRadioModel gives for an unprogrammed radio and for a code not in the model table.
inline constexpr std::string_view kBlankModel = "          ";
inline constexpr std::string_view kInvalidModel = "INVALID";

// The two forms of closing: reading reports an EndConnection failure after good work,
// programming keeps the status of the work done.
enum class CloseForm { kRead, kProgram };

class BusLink {
 public:
  BusLink(SerialPort& port, platform::Clock& clock, LinkHost& host, BusTrace* trace = nullptr);

  BusStatus status() const { return status_; }
  // For operations built on the link that find a failure of their own (a transmitter that
  // does not follow its PTT).
  void set_status(BusStatus s) { status_ = s; }
  const ConnectionFlags& flags() const { return flags_; }
  BusSettings& settings() { return settings_; }
  const BusSettings& settings() const { return settings_; }
  // A line for the bus trace, when one is kept (what the program could not do on the bus).
  void Note(std::string_view text);
  // The range of the model last read by ReadRadioModel (0 before the first).
  codeplug::RangeCode radio_range_code() const { return radio_range_code_; }
  // The bus window the next request goes out with: the one set, or the one the link chose for
  // this connection.
  int window() const;

  // One exchange with its four attempts. Request data are buffer positions 0..n-1; a good reply
  // is written back with its header at positions 1-5 and its data from position 6.
  BusStatus Transaction(std::span<std::uint8_t> buffer, const PacketHeader& header, std::size_t n);
  // What every radio command uses: the "Accessing Serial Bus." status, position 0 set to 0x00,
  // the exchange, reply code 26h as kUndefinedReply, the reply's data bytes 1-9 moved to
  // positions 0-8, and for a failure other than kNoAcknowledge one recovery pass that replays
  // the connection and sends the request once more.
  BusStatus Request(std::span<std::uint8_t> buffer, const PacketHeader& header, std::size_t n);

  // Speeds: the line at 952 bit/s; at 7680 bit/s when fast bus is allowed (else nothing).
  void NormalSpeed();
  void FastSpeed();
  // Normal speed, AccessRadio, SetBusSpeed and fast speed; stops at the first failure.
  BusStatus OpenConnection();
  // EndConnection and normal speed, keeping the status of the work done as `form` says.
  BusStatus CloseConnection(CloseForm form);
  // Normal speed then EndConnection: leaves a radio in its normal state.
  BusStatus NormalSpeedEndConnection();

  // The commands. These show a failure on the status lines: AccessRadio, EnterServiceMode,
  // SetBusSpeed, EndConnection, the service commands, ReadByte, WriteByte, WriteValue and
  // ReadBlock. PressPtt and SelectTestPoint leave showing to their callers.
  BusStatus AccessRadio();
  BusStatus EnterServiceMode();  // quiet time 35 ms; the codeplug in memory is dropped
  BusStatus EndConnection();     // a single exchange: no status message, no recovery
  BusStatus SetBusSpeed();       // quiet time 32 ms; nothing when fast bus is not allowed
  BusStatus ServiceCommand33();
  BusStatus ServiceCommand3E();  // quiet time 35 ms
  BusStatus ServiceCommand40();  // quiet time 35 ms
  BusStatus PressPtt();
  BusStatus SelectTestPoint(std::uint8_t point_byte);

  std::optional<std::uint8_t> ReadByte(std::uint16_t address);
  BusStatus WriteByte(std::uint16_t address, std::uint8_t value);   // WriteMemory of one byte
  BusStatus WriteValue(std::uint16_t address, std::uint8_t value);  // command 58h
  // In requests of 8 bytes and one of the rest; stops at the first failure.
  BusStatus ReadBlock(std::uint16_t address, std::span<std::uint8_t> out);
  // In requests of 16 bytes and one of the rest; a failure shows error-message box 5.
  BusStatus WriteBlock(std::uint16_t address, std::span<const std::uint8_t> in);

  // Codeplug blocks by image offset, with the 25 ms quiet time. A read is one request (of up to
  // 9 bytes; more are read in pieces of 9) and is not shown.
  BusStatus ReadCodeplugBlock(int offset, std::span<std::uint8_t> out);
  BusStatus WriteCodeplugBlock(int offset, std::span<const std::uint8_t> in);
  // The codeplug size, after reading the radio's model (which sets radio_range_code).
  std::optional<std::size_t> CodeplugSize();

  // Identity. ReadRadioSerial gives the ten characters at B613h; ReadRadioModel the model
  // number, kBlankModel for an unprogrammed radio or kInvalidModel (it shows no bus error).
  std::optional<std::string> ReadRadioSerial();
  std::optional<std::string> ReadRadioModel();
  // True when the radio answers with `expected` (its first ten characters, blank-padded); false
  // on a bus failure or another serial number, after closing the connection (read form).
  bool CheckRadioSerial(std::string_view expected);

 private:
  BusStatus Begin() { return status_ = BusStatus::kOk; }
  BusStatus Finish(BusStatus s, bool show);
  BusStatus FinishRequest(std::span<std::uint8_t> buffer, BusStatus s);
  void Recover();
  void SetLine(unsigned rate);
  void StartConnection();
  platform::SerialDevice* ReadyDevice();
  BusStatus SimpleCommand(std::uint8_t command, bool show);
  BusStatus ShortCommand(std::uint8_t command, std::uint8_t value, std::uint16_t address);
  BusStatus ReadMemory(std::uint16_t address, std::size_t count, std::span<std::uint8_t> out,
                       bool show);
  BusStatus WriteMemory(std::uint16_t address, std::span<const std::uint8_t> bytes, bool show);

  SerialPort& port_;
  platform::Clock& clock_;
  LinkHost& host_;
  BusTrace* trace_;
  BusSettings settings_;
  BusStatus status_ = BusStatus::kOk;
  ConnectionFlags flags_;
  // A connection runs from the first exchange to EndConnection; each starts at window 1, and so
  // does a device opened again.
  bool in_connection_ = false;
  unsigned device_opened_ = 0;  // the port's opened_count() when last used
  WindowChooser chooser_;
  codeplug::RangeCode radio_range_code_ = 0;
  std::array<std::uint8_t, kCommandBufferSize> command_buffer_{};
  std::array<std::uint8_t, kBlockBufferSize> block_buffer_{};
};

}  // namespace zn::link
