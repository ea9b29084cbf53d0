// The factory behind ZN410_COMn=sim and sim:FILE.
#include "sim/sim_device_factory.h"

#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "link/frame/bus_frame.h"
#include "link/frame/bus_settings.h"
#include "link/frame/radio_command.h"
#include "support/paths.h"

namespace zn::sim {
namespace {

// Every byte has the same value, so a test can tell the image by reading any address in it.
void WriteFile(const std::filesystem::path& path, std::size_t size, std::uint8_t fill) {
  std::ofstream out(path, std::ios::binary);
  const std::vector<char> bytes(size, static_cast<char>(fill));
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// AccessRadio, then a one-byte read at `address`; the byte from the reply.
std::optional<std::uint8_t> ReadThrough(platform::SerialDevice& device, platform::Clock& clock,
                                        std::uint16_t address) {
  device.SetLine(952);
  std::optional<std::uint8_t> value;
  // Access has to come before the read, and both go over the same device in one session.
  for (const link::PacketHeader& h : {link::PacketHeader{link::kAccessRadio, 0, 0},
                                      link::PacketHeader{link::kReadMemory, 2, address}}) {
    const link::Frame frame = link::EncodeFrame(link::kStartRequest, h, {});
    for (std::uint8_t ch : frame.chars()) {
      device.Write(ch);
      // Takes back one character for each one sent, so that the reply collected below starts with
      // the radio's own answer.
      device.Read(clock.Now() + std::chrono::seconds(1));
    }
    std::vector<std::uint8_t> reply;
    // The reply ends when nothing has come for 50 ms. The clock is virtual in these tests.
    while (auto rx = device.Read(clock.Now() + std::chrono::milliseconds(50)))
      reply.push_back(rx->ch);
    // Characters 13 and 14 of a 17-character reply encode the one byte asked for. A reply of
    // another length leaves the result empty, which fails the caller's comparison.
    if (h.command_word == link::kReadMemory && reply.size() == 17) {
      value = *link::DecodeCharPair(reply[13], reply[14]);
    }
  }
  return value;
}

TEST(SimDeviceFactory, PlainSimIsABlankBoard) {
  platform::VirtualClock clock;
  auto factory = MakeSimDeviceFactory(clock);
  auto device = factory("");
  ASSERT_TRUE(device);
  // A blank board reads as 0xFF, the erased state.
  EXPECT_EQ(ReadThrough(*device, clock, 0xB62C), 0xFF);
}

TEST(SimDeviceFactory, SimFileHoldsTheFilesImage) {
  testing::TempDir dir;
  WriteFile(dir / "radio.img", 2560, 0x15);
  platform::VirtualClock clock;
  auto factory = MakeSimDeviceFactory(clock);
  auto device = factory((dir / "radio.img").string());
  ASSERT_TRUE(device);
  EXPECT_EQ(ReadThrough(*device, clock, 0xB62C), 0x15);
}

TEST(SimDeviceFactory, AFileThatIsNoImageMakesNoDevice) {
  testing::TempDir dir;
  // One byte below and one above the 2560 of an image: the size has to match exactly, and a longer
  // file is not cut to fit.
  WriteFile(dir / "short.img", 2559, 0);
  WriteFile(dir / "long.img", 2561, 0);
  platform::VirtualClock clock;
  auto factory = MakeSimDeviceFactory(clock);
  EXPECT_FALSE(factory((dir / "short.img").string()));
  EXPECT_FALSE(factory((dir / "long.img").string()));
  EXPECT_FALSE(factory((dir / "missing.img").string()));
  // The loader refuses the short file itself, not just the factory built on it.
  EXPECT_FALSE(LoadRadioImage(dir / "short.img"));
}

TEST(SimDeviceFactory, OpeningAgainFindsTheSameRadio) {
  platform::VirtualClock clock;
  auto factory = MakeSimDeviceFactory(clock);
  {
    // This device is gone at the end of the block, so the value read later has to come from a
    // radio that outlives it, kept by the same factory.
    auto device = factory("");
    device->SetLine(952);
    // Two bytes are sent, and the second, 0x42, is the one later read at this address.
    const std::uint8_t value[] = {0x00, 0x42};
    // Both entries name their span type, since the elements of a braced list in a range-for must
    // all have the same type.
    for (const auto& [h, data] :
         {std::pair{link::PacketHeader{link::kAccessRadio, 0, 0}, std::span<const std::uint8_t>{}},
          std::pair{link::PacketHeader{link::kWriteValue, 2, 0xB62C},
                    std::span<const std::uint8_t>(value)}}) {
      const link::Frame frame = link::EncodeFrame(link::kStartRequest, h, data);
      for (std::uint8_t ch : frame.chars()) {
        device->Write(ch);
        device->Read(clock.Now() + std::chrono::seconds(1));
      }
      // Waits until the radio has answered and gone quiet, so that the write is finished before
      // the device is destroyed.
      while (device->Read(clock.Now() + std::chrono::milliseconds(50))) {
      }
    }
  }
  auto again = factory("");
  EXPECT_EQ(ReadThrough(*again, clock, 0xB62C), 0x42);
}

}  // namespace
}  // namespace zn::sim
