// Speaker tones and tunes, and the delay seam.
#include "services/sound.h"

#include "platform/dos/ports.h"

namespace {

void NoDelay(void*, std::uint32_t) {}

const TmDelayDriver kNoDelay = {NoDelay, nullptr};
// Never null, so tm_delay needs no check; tm_set_delay keeps the pointer, and the driver must
// outlive its use.
const TmDelayDriver* g_delay = &kNoDelay;

constexpr int kControlChannel2 = 0xB6;  // channel 2, low then high byte, square wave, binary
constexpr int kGateBits = 0x03;         // timer 2 gate and speaker data

}  // namespace

void tm_set_delay(const TmDelayDriver* driver) { g_delay = driver != nullptr ? driver : &kNoDelay; }

void tm_delay(std::uint32_t milliseconds) { g_delay->delay(g_delay->ctx, milliseconds); }

// Widened before multiplying: 65535 seconds are 65535000 ms, far beyond 16 bits.
void tm_sleep(std::uint16_t seconds) { tm_delay(static_cast<std::uint32_t>(seconds) * 1000u); }

// Reads the port first so that its other bits keep their values; snd_off does the same.
void snd_on() { dosports::outp(dosports::kPortSpeaker, dosports::inp(dosports::kPortSpeaker) | kGateBits); }

void snd_off() { dosports::outp(dosports::kPortSpeaker, dosports::inp(dosports::kPortSpeaker) & ~kGateBits); }

void snd_tone_start(std::uint16_t frequency) {
  // Keeps the division below from dividing by zero.
  if (frequency == 0) frequency = 100;
  const std::uint32_t divisor = dosports::kTimerClockHz / frequency;
  // The control word announces low byte, then high byte, so the next two writes must keep that
  // order.
  dosports::outp(dosports::kPortTimerControl, kControlChannel2);
  dosports::outp(dosports::kPortTimer2, static_cast<int>(divisor & 0xFF));
  dosports::outp(dosports::kPortTimer2, static_cast<int>((divisor >> 8) & 0xFF));
  snd_on();
}

void snd_tone(std::uint16_t frequency, std::uint32_t milliseconds) {
  // The tone sounds until snd_off, so its length is whatever the installed delay takes; with
  // NoDelay it ends at once.
  snd_tone_start(frequency);
  tm_delay(milliseconds);
  snd_off();
}

void snd_beep() { snd_tone(1200, 300); }
void snd_short_beep() { snd_tone(1200, 100); }
void snd_long_beep() { snd_tone(1200, 600); }
void snd_low_beep() { snd_tone(100, 100); }

void snd_error() {
  for (std::uint16_t f : {440, 110, 330, 220}) snd_tone(f, 100);
}

void snd_sweep_fast() {
  // Five tones: 100, 500, 900, 1300 and 1700.
  for (std::uint16_t f = 100; f <= 1700; f += 400) snd_tone(f, 1);
}

void snd_sweep_up() {
  for (std::uint16_t f = 100; f <= 1200; f += 100) snd_tone(f, 3);
}

void snd_sweep_down() {
  // After 100 comes 0, which ends the loop. A lower bound of 0 would never end it, since the
  // unsigned value wraps.
  for (std::uint16_t f = 1200; f >= 100; f -= 100) snd_tone(f, 3);
}

void snd_siren() {
  // Five rounds of seven 1 ms tones, 35 ms of delay in all.
  for (int round = 0; round < 5; ++round)
    for (std::uint16_t f : {1000, 700, 400, 100, 150, 450, 750}) snd_tone(f, 1);
}
