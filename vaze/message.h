// The status line: one-line messages, key prompts and error reports with a beep; and the error
// window for longer messages. Every error of the library itself is reported by scr_wait_msg.
#pragma once

#include <cstdint>

#include "vaze/window.h"

// Formatting limits of the printf-style routines (characters).
constexpr int kMsgfSize = 250;     // scr_msgf_attr, scr_msgf
constexpr int kPromptfSize = 150;  // scr_promptf, scr_wait_msgf
constexpr int kStatusWidth = 79;   // a status-line message shows at most this much

// The text on the blanked status line in `attr`; cursor and attribute kept. The attribute.
int scr_msg_attr(const char* text, int attr);
// Formats (at most kMsgfSize characters, in a far heap block) and shows; the length.
int scr_msgf_attr(int attr, const char* format, ...) __attribute__((format(printf, 2, 3)));
int scr_msg(const char* text);
int scr_msgf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void scr_msg_clr();
void scr_prompt(const char* text);
void scr_promptf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void scr_wait_msg(const char* text);
void scr_wait_msgf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Waits for a key or a mouse button. Flag 1: the key read (an extended key's second code), 0
// after a click once the buttons are up. Flag 0: nothing read, nonzero for a key, 0 for a click.
int scr_wait_key(int flag);

// The error window: rows 8 to 14, columns 10 to 60, lines of 48 characters from row 10.
ScrSaveBlock* scr_errw_opn();
void scr_errw_text(const char* text, int wait);
void scr_errw_cls(ScrSaveBlock* block);
// Milliseconds 0 or less: wait for a key; else show that long (a key ends it, and stays).
void scr_errw(const char* text, std::int32_t milliseconds);
