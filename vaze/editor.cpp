// The line editor.
#include "vaze/editor.h"

#include <array>
#include <cctype>
#include <cstring>

#include "platform/dos/machine.h"
#include "services/sound.h"
#include "vaze/internal/core.h"
#include "vaze/mouse.h"
#include "vaze/screen.h"

namespace {

// The keys of a Hebrew keyboard (code page 862 letters) on a US layout.
constexpr std::array<std::uint8_t, 256> MakeTable() {
  // Starts as the identity, so a key without an entry in kKeys types itself. Capitals have none:
  // with Caps Lock off 'a' gives 0x99, but 'A' stays 'A' and turns a bilingual field to left to
  // right.
  std::array<std::uint8_t, 256> t{};
  for (int i = 0; i < 256; ++i) t[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  constexpr struct {
    char key;
    std::uint8_t letter;
  } kKeys[] = {
      {'\'', ','},  {',', 0x9A}, {'.', 0x95}, {'/', '.'},  {';', 0x93}, {'a', 0x99}, {'b', 0x90},
      {'c', 0x81},  {'d', 0x82}, {'e', 0x97}, {'f', 0x8B}, {'g', 0x92}, {'h', 0x89}, {'i', 0x8F},
      {'j', 0x87},  {'k', 0x8C}, {'l', 0x8A}, {'m', 0x96}, {'n', 0x8E}, {'o', 0x8D}, {'p', 0x94},
      {'q', '/'},   {'r', 0x98}, {'s', 0x83}, {'t', 0x80}, {'u', 0x85}, {'v', 0x84}, {'w', '\''},
      {'x', 0x91},  {'y', 0x88}, {'z', 0x86},
  };
  for (const auto& k : kKeys) t[static_cast<unsigned char>(k.key)] = k.letter;
  return t;
}
constexpr std::array<std::uint8_t, 256> kKeyboard = MakeTable();

bool IsHebrew(std::uint8_t c) { return c >= 0x80 && c <= 0x9A; }
// The range test comes first so that isalnum is asked about ASCII only. Spaces and punctuation are
// neither Hebrew nor Latin here and leave the typing direction as it is.
bool IsLatinOrDigit(std::uint8_t c) { return c < 0x80 && std::isalnum(c) != 0; }

// Second codes of the extended keys the editor knows.
enum Scan : int {
  kShiftTab = 15, kAltE = 0x12, kAltD = 0x20, kAltB = 0x30, kF1 = 59, kF10 = 68, kUp = 72, kLeft = 75,
  kRight = 77, kEnd = 79, kDown = 80, kInsert = 82, kDelete = 83, kAlt1 = 0x78, kAlt2 = 0x79, kAlt3 = 0x7A,
  kAlt6 = 0x7D, kAlt7 = 0x7E, kAlt9 = 0x80,
};

// Works on its own copy, work_, which Run writes back at the end; that is how Esc can drop the
// changes. Between calls 0 <= pos_ <= len_ <= length_ holds, and len_, not a terminator, marks the
// end of the text in work_.
class Editor {
 public:
  Editor(char* text, int length, int flags) : text_(text), length_(length), flags_(flags) {
    // Cuts a longer text at the field width, so strlen cannot return more than length_. This write
    // goes to the caller's buffer even if the edit later ends with Esc.
    text_[length_] = '\0';
    len_ = static_cast<int>(std::strlen(text_));
    std::memcpy(work_, text_, static_cast<std::size_t>(len_));
    scr_getxy(&row_, &col_);
    if ((flags_ & EDIT_BILINGUAL) != 0)
      for (int i = 0; i < len_; ++i) rtl_ = rtl_ || IsHebrew(static_cast<std::uint8_t>(work_[i]));
  }

  int Run(int* cursor);

 private:
  void Draw(const char* text, int len, int text_slot, int rest_slot) const {
    for (int i = 0; i < length_; ++i)
      vaze::core::PutCell(row_, col_ + i, i < len ? static_cast<std::uint8_t>(text[i]) : ' ',
                          scr_state.colour[i < len ? text_slot : rest_slot]);
  }
  // The library's cursor goes with the caret, so a redraw of the shift indicator, which shows
  // the hardware cursor at the library's, leaves the caret in place.
  void Place() const { scr_gotoxy(row_, col_ + pos_); }
  void Redraw() const {
    Draw(work_, len_, COL_CURRENT, COL_CURRENT_REST);
    Place();
  }
  // Needs len_ < length_, which Type checks first. pos_ stays put, so the caller decides where the
  // caret goes.
  void Insert(char c) {
    std::memmove(work_ + pos_ + 1, work_ + pos_, static_cast<std::size_t>(len_ - pos_));
    work_[pos_] = c;
    ++len_;
  }
  void Remove(int at, int n) {
    std::memmove(work_ + at, work_ + at + n, static_cast<std::size_t>(len_ - at - n));
    len_ -= n;
  }
  void Type(std::uint8_t c, bool insert);
  bool Command(int scan);
  void MatchParen();

  char* text_;
  int length_, flags_;
  char work_[kEditMaxLength + 1] = {};
  int len_ = 0, pos_ = 0;
  int row_ = 0, col_ = 0;
  bool rtl_ = false;
  bool run_ = false;  // typing since the last change of direction, without a move between
  bool changed_ = false;
};

void Editor::Type(std::uint8_t c, bool insert) {
  if ((flags_ & EDIT_BILINGUAL) != 0) {
    c = static_cast<std::uint8_t>(getstr_xlat(c));
    // After Hebrew, typing '5' turns rtl_ off and sets run_. The digits that follow are then
    // inserted one after the other, until Run clears run_ on a backspace or an extended key.
    const bool was_rtl = rtl_;
    if (!rtl_ && IsHebrew(c)) rtl_ = true;
    if (rtl_ && IsLatinOrDigit(c)) rtl_ = false;
    run_ = run_ || rtl_ != was_rtl;
  }
  // A run in the other direction (digits after Hebrew, Hebrew after Latin) goes in beside the
  // text typed before it, whatever the insert state: overwriting would eat that text.
  insert = insert || run_;
  const bool full = len_ >= length_;
  if (!rtl_) {
    if (pos_ >= length_ || (insert && full)) {
      snd_low_beep();
      return;
    }
    if (insert) {
      Insert(static_cast<char>(c));
    } else {
      work_[pos_] = static_cast<char>(c);
      if (pos_ == len_) ++len_;
    }
    ++pos_;
    changed_ = true;
    return;
  }
  // Right to left: the text grows to the right of the cursor. Overwriting at the end of a full
  // field would grow it past the field: a beep instead.
  if ((insert && full) || (!insert && full && (pos_ == 0 || pos_ == len_))) {
    snd_low_beep();
    return;
  }
  // Inserting leaves the caret where it is, so a new letter pushes the earlier ones right: 0x80
  // then 0x81 typed at 0 are stored as 0x81 0x80. Overwriting steps left instead, and at 0, with
  // nowhere to step, it inserts.
  if (insert || pos_ == 0) {
    Insert(static_cast<char>(c));
  } else {
    work_[pos_] = static_cast<char>(c);
    if (pos_ == len_) ++len_;
    --pos_;
  }
  changed_ = true;
}

void Editor::MatchParen() {
  const char at = pos_ < len_ ? work_[pos_] : '\0';
  const int step = at == '(' ? 1 : -1;
  if (at == '(' || at == ')') {
    int depth = 0;
    // The starting parenthesis makes depth 1 in either direction. For "(a(b))" from 0 it runs 1,
    // 1, 2, 2, 1, 0 and the caret lands on 5. Leaving the text before depth is 0 means there is no
    // partner.
    for (int i = pos_; i >= 0 && i < len_; i += step) {
      if (work_[i] == '(') depth += step;
      if (work_[i] == ')') depth -= step;
      if (depth == 0) {
        pos_ = i;
        return;
      }
    }
  }
  snd_sweep_fast();
}

// The Alt commands and moves; false for an extended key the editor does not know.
bool Editor::Command(int scan) {
  // Cases that break have edited the text and reach changed_ below; those that return true leave
  // the text alone. Run redraws after both.
  switch (scan) {
    case kLeft:
    case kRight:
      if (scan == kLeft ? pos_ == 0 : pos_ == len_) {
        snd_low_beep();
      } else {
        pos_ += scan == kLeft ? -1 : 1;
      }
      return true;
    case kInsert: return true;  // the BIOS toggles the insert state
    case kDelete:
      if (pos_ >= len_) {
        snd_low_beep();
        return true;
      }
      Remove(pos_, 1);
      break;
    case kAltE: len_ = pos_; break;
    case kAltD: len_ = pos_ = 0; break;
    case kAltB:
      Remove(0, pos_);
      pos_ = 0;
      break;
    case kAlt1: pos_ = 0; return true;
    case kAlt2: pos_ = len_ / 2; return true;
    case kAlt3: pos_ = len_; return true;
    case kAlt6:
    case kAlt7:
      for (int i = 0; i < len_; ++i) {
        const auto c = static_cast<unsigned char>(work_[i]);
        if (c < 0x80) work_[i] = static_cast<char>(scan == kAlt6 ? std::toupper(c) : std::tolower(c));
      }
      break;
    case kAlt9: MatchParen(); return true;
    default: return false;
  }
  changed_ = true;
  return true;
}

int Editor::Run(int* cursor) {
  const int old_attr = scr_getattr();
  Draw(work_, len_, COL_CURRENT, COL_CURRENT_REST);
  scr_shift_read();
  scr_shift_show();
  const int fallback = rtl_ ? 0 : len_;
  const int start = *cursor;
  // A start past the text is pulled back to its end, so 254 on a five-letter Latin text gives 5.
  // In a bilingual field that holds Hebrew the fallback is 0, and the caret starts there whatever
  // was passed.
  pos_ = start < 1 ? 0 : start < fallback ? start : fallback;
  bool first = (flags_ & EDIT_FIRST_CLEARS) != 0;
  int end = -1;
  while (end < 0) {
    Place();
    vaze::core::Click click{};
    if (!vaze::core::WaitInput(&click, true)) {
      end = 26;
      break;
    }
    const int key = vaze::core::ReadKey();
    const bool insert = (scr_shift_read() & dosm::kShiftInsert) != 0;
    const int ch = key & 0xFF, scan = key >> 8;
    // Extended keys have 0 or 0xE0 in the low byte; 0xE0 without a scan code is taken as a typed
    // character.
    const bool extended = ch == 0 || (ch == 0xE0 && scan != 0);
    const bool clears = first;
    // The first key uses up the clearing whatever it is, so after a move or a backspace typing no
    // longer empties the field.
    first = false;
    if (extended || ch == 8) run_ = false;
    if (!extended) {
      switch (ch) {
        case 13: case 10: case 9: case 26: case 27: end = ch; continue;
        case 8:
          if (rtl_ || pos_ == 0) {
            snd_low_beep();
          } else {
            Remove(--pos_, 1);
            changed_ = true;
          }
          break;
        default:
          if (clears) {
            len_ = pos_ = 0;
            changed_ = true;
          }
          Type(static_cast<std::uint8_t>(ch), insert);
      }
      Redraw();
      continue;
    }
    // End closes the edit here instead of moving the caret; Alt-3 is the move to the end of the
    // text.
    if (scan == kShiftTab || scan == kUp || scan == kEnd || scan == kDown) {
      end = scan;
    } else if (scan >= kF1 && scan <= kF10) {
      if ((flags_ & EDIT_FKEYS) != 0) {
        end = scan;
      } else {
        snd_low_beep();
      }
    } else if (!Command(scan)) {
      snd_low_beep();
    } else {
      Redraw();
    }
  }
  // Esc skips the copy back and leaves *cursor as it came. len_ is at most length_, so the
  // terminator fits.
  if (end != 27) {
    *cursor = pos_;
    if (changed_) {
      std::memcpy(text_, work_, static_cast<std::size_t>(len_));
      text_[len_] = '\0';
    }
  }
  // Draws from text_, not work_, so after Esc the old text is back on the screen.
  Draw(text_, static_cast<int>(std::strlen(text_)), COL_PICK, COL_PICK_REST);
  scr_setattr(old_attr);
  scr_gotoxy(row_, col_);
  return end;
}

}  // namespace

int getstr_xlat(int key) {
  if ((scr_shift_read() & dosm::kShiftCaps) != 0) return key;
  return kKeyboard[static_cast<std::size_t>(key & 0xFF)];
}

int getstr_edit(char* text, int length, int flags, int* cursor) {
  if (length < 1) return 27;
  // The cap matches the fixed size of work_; with a larger length the text is cut at 255
  // characters.
  Editor editor(text, length > kEditMaxLength ? kEditMaxLength : length, flags);
  return editor.Run(cursor);
}

int getstr(char* text, int length, int first_key_clears) {
  int cursor = 254;
  return getstr_edit(text, length, first_key_clears != 0 ? EDIT_FIRST_CLEARS : 0, &cursor);
}

int getstr_far(char* text, int length, int first_key_clears) {
  int cursor = 254;
  return getstr_edit(text, length, (first_key_clears != 0 ? EDIT_FIRST_CLEARS : 0) | EDIT_BILINGUAL, &cursor);
}
