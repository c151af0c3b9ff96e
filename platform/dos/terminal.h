// The pieces of the terminal backend that need no terminal: code page 437 and 862 bytes to
// Unicode and back, the decoder of a terminal's input into BIOS key codes and mouse states,
// and the renderer that turns the text screen's character-and-attribute words into ANSI
// output, sending only the cells that changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace dosm::term {

// Code pages: 437 (the PC's), 862 (437 with the Hebrew letters at 80h..9Ah) and 1252.
constexpr int kCodePage437 = 437;
constexpr int kCodePage862 = 862;
// Code page 1252, the Windows character set of the dialogs (no glyphs for the control bytes).
constexpr int kCodePage1252 = 1252;

// The character a screen byte shows (NUL shows as a blank).
char32_t CodePoint(std::uint8_t byte, int codepage);
// The UTF-8 bytes of a screen byte.
std::string Utf8(std::uint8_t byte, int codepage);
// The byte 80h..FFh that shows this character, -1 when the code page has none.
int ByteOf(char32_t cp, int codepage);

// One input from the terminal.
struct InputEvent {
  enum class Kind { Key, Mouse };
  Kind kind;
  std::uint16_t code;  // a key: scan code * 256 + character
  int row, col;        // the mouse: the cell, from 0
  int buttons;         // the mouse: buttons held after the event (bit 0 left, 1 right, 2 middle)
};

// xterm-style input: printable text (UTF-8), control characters, CSI and SS3 sequences with
// their modifiers, Alt as an Esc prefix, and SGR mouse reports. A lone Esc is told from the
// start of a sequence by time: the caller calls Expire when no more bytes came.
class KeyDecoder {
 public:
  explicit KeyDecoder(int codepage = kCodePage862) : codepage_(codepage) {}
  void Feed(const char* bytes, std::size_t n);
  bool Next(InputEvent* out);
  // An incomplete sequence waits for more bytes.
  bool Pending() const { return !buffer_.empty(); }
  // No more bytes came in time: an Esc that began the bytes is a key of its own.
  void Expire();

 private:
  // Decodes from the start of the buffer: the bytes used, 0 while incomplete.
  std::size_t DecodeOne();
  std::size_t Escape();
  std::size_t Csi(std::size_t start, bool alt);
  std::size_t Ss3(std::size_t start, bool alt);
  void Key(std::uint16_t code) { ready_.push_back({InputEvent::Kind::Key, code, 0, 0, 0}); }
  void Parse();

  int codepage_;
  std::string buffer_;
  std::deque<InputEvent> ready_;
  int buttons_ = 0;
};

// The BIOS code of a navigation or function key with xterm's modifier parameter (1 none,
// 2 Shift, 3 Alt, 5 Ctrl, ...). `key` is the plain code.
std::uint16_t WithModifiers(std::uint16_t key, int modifier);

// The SGR sequence of a text attribute: 16 colours (bright backgrounds unless `blink`), or
// the monochrome adapter's normal, intense, underlined, reverse and hidden.
std::string Sgr(std::uint8_t attr, bool blink, bool mono);

// Entering and leaving the program's screen: the alternate screen, no wrap at the right
// margin, bidirectional reordering off (ECMA-48 BDSM reset, CSI 8 l) so that Hebrew stored in
// visual order stays as stored, SGR mouse reports with motion; and all of it undone.
extern const char kEnterScreen[];
extern const char kLeaveScreen[];

struct Cursor {
  int row, col;
  bool visible;
};

class Renderer {
 public:
  explicit Renderer(int codepage = kCodePage862) : codepage_(codepage) {}
  // The terminal's size; cells beyond it are not sent.
  void SetSize(int rows, int cols) {
    if (rows != term_rows_ || cols != term_cols_) valid_ = false;
    term_rows_ = rows;
    term_cols_ = cols;
  }
  // The next frame is sent whole (after a resize, or after the shell wrote over it).
  void Invalidate() { valid_ = false; }
  // The output that makes the terminal show `words` (rows x cols, row by row); empty when
  // nothing changed.
  std::string Frame(const std::uint16_t* words, int rows, int cols, const Cursor& cursor, bool blink, bool mono);

 private:
  int codepage_;
  int term_rows_ = 25, term_cols_ = 80;
  bool valid_ = false;
  int rows_ = 0, cols_ = 0;
  bool blink_ = false, mono_ = false;
  std::vector<std::uint16_t> shown_;
  Cursor cursor_{-1, -1, false};
};

}  // namespace dosm::term
