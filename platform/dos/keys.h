// BIOS key codes (scan code * 256 + character) of the US keyboard, as int 16h returns them.
#pragma once

#include <cstdint>

namespace dosm::keys {

constexpr std::uint16_t kEsc = 0x011B;
constexpr std::uint16_t kBackspace = 0x0E08;
constexpr std::uint16_t kTab = 0x0F09;
constexpr std::uint16_t kShiftTab = 0x0F00;
constexpr std::uint16_t kEnter = 0x1C0D;
constexpr std::uint16_t kCtrlEnter = 0x1C0A;
constexpr std::uint16_t kCtrlZ = 0x2C1A;
constexpr std::uint16_t kF1 = 0x3B00;
constexpr std::uint16_t kF2 = 0x3C00;
constexpr std::uint16_t kF3 = 0x3D00;
constexpr std::uint16_t kF4 = 0x3E00;
constexpr std::uint16_t kF10 = 0x4400;
constexpr std::uint16_t kHome = 0x4700;
constexpr std::uint16_t kUp = 0x4800;
constexpr std::uint16_t kPgUp = 0x4900;
constexpr std::uint16_t kLeft = 0x4B00;
constexpr std::uint16_t kRight = 0x4D00;
constexpr std::uint16_t kEnd = 0x4F00;
constexpr std::uint16_t kDown = 0x5000;
constexpr std::uint16_t kPgDn = 0x5100;
constexpr std::uint16_t kInsert = 0x5200;
constexpr std::uint16_t kDelete = 0x5300;
constexpr std::uint16_t kAltF9 = 0x7000;

// Scan codes of the printable ASCII characters 20h..7Eh (shifted characters share their key).
constexpr std::uint8_t kScan[95] = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, 0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  //  !"#$%&'()*+,-./
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 0-9:;<=>?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // @A-O
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // P-Z[\]^_
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // `a-o
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,        // p-z{|}~
};

// The code of a typed character; bytes outside 20h..7Eh come with scan code 0 (Alt + keypad).
constexpr std::uint16_t Char(unsigned char c) {
  if (c == '\r') return kEnter;
  if (c == 27) return kEsc;
  if (c == '\t') return kTab;
  if (c == 8) return kBackspace;
  if (c < 0x20 || c > 0x7E) return c;
  return static_cast<std::uint16_t>(kScan[c - 0x20] << 8 | c);
}

// Alt with a letter or digit: the key's scan code and character 0 (Alt-1..Alt-0 are 78h..81h).
constexpr std::uint16_t Alt(char c) {
  if (c >= '1' && c <= '9') return static_cast<std::uint16_t>((0x78 + (c - '1')) << 8);
  if (c == '0') return 0x8100;
  const unsigned char lower = (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : static_cast<unsigned char>(c);
  return static_cast<std::uint16_t>(Char(lower) & 0xFF00);
}

}  // namespace dosm::keys
