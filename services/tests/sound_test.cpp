// Tones and tunes heard through the port stand-in, with a virtual clock that the delay advances.
#include "services/sound.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/dos/ports.h"

namespace {

std::uint64_t g_now = 0;
std::uint64_t Now(void*) { return g_now; }
void Advance(void*, std::uint32_t ms) { g_now += ms; }
const dosports::PortClock kClock = {Now, nullptr};
const TmDelayDriver kAdvance = {Advance, nullptr};

class Speaker : public ::testing::Test {
 protected:
  void SetUp() override {
    // The counter is global, so a test would otherwise start at the time the last one reached.
    g_now = 0;
    dosports::SetPortClock(&kClock);
    // Port 61h starts with its two low bits clear and others set. A tone turns 30h into 33h and
    // snd_off brings back 30h, which shows that the other bits are kept.
    dosports::ResetPorts(0x30);
    tm_set_delay(&kAdvance);
  }
  void TearDown() override {
    tm_set_delay(nullptr);
    dosports::SetPortClock(nullptr);
  }
};

TEST_F(Speaker, ToneStartProgramsTheDivisorAndZeroMeans100Hz) {
  struct Case { std::uint16_t hz; std::uint32_t divisor; };
  constexpr Case kCases[] = {
      {0, 11931},     // taken as 100: 1193180 / 100
      {1200, 994},    // E2h, 03h: the low byte went first
      {65535, 18},    // 1193180 / 65535 = 18.2
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.hz);
    dosports::ClearToneLog();
    snd_tone_start(c.hz);
    EXPECT_EQ(dosports::inp(0x61), 0x33);
    snd_off();
    EXPECT_EQ(dosports::inp(0x61), 0x30);
    ASSERT_EQ(dosports::ToneLog().size(), 1u);
    EXPECT_EQ(dosports::ToneLog()[0].divisor, c.divisor);
  }
}

TEST_F(Speaker, TunesPlayTheirTonesInOrderAndLeaveTheSpeakerOff) {
  struct Case {
    const char* name;
    void (*tune)();
    std::vector<std::uint32_t> divisors;  // 1193180 / Hz, rounded down
    std::uint64_t ms;                     // per tone
  };
  const Case kCases[] = {
      {"beep", snd_beep, {994}, 300},
      {"short", snd_short_beep, {994}, 100},
      {"long", snd_long_beep, {994}, 600},
      {"low", snd_low_beep, {11931}, 100},
      {"error", snd_error, {2711, 10847, 3615, 5423}, 100},       // 440 110 330 220
      {"fast", snd_sweep_fast, {11931, 2386, 1325, 917, 701}, 1},  // 100 500 900 1300 1700
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    dosports::ClearToneLog();
    c.tune();
    const auto& log = dosports::ToneLog();
    ASSERT_EQ(log.size(), c.divisors.size());
    for (std::size_t i = 0; i < log.size(); ++i) {
      EXPECT_EQ(log[i].divisor, c.divisors[i]);
      // The delay is the only thing that moves the clock, so the length must match exactly.
      EXPECT_EQ(log[i].end_ms - log[i].start_ms, c.ms);
      EXPECT_FALSE(log[i].sounding);
    }
    EXPECT_EQ(dosports::inp(0x61), 0x30);
  }
}

TEST_F(Speaker, SweepsAndSiren) {
  snd_sweep_up();
  ASSERT_EQ(dosports::ToneLog().size(), 12u);
  EXPECT_EQ(dosports::ToneLog().front().divisor, 11931u);  // 100 Hz
  EXPECT_EQ(dosports::ToneLog()[5].divisor, 1988u);         // 600 Hz
  EXPECT_EQ(dosports::ToneLog().back().divisor, 994u);      // 1200 Hz
  EXPECT_EQ(g_now, 36u);                                    // 12 x 3 ms
  dosports::ClearToneLog();
  // The clock runs on from the 36 ms of the upward sweep; only the tone log was cleared.
  snd_sweep_down();
  ASSERT_EQ(dosports::ToneLog().size(), 12u);
  EXPECT_EQ(dosports::ToneLog().front().divisor, 994u);
  EXPECT_EQ(dosports::ToneLog().back().divisor, 11931u);
  dosports::ClearToneLog();
  snd_siren();
  const auto& log = dosports::ToneLog();
  // Five rounds of the seven tones below. The index modulo 7 starts each round again, so tone 7 is
  // 1193 like tone 0.
  ASSERT_EQ(log.size(), 35u);
  // 1000 700 400 100 150 450 750 Hz
  const std::uint32_t round[] = {1193, 1704, 2982, 11931, 7954, 2651, 1590};
  for (std::size_t i = 0; i < log.size(); ++i) EXPECT_EQ(log[i].divisor, round[i % 7]) << i;
}

TEST_F(Speaker, WithoutAnInstalledDelayATuneTakesNoTime) {
  // The tones are still programmed in full, but nothing moves the clock, so each starts and ends
  // at 0.
  tm_set_delay(nullptr);
  snd_error();
  ASSERT_EQ(dosports::ToneLog().size(), 4u);
  for (const auto& t : dosports::ToneLog()) EXPECT_EQ(t.end_ms, t.start_ms);
  EXPECT_EQ(g_now, 0u);
}

TEST_F(Speaker, SleepIsSecondsOfDelay) {
  // Seconds become milliseconds on the same delay driver: 3 gives 3000, and the 25 ms below add to
  // it.
  tm_sleep(3);
  EXPECT_EQ(g_now, 3000u);
  tm_delay(25);
  EXPECT_EQ(g_now, 3025u);
}

}  // namespace
