// Status-line messages, prompts and the error window.
#include "vaze/message.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/bytes.h"
#include "platform/dos/machine.h"
#include "services/sound.h"
#include "vaze/internal/core.h"
#include "vaze/mouse.h"
#include "vaze/screen.h"
#include "vaze/text.h"

namespace {

using vaze::core::StatusRow;

constexpr char kPromptTail[] = ". Press any key to continue ...";
constexpr char kNoMemory[] = "Memory allocation error. Hit any key to continue ...";

std::uint8_t Slot(int slot) { return scr_state.colour[slot]; }

// The comparison is made in size_t, before narrowing, so a huge length cannot turn negative; the
// result is a cursor column from 0 to 79.
int Min79(std::size_t n) { return n > static_cast<std::size_t>(kStatusWidth) ? kStatusWidth : static_cast<int>(n); }

// An extended key arrives as 0 followed by a second code. Both are taken, or the second would be
// read later as a key of its own.
void ReadKey() {
  if (dosm::dos_getch() == 0) dosm::dos_getch();
}

// The length returned is that of the text cut to kMsgfSize, so it can exceed the 79 characters the
// line shows. It is 0 when the buffer cannot be had, after a message, a beep and a key.
int MsgfAttr(int attr, const char* format, va_list args) {
  auto* buf = static_cast<char*>(dosm::dos_farmalloc(kMsgfSize + 1));
  if (buf == nullptr) {
    // scr_msg_attr puts the cursor back by itself; it is saved here because it then waits behind
    // the message, in column 52.
    int row = 0, col = 0;
    scr_getxy(&row, &col);
    scr_msg_attr(kNoMemory, Slot(COL_ERROR));
    scr_gotoxy(StatusRow(), Min79(sizeof kNoMemory - 1));
    snd_error();
    ReadKey();
    scr_gotoxy(row, col);
    return 0;
  }
  std::vsnprintf(buf, kMsgfSize + 1, format, args);
  scr_msg_attr(buf, attr);
  const auto len = static_cast<int>(std::strlen(buf));
  dosm::dos_farfree(buf);
  return len;
}

// " text. Press any key to continue ..." on the status line, the cursor `extra` columns past
// the text's length while a key is awaited.
void Prompt(const char* text, std::uint8_t attr, int extra, bool beep) {
  // The leading blank and the tail add 32 characters, so a text of more than 47 loses the end of
  // the prompt on the 79-character line. "Done" fills columns 0 to 35, and with extra 33 the
  // cursor waits in column 37.
  char line[kMsgfSize + 1];
  std::snprintf(line, sizeof line, " %s%s", text, kPromptTail);
  int row = 0, col = 0;
  scr_getxy(&row, &col);
  scr_msg_attr(line, attr);
  if (beep) snd_low_beep();
  scr_gotoxy(StatusRow(), Min79(std::strlen(text) + static_cast<std::size_t>(extra)));
  scr_wait_key(1);
  scr_gotoxy(row, col);
}

void PromptfV(std::uint8_t attr, bool beep, const char* format, va_list args) {
  char buf[kPromptfSize + 1];
  std::vsnprintf(buf, sizeof buf, format, args);
  Prompt(buf, attr, 35, beep);
}

}  // namespace

int scr_msg_attr(const char* text, int attr) {
  // The text is drawn through the shared cursor and attribute, which are borrowed here; all three
  // saved values must be put back before returning.
  vaze::core::State& s = vaze::core::S();
  const int row = s.row, col = s.col;
  const std::uint8_t old = s.attr;
  char cut[kStatusWidth + 1];
  bytes::put_text(cut, kStatusWidth, text);
  s.attr = static_cast<std::uint8_t>(attr);
  scr_clr_row(StatusRow());
  s.row = StatusRow();
  s.col = 0;
  scr_puts(cut);
  s.attr = old;
  scr_gotoxy(row, col);
  return old;
}

int scr_msgf_attr(int attr, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = MsgfAttr(attr, format, args);
  va_end(args);
  return n;
}

int scr_msg(const char* text) { return scr_msg_attr(text, Slot(COL_MESSAGE)); }

int scr_msgf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = MsgfAttr(Slot(COL_MESSAGE), format, args);
  va_end(args);
  return n;
}

void scr_msg_clr() { vaze::core::FillRow(StatusRow(), 0, vaze::core::LastCol(), vaze::core::Blank(Slot(COL_NORMAL))); }

void scr_prompt(const char* text) { Prompt(text, Slot(COL_MESSAGE), 33, false); }

void scr_promptf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  PromptfV(Slot(COL_MESSAGE), false, format, args);
  va_end(args);
}

void scr_wait_msg(const char* text) { Prompt(text, Slot(COL_ERROR), 35, true); }

void scr_wait_msgf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  PromptfV(Slot(COL_ERROR), true, format, args);
  va_end(args);
}

// Polls in a tight loop, looking at the keyboard before the mouse. The pointer is shown during the
// wait and its request is left at 0 afterwards, whatever it was before.
int scr_wait_key(int flag) {
  ms_show(1);
  bool key = false;
  for (;;) {
    if (dosm::dos_kbhit() != 0) {
      key = true;
      break;
    }
    if (ms_buttons() != 0) break;
  }
  ms_show(0);
  if (flag == 0) return key ? 1 : 0;
  if (key) {
    // F1 comes as 0 and then 59, and 59 is returned, which the caller cannot tell from a
    // semicolon.
    const int c = dosm::dos_getch();
    return c == 0 ? dosm::dos_getch() : c;
  }
  // Waiting for the release keeps one click from being counted again by the next wait.
  while (ms_buttons() != 0) {
  }
  return 0;
}

// The screen must be saved before the window covers it. A null result means that the window is
// open but scr_errw_cls cannot remove it.
ScrSaveBlock* scr_errw_opn() {
  ScrSaveBlock* block = scr_save_scr();
  scr_wopen_ex(8, 10, 14, 60, 2, ' ', ' ', Slot(COL_ERROR), 0);
  scr_gotoxy(9, 11);
  if (block == nullptr) scr_wait_msg("scr_errw_opn-Memory allocation error");
  return block;
}

// Cuts the text every 48 characters without regard to words and centres each piece. 100 characters
// give rows of 48, 48 and 4; beyond four rows (192 characters) the rest is dropped. The error
// attribute stays set afterwards.
void scr_errw_text(const char* text, int wait) {
  constexpr int kWidth = 48, kFirstRow = 10, kLastRow = 13, kCol = 11;
  scr_setattr(Slot(COL_ERROR));
  const std::size_t len = std::strlen(text);
  std::size_t off = 0;
  // The window's last inner row ends the text.
  for (int row = kFirstRow; off < len && row <= kLastRow; ++row, off += kWidth) {
    char piece[kWidth + 1], line[kWidth + 1];
    bytes::put_text(piece, kWidth, text + off);
    txt_center(line, piece, kWidth);
    for (int i = 0; i < kWidth; ++i)
      vaze::core::PutCell(row, kCol + i, static_cast<std::uint8_t>(line[i]), vaze::core::S().attr);
  }
  scr_gotoxy(10, 59);
  if (wait != 0) scr_wait_msg("");
}

void scr_errw_cls(ScrSaveBlock* block) {
  if (block != nullptr) scr_rest_area(block);
}

void scr_errw(const char* text, std::int32_t milliseconds) {
  ScrSaveBlock* block = scr_errw_opn();
  if (milliseconds <= 0) {
    scr_errw_text(text, 1);
  } else {
    scr_errw_text(text, 0);
    tm_delay(static_cast<std::uint32_t>(milliseconds));
  }
  // Without a saved block nothing can be put back, so the window stays and a key is asked for
  // instead.
  if (block != nullptr) {
    scr_errw_cls(block);
  } else {
    scr_wait_msg("");
  }
}
