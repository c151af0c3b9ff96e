// Port writes decoded into tones.
#include "platform/dos/ports.h"

#include <gtest/gtest.h>

namespace {

// The time the ports see; tests move it by hand, which makes the start and end of a tone exact.
std::uint64_t g_now = 0;
std::uint64_t Now(void*) { return g_now; }
const dosports::PortClock kClock = {Now, nullptr};

class Ports : public ::testing::Test {
 protected:
  void SetUp() override {
    dosports::SetPortClock(&kClock);
    // 30h leaves the two low bits of port 61h clear, so every test starts with the speaker off.
    dosports::ResetPorts(0x30);
    g_now = 1000;
  }
  void TearDown() override { dosports::SetPortClock(nullptr); }
  // B6h selects timer channel 2, low byte then high byte, square wave. The two writes to 42h must
  // keep that order, as both go to the same port.
  static void Program(int low, int high) {
    dosports::outp(0x43, 0xB6);
    dosports::outp(0x42, low);
    dosports::outp(0x42, high);
  }
};

TEST_F(Ports, GateOpenWithDivisorRecordsOneTone) {
  Program(0xE2, 0x03);  // 994
  EXPECT_TRUE(dosports::ToneLog().empty());
  dosports::outp(0x61, 0x31);  // gate alone: silent
  EXPECT_TRUE(dosports::ToneLog().empty());
  // Sound needs both low bits of port 61h: 31h sets only the timer gate, 33h also connects the
  // speaker.
  dosports::outp(0x61, 0x33);
  g_now = 1300;
  dosports::outp(0x61, 0x30);
  EXPECT_EQ(dosports::inp(0x61), 0x30);
  ASSERT_EQ(dosports::ToneLog().size(), 1u);
  const dosports::Tone& t = dosports::ToneLog()[0];
  EXPECT_EQ(t.divisor, 994u);
  EXPECT_NEAR(t.hz, 1200.38, 0.01);  // 1193180 / 994
  EXPECT_EQ(t.start_ms, 1000u);
  EXPECT_EQ(t.end_ms, 1300u);
  EXPECT_FALSE(t.sounding);
}

TEST_F(Ports, ReprogrammingWhileSoundingStartsANewToneAndUnprogrammedIsSilent) {
  dosports::outp(0x61, 0x03);  // nothing programmed yet
  dosports::outp(0x61, 0x00);
  EXPECT_TRUE(dosports::ToneLog().empty());
  Program(0x00, 0x00);  // 0 counts 65536
  dosports::outp(0x61, 0x03);
  g_now = 1010;
  // The new divisor closes the first tone and opens the second at the same millisecond. The log
  // holds two tones, so the low byte alone does not start one.
  Program(0x4B, 0x2E);  // 11851
  g_now = 1030;
  dosports::outp(0x61, 0x00);
  ASSERT_EQ(dosports::ToneLog().size(), 2u);
  EXPECT_EQ(dosports::ToneLog()[0].divisor, 65536u);
  EXPECT_EQ(dosports::ToneLog()[0].end_ms, 1010u);
  EXPECT_EQ(dosports::ToneLog()[1].divisor, 11851u);
  EXPECT_EQ(dosports::ToneLog()[1].start_ms, 1010u);
  EXPECT_EQ(dosports::ToneLog()[1].end_ms, 1030u);
}

}  // namespace
