// The PC's I/O ports that the system drives: PIT channel 2 (42h, control word at 43h) and the
// speaker gate (61h). Writes are decoded into a tone log so tests can hear the speaker.
#pragma once

#include <cstdint>
#include <vector>

namespace dosports {

constexpr unsigned kPortTimer2 = 0x42;
constexpr unsigned kPortTimerControl = 0x43;
constexpr unsigned kPortSpeaker = 0x61;
constexpr std::uint32_t kTimerClockHz = 1193180;

void outp(unsigned port, int value);
int inp(unsigned port);

// One tone: the speaker sounded (61h bits 0 and 1 both set) with channel 2 programmed.
struct Tone {
  std::uint32_t divisor;  // 1..65536 (a programmed 0 counts 65536)
  double hz;              // kTimerClockHz / divisor
  std::uint64_t start_ms;
  std::uint64_t end_ms;   // equal to start_ms while still sounding
  bool sounding;
};

const std::vector<Tone>& ToneLog();
void ClearToneLog();

// Resets the ports: 61h reads `port61`, channel 2 unprogrammed, the tone log empty.
void ResetPorts(std::uint8_t port61 = 0);

// The clock that stamps tones, in milliseconds; nullptr restores the host's monotonic clock.
struct PortClock {
  std::uint64_t (*now_ms)(void* ctx);
  void* ctx;
};
void SetPortClock(const PortClock* clock);

}  // namespace dosports
