// Speaker tones and tunes through PIT channel 2 and the gate of port 61h, and the delays.
// The same routines serve the Windows services and the DOS library; only the delay differs,
// so it goes through a seam: here it returns at once, the DOS library installs its own
// (wait on the clock, stop early when a key is waiting) with tm_set_delay.
#pragma once

#include <cstdint>

struct TmDelayDriver {
  void (*delay)(void* ctx, std::uint32_t milliseconds);
  void* ctx;
};

// Installs the delay behind tm_delay; nullptr restores the immediate return.
void tm_set_delay(const TmDelayDriver* driver);

void tm_delay(std::uint32_t milliseconds);
void tm_sleep(std::uint16_t seconds);

void snd_on();
void snd_off();
void snd_tone_start(std::uint16_t frequency);
void snd_tone(std::uint16_t frequency, std::uint32_t milliseconds);

void snd_beep();
void snd_short_beep();
void snd_long_beep();
void snd_low_beep();
void snd_error();
void snd_sweep_fast();
void snd_sweep_up();
void snd_sweep_down();
void snd_siren();
