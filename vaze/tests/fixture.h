// A DOS machine on the memory backend with the library started, and readers of the screen
// bytes at B800:0000 (or B000:0000).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/keys.h"
#include "platform/dos/machine.h"
#include "platform/dos/memory_backend.h"
#include "platform/dos/ports.h"
#include "vaze/internal/core.h"
#include "vaze/vaze.h"

namespace vazetest {

// A tone as heard: its frequency (as the divisor programs it) and how long it sounded.
struct Heard {
  std::uint32_t hz;
  std::uint64_t ms;
  bool operator==(const Heard& o) const {
    return dosports::kTimerClockHz / hz == dosports::kTimerClockHz / o.hz && ms == o.ms;
  }
};

inline std::vector<Heard> Tones() {
  std::vector<Heard> out;
  for (const auto& t : dosports::ToneLog())
    out.push_back({dosports::kTimerClockHz / t.divisor, t.end_ms - t.start_ms});
  return out;
}

class Screen : public ::testing::Test {
 protected:
  // A fresh machine and library state; scrinit unless `start` is false.
  void Boot(const dosm::MachineConfig& config = dosm::MachineConfig{}, bool start = true) {
    vaze::core::S() = vaze::core::State{};
    scr_state = ScrState{"---", "---", {}, 0, 79, 0, 1, 23, 1};
    dosm::set_rand_sequence({});
    ASSERT_EQ(mb_.Install(config), 0);
    if (start) scrinit();
    dosports::ClearToneLog();
  }
  void SetUp() override { Boot(); }

  static std::uint16_t Seg() { return dosm::video_state().segment; }
  static int Cols() { return dosm::video_state().columns; }
  static std::uint16_t Cell(int row, int col) {
    return dosm::real_readw(Seg(), static_cast<std::uint16_t>((row * Cols() + col) * 2));
  }
  static std::uint8_t Ch(int row, int col) { return static_cast<std::uint8_t>(Cell(row, col)); }
  static std::uint8_t Attr(int row, int col) { return static_cast<std::uint8_t>(Cell(row, col) >> 8); }
  // The characters of a row, columns first..last.
  static std::string Text(int row, int first = 0, int last = 79) {
    std::string s;
    for (int c = first; c <= last; ++c) s += static_cast<char>(Ch(row, c));
    return s;
  }
  // The first `bytes` of video memory.
  static std::vector<std::uint8_t> Video(std::size_t bytes = 80 * 50 * 2) {
    const std::uint8_t* p = dosm::real_ptr(Seg(), 0);
    return {p, p + bytes};
  }
  // Fills the whole screen with a pattern that no drawing produces.
  static void Pattern(int rows = 25) {
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < 80; ++c)
        dosm::real_writew(Seg(), static_cast<std::uint16_t>((r * 80 + c) * 2),
                          static_cast<std::uint16_t>(((r * 7 + c) % 15 + 1) << 8 | ('a' + (r + c) % 26)));
  }
  static std::uint8_t Slot(int slot) { return scr_state.colour[slot]; }

  dosm::MemoryBackend mb_;
};

}  // namespace vazetest
