// Port writes decoded into the speaker's tone log.
#include "platform/dos/ports.h"

#include <chrono>
#include <cstdio>
#include <set>

namespace dosports {
namespace {

// Turns port writes into a log of speaker tones, kept in one state that Get() creates on first
// use. outp feeds divisors and gate bits into it: a tone starts once both gate bits are set and a
// divisor is programmed, and ends when a gate bit clears or another divisor is written. Both ends
// are stamped by the current clock, so SetPortClock belongs before the writes whose times matter.
// The default clock counts milliseconds from its first call. Nothing here takes a lock around that
// state.
std::uint64_t HostNow(void*) {
  using namespace std::chrono;
  static const steady_clock::time_point t0 = steady_clock::now();
  return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now() - t0).count());
}

const PortClock kHostClock = {HostNow, nullptr};

// Channel 2 access modes of the control word (bits 5..4).
enum Access { kLatch = 0, kLowOnly = 1, kHighOnly = 2, kLowHigh = 3 };

struct State {
  std::uint8_t port61 = 0;
  int access = kLowHigh;
  bool expect_high = false;  // the next kLowHigh write is the high byte
  std::uint16_t latch = 0;
  bool programmed = false;
  std::uint32_t divisor = 0;
  std::vector<Tone> log;
  const PortClock* clock = &kHostClock;
};

State& Get() {
  static State s;
  return s;
}

bool Sounding(std::uint8_t v) { return (v & 3) == 3; }

void EndTone(State& s) {
  // The log may have been cleared in mid-tone, which leaves no entry to close.
  if (s.log.empty() || !s.log.back().sounding) return;
  s.log.back().end_ms = s.clock->now_ms(s.clock->ctx);
  s.log.back().sounding = false;
}

void StartTone(State& s) {
  if (!s.programmed) return;
  const std::uint64_t now = s.clock->now_ms(s.clock->ctx);
  s.log.push_back({s.divisor, static_cast<double>(kTimerClockHz) / s.divisor, now, now, true});
}

// A write in mid-tone closes the old entry and opens another, so each entry holds one pitch.
// Divisor 1193 gives 1193180 / 1193, about 1000 Hz.
void SetDivisor(State& s, std::uint16_t value) {
  const bool was = Sounding(s.port61) && s.programmed;
  if (was) EndTone(s);
  s.divisor = value == 0 ? 65536u : value;
  s.programmed = true;
  if (Sounding(s.port61)) StartTone(s);
}

void Unsupported(const char* what, unsigned port) {
  static std::set<unsigned> seen;
  if (seen.insert(port).second) std::fprintf(stderr, "ports: %s of port %02Xh not supported\n", what, port);
}

}  // namespace

void outp(unsigned port, int value) {
  State& s = Get();
  const auto byte = static_cast<std::uint8_t>(value);
  switch (port) {
    case kPortTimerControl: {
      if ((byte >> 6) != 2) return;  // channels 0 and 1 drive nothing we model
      const int access = (byte >> 4) & 3;
      if (access == kLatch) return;
      s.access = access;
      // A new control word drops a half-written pair, so the next data byte is a low byte again.
      s.expect_high = false;
      return;
    }
    case kPortTimer2:
      if (s.access == kLowOnly) return SetDivisor(s, byte);
      if (s.access == kHighOnly) return SetDivisor(s, static_cast<std::uint16_t>(byte << 8));
      if (!s.expect_high) {
        s.latch = byte;
        s.expect_high = true;
        return;
      }
      // Low byte A9h and then high byte 04h give 04A9h, which is 1193. The first byte alone leaves
      // the tone as it was.
      s.expect_high = false;
      return SetDivisor(s, static_cast<std::uint16_t>(s.latch | (byte << 8)));
    case kPortSpeaker: {
      const bool was = Sounding(s.port61);
      s.port61 = byte;
      if (was && !Sounding(byte)) EndTone(s);
      if (!was && Sounding(byte)) StartTone(s);
      return;
    }
    default:
      Unsupported("write", port);
  }
}

int inp(unsigned port) {
  if (port == kPortSpeaker) return Get().port61;
  Unsupported("read", port);
  return 0xFF;
}

const std::vector<Tone>& ToneLog() { return Get().log; }
void ClearToneLog() { Get().log.clear(); }

void ResetPorts(std::uint8_t port61) {
  State& s = Get();
  // The clock survives the reset; a fresh State would fall back to kHostClock.
  const PortClock* clock = s.clock;
  s = State{};
  s.clock = clock;
  s.port61 = port61;
}

void SetPortClock(const PortClock* clock) { Get().clock = clock != nullptr ? clock : &kHostClock; }

}  // namespace dosports
