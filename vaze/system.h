// Timing and sound of the DOS library, the clock test and the DOS shell. The speaker tones,
// tunes and tm_delay/tm_sleep are the shared routines of services/sound.h; in the DOS library
// tm_delay waits on the wall clock and returns early as soon as a key is waiting (the key is
// not read), so a waiting key ends every later tone of a tune at once.
#pragma once

#include "services/datetime.h"
#include "services/sound.h"

// 1 when no real-time clock answers int 1Ah function 02h, else 0.
int tm_rtc_silent();
int tm_has_rtc();
// Lets the user work in COMMAND.COM and sets the screen up again; 0.
int scr_shell();
