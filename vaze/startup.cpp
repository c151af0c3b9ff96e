// Start-up and shut-down of the text screen, the line modes and the colour table.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/dos/dosfs.h"
#include "platform/dos/machine.h"
#include "services/sound.h"
#include "vaze/internal/core.h"
#include "vaze/internal/machine_link.h"
#include "vaze/message.h"
#include "vaze/mouse.h"
#include "vaze/screen.h"

// The built-in colour tables.
const ColourDefault kColourDefaults[kColourSlots] = {
    // mono  colour
    {0x07, 0x71},  //  0 normal text, status-line clearing, help text and frame
    {0x70, 0x17},  //  1 help exit message after a normal end
    {0xF0, 0xCF},  //  2 wait and error messages, error window
    {0x8F, 0xCF},  //  3
    {0x0F, 0x7B},  //  4
    {0x70, 0x7D},  //  5
    {0x70, 0xFD},  //  6 status-line messages, shift-state indicator
    {0x70, 0xDF},  //  7 yes/no question window
    {0x70, 0xF9},  //  8 hint row, menu item descriptions, help title and key labels
    {0x07, 0x9F},  //  9
    {0x70, 0x1F},  // 10
    {0x07, 0x97},  // 11
    {0x0F, 0x9F},  // 12 pick-list window and items, edited text after editing, help links
    {0x0F, 0x9F},  // 13 blank rest of the edited field after editing
    {0x70, 0xF0},  // 14 current pick-list item, text while editing, selected help link
    {0x70, 0xF0},  // 15 blank rest of the field while editing
    {0x07, 0x71},  // 16 full-screen frame
    {0x70, 0x1B},  // 17
    {0x70, 0x0F},  // 18
    {0x07, 0x7B},  // 19
    {0x09, 0x3E},  // 20 hot letters of menu entries
    {0x07, 0x30},  // 21 menu bar and pull-down frames
    {0x70, 0x0F},  // 22 selected menu entry
    {0x07, 0x3F},  // 23 normal menu entry
    {0x0F, 0x3E},  // 24
    {0x0F, 0x30},  // 25
    {0x70, 0x0F},  // 26
    {0x07, 0x30},  // 27 menu clock
    {0x07, 0x1B},  // 28
    {0x07, 0x1F},  // 29
    {0x07, 0x1F},  // 30
    {0x07, 0x0F},  // 31
    {0x07, 0x0B},  // 32
    {0x07, 0xF5},  // 33
    {0x07, 0xF6},  // 34
    {0x07, 0xF8},  // 35
    {0x07, 0x87},  // 36
    {0x00, 0x01},  // 37 colour flag of the colour file
};

namespace {

using vaze::core::LastCol;
using vaze::core::LastRow;
using vaze::core::StatusRow;

constexpr char kColourFile[] = "VAZE_COL.DEF";

bool IsFile(const char* dos_path) {
  std::string host;
  if (dosfs::HostPath(dos_path, &host) != dosfs::DOS_OK) return false;
  struct stat sb;
  return ::stat(host.c_str(), &sb) == 0 && S_ISREG(sb.st_mode);
}

// Searches the colour file in the current directory, then along PATH; the path found is left
// in the print buffer.
bool FindColourFile() {
  char* path = vaze::core::S().print_buffer;
  const std::size_t room = sizeof vaze::core::S().print_buffer;
  std::snprintf(path, room, "%s", kColourFile);
  if (IsFile(path)) return true;
  const char* env = dosm::dos_getenv("PATH");
  if (env == nullptr) return false;
  for (const char* p = env; *p != '\0';) {
    const std::size_t len = std::strcspn(p, ";");
    if (len > 0) {
      const char last = p[len - 1];
      const char* sep = (last == '\\' || last == '/' || last == ':') ? "" : "\\";
      const int n = std::snprintf(path, room, "%.*s%s%s", static_cast<int>(len), p, sep, kColourFile);
      if (n > 0 && static_cast<std::size_t>(n) < room && IsFile(path)) return true;
    }
    p += len;
    if (*p == ';') ++p;
  }
  return false;
}

bool LoadColourFile(std::uint8_t* slots) {
  if (!FindColourFile()) return false;
  std::string host;
  if (dosfs::HostPath(vaze::core::S().print_buffer, &host) != dosfs::DOS_OK) return false;
  std::FILE* f = std::fopen(host.c_str(), "rb");
  if (f == nullptr) return false;
  const std::size_t got = std::fread(slots, 1, kColourSlots, f);
  std::fclose(f);
  return got == static_cast<std::size_t>(kColourSlots);
}

// Standard output of a DOS program: text mode, so a line feed goes out as CR LF.
void StdoutPuts(const char* text) {
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p == '\n') dosm::dos_putch('\r');
    dosm::dos_putch(static_cast<unsigned char>(*p));
  }
}

[[noreturn]] void UnsupportedMode() {
  StdoutPuts("\nVAZE ERROR --->>> video mode not supported !\n");
  snd_error();
  StdoutPuts("Hit any key to continue ...\n");
  if (dosm::dos_getch() == 0) dosm::dos_getch();
  dosm::dos_exit(25);
}

// The geometry of the line mode now in force, the cursor kept off the status line, the status
// line blanked and the mouse reset.
void SetUpLines() {
  vaze::core::State& s = vaze::core::S();
  vid_no_blink();
  vid_query();
  s.row_bytes = s.cols * 2;
  s.work_bytes = (s.rows - 1) * s.row_bytes;
  scr_state.last_col = static_cast<std::int16_t>(LastCol());
  scr_state.last_row = static_cast<std::int16_t>(LastRow());
  int row = 0, col = 0;
  vid_get_cursor(&row, &col);
  if (col != 0 || row > LastRow()) {
    dosm::dos_putch('\n');  // through the console, which scrolls at the bottom
    vid_get_cursor(&row, &col);
    if (row > LastRow()) {
      dosm::dos_putch('\n');
      row = LastRow();
      col = 0;
      vid_set_cursor(row, col);
      scr_clr_row(row);
    }
  }
  scr_clr_row(StatusRow());
  vaze::core::SetCursor(row, col);
  if (s.mouse_on) ms_off();
  ms_init(LastRow() + 1, LastCol());
}

}  // namespace

void scr_lines_on() {
  if (!vid_is_ega()) return;
  dosm::Regs r;
  r.ax = 0x1112;
  r.bx = 0;
  dosm::int86(0x10, &r);
  dosm::real_writeb(dosm::kBiosDataSeg, dosm::kBdaEgaMisc,
                    dosm::real_readb(dosm::kBiosDataSeg, dosm::kBdaEgaMisc) | 0x01);
}

void scr_lines_off() {
  if (!vid_is_ega()) return;
  dosm::Regs r;
  r.ax = vid_is_vga() ? 0x1114 : 0x1111;
  r.bx = 0;
  dosm::int86(0x10, &r);
  dosm::real_writeb(dosm::kBiosDataSeg, dosm::kBdaEgaMisc,
                    dosm::real_readb(dosm::kBiosDataSeg, dosm::kBdaEgaMisc) & ~0x01);
}

int scr_lines(int flag) {
  vaze::core::State& s = vaze::core::S();
  int result = 1;
  if (!vid_is_ega()) {
    if (flag != 0) return 2;
  } else {
    vid_query();
    const bool already = flag != 0 ? s.rows > 25 : s.rows == 25;
    if (!already) {
      if (flag != 0) {
        scr_lines_on();
      } else {
        scr_lines_off();
      }
      vid_query();
      if (flag != 0 ? s.rows <= 25 : s.rows != 25) return 2;
      result = 0;
    }
  }
  SetUpLines();
  return result;
}

int scr_keep_lines(int flag) {
  const int old = scr_state.keep_lines;
  scr_state.keep_lines = static_cast<std::int16_t>(flag);
  return old;
}

void scrinit() {
  vaze::BindMachine();
  vaze::core::State& s = vaze::core::S();
  if (s.initialised) scr_wait_msg("VAZE,scrinit-already init");
  scr_state.keep_lines = 1;
  vid_query();
  s.start_rows = s.rows;
  int colour = 0;
  if (s.mode == 2 || s.mode == 3) {
    s.vseg = dosm::kColourTextSeg;
    colour = 1;
    vid_no_blink();
  } else if (s.mode == 7) {
    s.vseg = dosm::kMonoTextSeg;
  } else {
    UnsupportedMode();
  }
  s.voff = 0;
  s.tab = 8;
  std::uint8_t file[kColourSlots];
  if (LoadColourFile(file)) {
    std::memcpy(scr_state.colour, file, sizeof file);
    if (file[COL_FLAG] == 1) colour = 1;
    if (file[COL_FLAG] == 0) colour = 0;
  } else {
    for (int i = 0; i < kColourSlots; ++i)
      scr_state.colour[i] = colour != 0 ? kColourDefaults[i].colour : kColourDefaults[i].mono;
  }
  scr_state.colour_mode = static_cast<std::int16_t>(colour);
  s.attr = 7;
  (void)scr_lines(s.rows > 25 ? 1 : 0);
  s.attr = scr_state.colour[COL_NORMAL];
  scr_cur_on();
  s.initialised = true;
}

void scrbye() {
  vaze::core::State& s = vaze::core::S();
  if (!s.initialised) {
    scrinit();
    scr_wait_msg("VAZE,scrbye-not init");
  }
  if (s.col != 0) {
    scr_clr_eol();
    const int row = s.row + 1 > StatusRow() ? StatusRow() : s.row + 1;
    scr_gotoxy(row, 0);
    scr_clr_row(row);
  }
  s.attr = 7;
  scr_clr_row(StatusRow());
  if (s.mouse_on) ms_off();
  if (scr_state.keep_lines != 0) (void)scr_lines(s.start_rows > 25 ? 1 : 0);
  s.initialised = false;
}
