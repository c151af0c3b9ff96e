// Status texts, the fatal-error screen and the system log.
#include "services/errors.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/dos/dosfs.h"
#include "services/config.h"
#include "services/datetime.h"
#include "services/msgbox.h"
#include "services/sound.h"

namespace {

// Class text by status code.
constexpr std::array<const char*, kStatusCodes> ErrorClassTable = {
    "Status code O.K.",                // 0
    "Disk I/O error",                  // 1
    "Global config file err",          // 2
    "Processor config file err",       // 3
    "Project config file err",         // 4
    "Too old version to handle",       // 5
    "Version match error (too new)",   // 6
    "Wrong exe file parameters",       // 7
    "Library initialization error",    // 8
    "Library bye error",               // 9
    "Memory allocation error",         // 10
    "Exec file load error",            // 11
    "Internal error",                  // 12
    "Exe file message error",          // 13
    "Calculation error",               // 14
    "Access denied",                   // 15
    "Reserved status code",            // 16
    "Network locking error",           // 17
    "User abort error",                // 18
    "Expaneded memory problem",        // 19
    "Text file contents error",        // 20
    "Not found - Internal error",      // 21
    "File Not found",                  // 22
    "Duplicate key / name",            // 23
};

// Action row by status code.
constexpr std::array<std::uint8_t, kStatusCodes> ErrorActionIndex = {
    0, 1, 2, 3, 4, 5, 0, 0, 0, 0, 6, 0,  // 0..11
    0, 0, 0, 7, 8, 0, 0, 9, 1, 0, 0, 0,  // 12..23
};

// Rows are picked through ErrorActionIndex, so several codes can share one: code 10 gives row 6,
// the memory advice, while codes 1 and 20 both give row 1. Inserting a row in the middle shifts
// the meaning of the index entries behind it.
constexpr std::array<const char*, 10> ErrorActionTable = {
    "Call Corvessa technical support (Tel. 555-0-1203894)",          // 0
    "Check Disk(ete) / data",                                        // 1
    "Check PATH to include TVEX",                                    // 2
    "Use processor setup",                                           // 3
    "Use maintanance to fix your project file ",                     // 4
    "Use version translation utility supplied",                      // 5
    "Expand your computer memory/Remove residents (640K required)",  // 6
    "Wait until the record is free, or check your password",         // 7
    "Call Corvessa technical support (Tel. 555-0-1203894)",          // 8
    "Enlarge Swap file on your windows control panel",               // 9
};

// One clamped code indexes both tables, so they must cover the same codes.
static_assert(ErrorClassTable.size() == ErrorActionIndex.size());

// The unsigned parameter makes a negative code a very large one, so it also ends at 23. Code 30
// reads as 23, "Duplicate key / name", with action row 0.
unsigned Clamp(unsigned code) { return code < kStatusCodes ? code : kStatusCodes - 1; }

// data_dir\DAT\SYSTEM.LOG, opened for appending; nullptr when it cannot be.
std::FILE* OpenLog() {
  const std::string dos_path = std::string(cfg_data_dir()) + "\\DAT\\SYSTEM.LOG";
  std::string host_path;
  if (dosfs::HostPath(dos_path.c_str(), &host_path) != dosfs::DOS_OK) return nullptr;
  // Binary mode leaves the line ends to Put, which writes the carriage returns itself.
  return std::fopen(host_path.c_str(), "ab");
}

// Writes as the text mode of the 16-bit runtime did: each "\n" as carriage return, line feed.
void Put(std::FILE* log, const std::string& text) {
  for (const char c : text) {
    if (c == '\n') std::fputc('\r', log);
    std::fputc(c, log);
  }
}

// Formats in two passes: the first only measures, the second writes into a string of that size, so
// the length of a log line has no fixed limit. An empty result or a formatting error gives an
// empty string.
std::string Format(const char* format, std::va_list args) {
  std::va_list again;
  // The first vsnprintf uses up args, so the second pass needs its own copy.
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format, args);
  std::string out;
  if (n > 0) {
    // The extra byte takes the NUL that vsnprintf writes; the second resize drops it again.
    out.resize(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(out.data(), out.size(), format, again);
    out.resize(static_cast<std::size_t>(n));
  }
  va_end(again);
  return out;
}

// "dd/mm/yy hh:mm:ss" of the clock.
std::string Stamp() {
  // The buffer sizes come from datetime.h and have room for the dashed texts of an invalid date or
  // time as well.
  char date[kDtDateTextSize];
  char time[kDtTimeTextSize];
  (void)dt_date_text(dt_now_date(), date);
  (void)dt_time_text(dt_now_time(), time);
  return std::string(date) + " " + time;
}

int FatalTagged(const char* tag, int code, const char* text) {
  char message[200];
  // Code 5 with text "x" gives " x (BTUTIL error <5>)". Anything beyond 199 characters is cut off,
  // the tag and code first, as they stand at the end.
  std::snprintf(message, sizeof message, " %s (%s error <%d>)", text != nullptr ? text : "", tag, code);
  err_fatal(ST_DISK_IO, message);
  return 1;
}

}  // namespace

const char* err_class_text(unsigned code) { return ErrorClassTable[Clamp(code)]; }

const char* err_action_text(unsigned code) { return ErrorActionTable[ErrorActionIndex[Clamp(code)]]; }

// Needs no working log: when it cannot be opened, the tune and the box still come and only the
// block is left out. It does not call err_log, which itself calls this function on failure, so the
// two cannot recurse.
void err_fatal(std::uint16_t code, const char* message) {
  const std::string text = message != nullptr ? message : "";
  std::FILE* log = OpenLog();
  // The block's head with its time stamp is handed to the log before the box is shown, the rest
  // only after msg_error returns.
  if (log != nullptr) Put(log, "\n\f->>-----Valtrix error. " + Stamp() + "\n");
  snd_error();
  msg_error("Fatal error", text.c_str(), 0);
  if (log == nullptr) return;
  Put(log, "Error message :" + text + ".\n");
  // The class and action lines come from the code alone, so the message should carry the details.
  // Both functions clamp the code themselves.
  Put(log, std::string("Error class   :") + err_class_text(code) + ".\n");
  Put(log, std::string("Action to take:") + err_action_text(code) + ".");
  Put(log, "\n->>-----Secondary error screen\n");
  Put(log, "\n->>-----Valtrix error end\n---------\n");
  std::fclose(log);
}

int err_log(const char* format, ...) {
  std::FILE* log = OpenLog();
  if (log == nullptr) {
    err_fatal(ST_DISK_IO, "Can't open error log file");
    return 1;
  }
  Put(log, Stamp() + " - ");
  std::va_list args;
  va_start(args, format);
  // The finished text goes to Put as plain characters, so a percent sign that came in through an
  // argument is not interpreted again.
  Put(log, Format(format, args) + "\n");
  va_end(args);
  // Output is buffered, so a full disk may show only when closing flushes it; that is why this
  // result decides whether the line counts as written. The stream is gone even when fclose fails,
  // and err_fatal opens the log anew.
  if (std::fclose(log) != 0) {
    err_fatal(ST_DISK_IO, "can't close error log file");
    return 1;
  }
  return 0;
}

int err_btutil(int code, const char* text) { return FatalTagged("BTUTIL", code, text); }

int err_bttree(int code, const char* text) { return FatalTagged("BTTREE", code, text); }
