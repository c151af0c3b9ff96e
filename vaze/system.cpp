// The DOS delay, the clock test and the DOS shell.
#include "vaze/system.h"

#include <cstdio>

#include "platform/dos/machine.h"
#include "vaze/internal/core.h"
#include "vaze/internal/machine_link.h"
#include "vaze/message.h"
#include "vaze/screen.h"

namespace {

// Wall-clock time: the 16-bit code read the processor clock, which on a host counts CPU time.
void DosDelay(void*, std::uint32_t milliseconds) {
  const std::uint64_t start = dosm::clock_ms();
  while (dosm::clock_ms() - start < milliseconds)
    if (dosm::dos_kbhit() != 0) return;
}

void DosClock(void*, DateParts* date, TimeParts* time) {
  const dosm::DateTime t = dosm::local_time();
  date->day = static_cast<std::uint8_t>(t.day);
  date->month = static_cast<std::uint8_t>(t.month);
  date->year = static_cast<std::int16_t>(t.year);
  time->hours = static_cast<std::uint8_t>(t.hour);
  time->minutes = static_cast<std::uint8_t>(t.minute);
  time->seconds = static_cast<std::uint8_t>(t.second);
}

const TmDelayDriver kDosDelay = {DosDelay, nullptr};
const DtClock kDosClock = {DosClock, nullptr};

// A DOS program's tm_delay is the waiting one from the start.
const bool kBound = (vaze::BindMachine(), true);

}  // namespace

namespace vaze {

void BindMachine() {
  (void)kBound;
  tm_set_delay(&kDosDelay);
  dt_set_clock(&kDosClock);
}

}  // namespace vaze

int tm_rtc_silent() {
  // Hours FFh in BCD: no clock reading gives it back.
  dosm::Regs r;
  r.ax = 0x0200;
  r.cx = 0xFFFF;
  dosm::int86(0x1A, &r);
  return r.cx == 0xFFFF ? 1 : 0;
}

int tm_has_rtc() { return tm_rtc_silent() != 0 ? 0 : 1; }

int scr_shell() {
  scr_setattr(7);
  scr_clr_row(vaze::core::StatusRow());
  scr_cls();
  scr_puts("Type EXIT to return.\n\n");
  scrbye();
  std::fflush(nullptr);
  dosm::dos_heap_release();
  const int rc = dosm::dos_system("COMMAND.COM");
  scrinit();
  if (rc == -1) scr_wait_msg("Can't load COMMAND.COM");
  return 0;
}
