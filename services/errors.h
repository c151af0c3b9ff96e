// Status codes with their class and action texts, the fatal-error screen and "SYSTEM.LOG"
// (in the data directory's DAT directory; each entry opens and closes it).
#pragma once

#include <cstdint>

// Status codes.
constexpr int ST_OK = 0;                 // success
constexpr int ST_DISK_IO = 1;            // configuration or log file read/write failure
constexpr int ST_GLOBAL_CONFIG = 2;      // configuration not found; short write-back
constexpr int ST_PROCESSOR_CONFIG = 3;   // close failure of the write-back
constexpr int ST_PROJECT_CONFIG = 4;     // seek failure of the write-back
constexpr int ST_VERSION_TOO_OLD = 5;    // configuration marked locked
constexpr int ST_VERSION_MISMATCH = 6;   // version check; unlock failure of the write-back
constexpr int ST_EXE_PARAMS = 7;
constexpr int ST_LIB_INIT = 8;
constexpr int ST_LIB_BYE = 9;
constexpr int ST_NO_MEMORY = 10;
constexpr int ST_EXEC_LOAD = 11;
constexpr int ST_INTERNAL = 12;          // record not locked by this user; a path too long
constexpr int ST_EXE_MESSAGE = 13;
constexpr int ST_CALCULATION = 14;
constexpr int ST_ACCESS_DENIED = 15;     // record already locked, wrong password
constexpr int ST_RESERVED_16 = 16;
constexpr int ST_NETWORK_LOCK = 17;      // configuration locked or its lock failed
constexpr int ST_USER_ABORT = 18;        // user's record held by another name
constexpr int ST_EXPANDED_MEMORY = 19;
constexpr int ST_TEXT_FILE = 20;
constexpr int ST_NOT_FOUND = 21;         // end of a record set, unknown user
constexpr int ST_FILE_NOT_FOUND = 22;
constexpr int ST_DUPLICATE = 23;         // also every code above 23 on the fatal-error screen

constexpr int kStatusCodes = 24;

// Class and action texts of a code; a code above 23 reads as 23.
const char* err_class_text(unsigned code);
const char* err_action_text(unsigned code);

// Plays the error tune, shows the message in the "Fatal error" box and writes the error block
// to the log. The program goes on.
void err_fatal(std::uint16_t code, const char* message);

// One log line "dd/mm/yy hh:mm:ss - message". 0 written, 1 failed (after a fatal-error screen).
int err_log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// err_fatal(1, " text (BTUTIL error <code>)"); returns 1.
int err_btutil(int code, const char* text);
// err_fatal(1, " text (BTTREE error <code>)"); returns 1.
int err_bttree(int code, const char* text);
