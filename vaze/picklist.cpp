// The pick list and the yes/no question.
#include "vaze/picklist.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "platform/bytes.h"
#include "platform/dos/keys.h"
#include "services/sound.h"
#include "vaze/internal/core.h"
#include "vaze/message.h"
#include "vaze/mouse.h"
#include "vaze/screen.h"
#include "vaze/text.h"

namespace {

using vaze::core::LastRow;
namespace keys = dosm::keys;

// Runs a list inside a framed window: each pass redraws the visible entries, waits for one key or
// click, and lets Key or Click move cur_ and top_index_. Those two return -1 to go on or an end
// code that stops the loop in Run. Run then reports the entry, closes the window and returns the
// code. The yes/no question opens its own window and runs the same list inside it with two fixed
// entries.
constexpr char kHint[] = " Use \x18/\x19/<PgUp>/<PgDn> to move/scroll, <ENTER> to select, <ESC> to abort";
// Question text starts at column 20, so 30 characters end at column 49, clear of the answer list's
// frame at column 51.
constexpr int kQuestionWidth = 30;

std::uint8_t Slot(int slot) { return scr_state.colour[slot]; }

class PickList {
 public:
  // A negative width becomes 0. width_ must stay declared before buffer_, whose size is computed
  // from it; the extra byte holds the terminating NUL.
  PickList(int first, int last, const char* const* items, int width, int top, int left, int rows)
      : first_(first), last_(last), items_(items), width_(std::max(width, 0)), top_(top), left_(left), rows_(rows),
        buffer_(static_cast<std::size_t>(width_) + 1, '\0') {}

  int Run(int* current, char* result);

 private:
  // Entries lie strictly between the two frame rows: with top_ 5 and rows_ 3 they take rows 6 to 8
  // and the frame ends on row 9.
  int Bottom() const { return top_ + rows_ + 1; }
  int Marker() const { return left_ + 2; }
  // Puts the current entry on the last visible row unless the list starts too close: with 5 rows
  // and first_ 0, entry 7 gives top 3, entry 2 gives top 0.
  void Home() { top_index_ = std::max(first_, cur_ - rows_ + 1); }
  // Steps by rows_ - 1: with 5 rows, entry 9 leads to entry 5, and Home then shows 1 to 5.
  void PageUp() {
    cur_ = std::max(first_, cur_ - rows_ + 1);
    Home();
  }
  void PageDown() {
    cur_ = std::min(last_, cur_ + rows_ - 1);
    Home();
  }
  // Draws arrows on the frame where entries lie beyond the view. The line character 0xC4 otherwise
  // replaces an arrow left by an earlier pass.
  void Markers() const {
    const std::uint8_t attr = Slot(COL_PICK);
    vaze::core::PutCell(top_, Marker(), top_index_ > first_ ? 0x18 : 0xC4, attr);
    vaze::core::PutCell(Bottom(), Marker(), top_index_ + rows_ - 1 < last_ ? 0x19 : 0xC4, attr);
  }
  int Key(int key);
  int Click(const vaze::core::Click& c);

  int first_, last_;
  const char* const* items_;
  int width_, top_, left_, rows_;
  int cur_ = 0, top_index_ = 0;
  std::string buffer_;
};

// The next entry after the current one, wrapping, whose first character is the key's.
int FirstLetter(int cur, int first, int last, const char* const* items, int ch) {
  const int n = last - first + 1;
  // Starts one past the current entry and ends on it, so a sole match finds itself. With entries 0
  // to 4 and cur 3 the order is 4, 0, 1, 2, 3.
  for (int i = 1; i <= n; ++i) {
    const int k = first + (cur - first + i) % n;
    const auto c = static_cast<unsigned char>(items[k][0]);
    // Case is ignored for ASCII letters only; other characters must match exactly.
    if (c == ch || (c < 0x80 && std::isalpha(c) != 0 && std::tolower(c) == std::tolower(ch))) return k;
  }
  return -1;
}

// The end key, or -1 to go on.
int PickList::Key(int key) {
  const int ch = key & 0xFF;
  switch (key) {
    case keys::kShiftTab:
    // These keys have no character of their own, so the scan code in the high byte becomes the
    // result: 15 or 79.
    case keys::kEnd: return key >> 8;
    case keys::kUp:
      if (cur_ > first_) --cur_;
      // Leaving the view at the top jumps half a page: with 5 rows and top 10, moving to entry 9
      // sets top 7, which centres it.
      if (cur_ < top_index_) top_index_ = std::max(first_, cur_ - rows_ / 2);
      return -1;
    case keys::kDown:
      if (cur_ < last_) ++cur_;
      // The same half-page jump downwards, but limited so that no blank rows follow the last
      // entry: 5 rows, last 5, current 5 gives top 1 rather than 3.
      if (cur_ > top_index_ + rows_ - 1) top_index_ = std::min(last_ - rows_ + 1, std::max(first_, cur_ - rows_ / 2));
      return -1;
    case keys::kPgUp: PageUp(); return -1;
    case keys::kPgDn: PageDown(); return -1;
    default: break;
  }
  if (ch == 13 || ch == 9 || ch == 10 || ch == 27) return ch;
  // A letter or digit that starts no entry falls through to the beep.
  if (ch != 0 && ch < 0x80 && std::isalnum(ch) != 0) {
    const int k = FirstLetter(cur_, first_, last_, items_, ch);
    if (k >= 0) {
      cur_ = k;
      Home();
      return -1;
    }
  }
  snd_low_beep();
  return -1;
}

int PickList::Click(const vaze::core::Click& c) {
  if (c.col > left_ && c.col < left_ + width_ + 2) {
    if (c.row > top_ && c.row < Bottom()) {
      // With top_ 5 and top_index_ 3, a click on row 7 picks entry 4. A click on a blank row below
      // the list picks the last entry.
      cur_ = std::min(last_, top_index_ + c.row - top_ - 1);
      // The right button also accepts the entry, with the same code as Enter; the left one only
      // moves to it.
      return (c.buttons & 2) != 0 ? 13 : -1;
    }
    if (c.col == Marker() && ((c.row == top_ && cur_ > first_) || (c.row == Bottom() && cur_ < last_))) {
      if (c.row == top_) {
        PageUp();
      } else {
        PageDown();
      }
      // Waiting for the release makes one press turn one page.
      vaze::core::WaitButtonsUp();
      return -1;
    }
  }
  snd_low_beep();
  return -1;
}

int PickList::Run(int* current, char* result) {
  const bool any = first_ <= last_;
  // An index outside the list is pulled to its nearest end. An empty list keeps first_, and the
  // first drawing then reports that it has no items, which ends as Esc does.
  cur_ = !any ? first_ : std::min(std::max(*current, first_), last_);
  const int start = cur_;
  auto answer = [&](int index) {
    if (any) {
      bytes::put_text(result, static_cast<std::size_t>(width_), items_[index]);
    } else {
      result[0] = '\0';
    }
  };
  ScrSaveBlock* window = scr_wopen_save(top_, left_, Bottom(), left_ + width_ + 2, 1, ' ', ' ', Slot(COL_PICK));
  // No window exists yet, so this path returns directly, but the caller's result is still filled.
  if (window == nullptr) {
    scr_wait_msg("Memory allocation error on get long toggle");
    answer(start);
    return 27;
  }
  (void)ms_setpos(top_ + 1, left_ + (width_ + 2) / 2);
  int end = -1;
  if (rows_ < 1) {
    scr_wait_msg("To few rows on window for getltgl");
    end = 27;
  } else {
    // Brings the current entry into view before the first drawing, which would otherwise fail with
    // code 2.
    Home();
    vaze::core::FillRow(LastRow(), 0, vaze::core::LastCol(), vaze::core::Blank(Slot(COL_HINT)));
    for (int i = 0; kHint[i] != '\0'; ++i)
      vaze::core::PutCell(LastRow(), i, static_cast<std::uint8_t>(kHint[i]), Slot(COL_HINT));
  }
  while (end < 0) {
    const int rc = getltgl_dsp(window, top_ + 1, left_ + 1, rows_, width_, top_index_, last_, cur_, items_,
                               buffer_.data(), Slot(COL_CURRENT), Slot(COL_PICK));
    if (rc != 0) {
      scr_wait_msg(rc == 1   ? "Internal error on getltgl (in call to dsp - no items)"
                   : rc == 2 ? "Internal error on getltgl (in call to dsp - no cur)"
                             : "Internal error on getltgl (in call to dsp - ret code)");
      end = 27;
      break;
    }
    if (vaze::core::S().mouse_on) Markers();
    vaze::core::Click click{};
    end = vaze::core::WaitInput(&click) ? Key(vaze::core::ReadKey()) : Click(click);
  }
  vaze::core::WaitButtonsUp();
  // Esc and failures share code 27, and both leave the caller's index as it was.
  if (end != 27) *current = cur_;
  answer(end == 27 ? start : cur_);
  scr_wclose(window);
  return end;
}

}  // namespace

int getltgl_dsp(ScrSaveBlock* window, int first_row, int column, int rows, int width, int top_index, int last_index,
                int current, const char* const* items, char* buffer, int current_attr, int attr) {
  (void)window;
  bool drawn = false, current_drawn = false;
  for (int k = 0; k < rows; ++k) {
    const int index = top_index + k;
    const bool entry = index <= last_index;
    // A row past the end keeps the plain colour even if its index equals current.
    const auto a = static_cast<std::uint8_t>(entry && index == current ? current_attr : attr);
    // Rows past the end are padded from an empty text, which wipes what an earlier scroll position
    // left there.
    txt_pad_right(buffer, entry ? items[index] : "", width);
    vaze::core::PutCell(first_row + k, column, ' ', a);
    for (int i = 0; i < width; ++i)
      vaze::core::PutCell(first_row + k, column + 1 + i, static_cast<std::uint8_t>(buffer[i]), a);
    drawn = drawn || entry;
    current_drawn = current_drawn || (entry && index == current);
  }
  if (!drawn) return 1;
  return current_drawn ? 0 : 2;
}

int getltgl(int* current, int first, int last, const char* const* items, int width, int top, int left, int rows,
            char* result) {
  PickList list(first, last, items, width, top, left, rows);
  return list.Run(current, result);
}

// On 25 lines LastRow() is 23, so the window covers rows 15 to 21 and the question gets rows 16 to
// 20: five lines, and any further text is dropped.
int getyn(const char* question, int* answer) {
  const int last = LastRow();
  ScrSaveBlock* window = scr_wopen_save(last - 8, 18, last - 2, 61, 1, ' ', ' ', Slot(COL_QUESTION));
  if (window == nullptr) {
    scr_wait_msg("Memory allocation error on get yes/no");
    return 27;
  }
  scr_msg("");
  // Lines of at most 30, cut after a blank where one falls in them; the window's last line
  // ends the question.
  const char* rest = question;
  for (int row = last - 7; *rest != '\0' && row <= last - 3; ++row) {
    int n = static_cast<int>(std::strlen(rest));
    if (n > kQuestionWidth) {
      n = kQuestionWidth;
      // With a blank right after the 30th character the line is already whole. Otherwise it ends
      // with its last blank, so a blank at index 24 gives 25 characters; a line without blanks is
      // cut at 30.
      if (rest[kQuestionWidth] != ' ') {
        for (int i = kQuestionWidth - 1; i >= 0; --i) {
          if (rest[i] == ' ') {
            n = i + 1;
            break;
          }
        }
      }
    }
    scr_setxy(row, 20);
    scr_printf("%.*s", n, rest);
    rest += n;
  }
  static const char* const kAnswers[] = {"No", "Yes"};
  // Five characters and the NUL, the size getltgl requires for width 5; the answer itself comes
  // back through the index.
  char chosen[6];
  const int rc = getltgl(answer, 0, 1, kAnswers, 5, last - 7, 51, 2, chosen);
  scr_wclose(window);
  return rc;
}

int getyn_loop(const char* question) {
  // "No" is preselected, and stays so after Esc because the index is then not written.
  int answer = 0;
  while (getyn(question, &answer) == 27) scr_wait_msg(" You must select yes or no !");
  return answer;
}
