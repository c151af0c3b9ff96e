// What each kind of control does with the messages the system sends: text of every window,
// the first line of an edit, the entries and selection of combo boxes and list boxes. Combo
// boxes are drop-down lists (no edit of their own). Entry searches fold A..Z only.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/winapi/internal/window.h"

namespace winapi {
namespace {

// A list's entries live in a heap of 64 KiB, as a 16-bit control's did; past it, ERRSPACE.
constexpr std::size_t kListHeap = 0xFFFF;

// A null text argument counts as the empty string, so the handlers can measure and compare the
// result without a null check of their own.
const char* TextArg(LPARAM lParam) {
  const char* s = reinterpret_cast<const char*>(lParam);
  return s != nullptr ? s : "";
}

// The detour through the signed type keeps negative arguments: static_cast<WPARAM>(-1) comes out
// as -1, which FindFrom reads as "from the top" and Select as "no selection".
int IndexArg(WPARAM wParam) { return static_cast<int>(static_cast<std::intptr_t>(wParam)); }

// Copies at most size - 1 characters and terminates them; the result leaves out the terminator.
// With size 4, "Catalog" is stored as "Cat" and 3 is returned. Size 0 has to leave early, since
// size - 1 would wrap to a huge bound.
int CopyText(const std::string& text, WPARAM size, LPARAM lParam) {
  char* out = reinterpret_cast<char*>(lParam);
  if (out == nullptr || size == 0) return 0;
  const std::size_t n = std::min<std::size_t>(text.size(), size - 1);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return static_cast<int>(n);
}

// An entry shorter than the prefix fails on length alone. An empty prefix compares no bytes and so
// matches whichever entry is tried first.
bool StartsWithNoCase(const std::string& item, const char* prefix) {
  const std::size_t n = std::strlen(prefix);
  return item.size() >= n && EqualNoCase(item.c_str(), prefix, static_cast<long>(n));
}

// Index of the first entry after `start` (-1: from the top) matching, searching round once.
template <typename Match>
int FindFrom(const Window& w, int start, Match match) {
  const int n = static_cast<int>(w.items.size());
  if (n == 0) return -1;
  // The entry at `start` is tried last, not skipped: with 4 entries and start 1 the order is 2, 3,
  // 0, 1. Start 3 gives 4 here, which the modulo below turns into 0. A start outside the list
  // begins at the top.
  const int first = (start < 0 || start >= n) ? 0 : start + 1;
  for (int k = 0; k < n; ++k) {
    const int i = (first + k) % n;
    if (match(w.items[static_cast<std::size_t>(i)])) return i;
  }
  return -1;
}

// A negative index appends, and an index equal to the entry count is still valid. Space is checked
// before position, so a full list answers CB_ERRSPACE even for a bad index. List boxes hand out
// these CB_ codes too.
LRESULT Insert(Window& w, int index, const char* text) {
  const std::size_t need = std::strlen(text) + 1;
  if (w.item_bytes + need > kListHeap) return CB_ERRSPACE;
  if (index < 0) index = static_cast<int>(w.items.size());
  if (index > static_cast<int>(w.items.size())) return CB_ERR;
  w.items.insert(w.items.begin() + index, text);
  w.item_bytes += need;
  // The selection stays with its entry, not its number: with 1 selected, an insertion at 0 makes
  // it 2. No selection (-1) is below any index that gets here and stays as it is.
  if (w.selection >= index) ++w.selection;
  return index;
}

// Returns the number of entries left, not the index removed. The bytes Insert charged are given
// back before the erase, while the entry's length can still be read.
LRESULT Delete(Window& w, int index) {
  if (index < 0 || index >= static_cast<int>(w.items.size())) return CB_ERR;
  w.item_bytes -= w.items[static_cast<std::size_t>(index)].size() + 1;
  w.items.erase(w.items.begin() + index);
  // Deleting the selected entry leaves none selected; deleting an earlier one shifts the selection
  // down, so 3 becomes 2 after entry 1 goes.
  if (w.selection == index) w.selection = -1;
  else if (w.selection > index) --w.selection;
  return static_cast<LRESULT>(w.items.size());
}

// The byte count must fall together with the entries, or Insert would go on refusing text for a
// list already emptied. The marks are not touched here; ListMessage clears them.
void Reset(Window& w) {
  w.items.clear();
  w.item_bytes = 0;
  w.selection = -1;
}

// An index outside the list is also the way to clear the selection: the answer is CB_ERR, but the
// old selection is gone.
LRESULT Select(Window& w, int index) {
  if (index < 0 || index >= static_cast<int>(w.items.size())) {
    w.selection = -1;
    return CB_ERR;
  }
  w.selection = index;
  return index;
}

// The terminator is copied but not counted in the result, which therefore equals what ItemLength
// gives for the same index.
LRESULT ItemText(const Window& w, int index, LPARAM lParam) {
  if (index < 0 || index >= static_cast<int>(w.items.size())) return CB_ERR;
  const std::string& s = w.items[static_cast<std::size_t>(index)];
  char* out = reinterpret_cast<char*>(lParam);
  if (out == nullptr) return CB_ERR;
  std::memcpy(out, s.c_str(), s.size() + 1);  // the caller sized it by the entry's length
  return static_cast<LRESULT>(s.size());
}

LRESULT ItemLength(const Window& w, int index) {
  if (index < 0 || index >= static_cast<int>(w.items.size())) return CB_ERR;
  return static_cast<LRESULT>(w.items[static_cast<std::size_t>(index)].size());
}

// Returns a reference, so the case without a selection needs a string that outlives the call. A
// reference to an entry holds only until the list changes.
const std::string& SelectedText(const Window& w) {
  static const std::string kNone;
  if (w.selection < 0 || w.selection >= static_cast<int>(w.items.size())) return kNone;
  return w.items[static_cast<std::size_t>(w.selection)];
}

// The messages combo boxes and list boxes share, each kind with its own numbers.
struct EntryMessages {
  // Both tables below fill these fields by position, so a new message must take the same place in
  // the struct and in each table.
  UINT add, insert, remove, reset, count, getSelection, setSelection, getText, getTextLength, findExact;
};
constexpr EntryMessages kComboMessages = {CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT,
                                          CB_GETCOUNT, CB_GETCURSEL, CB_SETCURSEL, CB_GETLBTEXT,
                                          CB_GETLBTEXTLEN, CB_FINDSTRINGEXACT};
constexpr EntryMessages kListMessages = {LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT,
                                         LB_GETCOUNT, LB_GETCURSEL, LB_SETCURSEL, LB_GETTEXT,
                                         LB_GETTEXTLEN, LB_FINDSTRINGEXACT};

// The answer to one of the shared messages; false for any other message.
bool EntryMessage(Window& w, const EntryMessages& m, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* r) {
  // This only converts the pointer and reads nothing through it, so messages whose lParam is no
  // text can pass here as well.
  const char* text = TextArg(lParam);
  const int index = IndexArg(wParam);
  if (message == m.reset) {
    Reset(w);
    *r = 0;
    return true;
  }
  // Adding passes -1, which Insert takes as the end of the list; wParam counts only for an
  // insertion at a given place.
  if (message == m.add || message == m.insert) {
    *r = Insert(w, message == m.add ? -1 : index, text);
    return true;
  }
  if (message == m.remove) *r = Delete(w, index);
  else if (message == m.count) *r = static_cast<LRESULT>(w.items.size());
  else if (message == m.getSelection) *r = w.selection;
  else if (message == m.setSelection) *r = Select(w, index);
  else if (message == m.getText) *r = ItemText(w, index, lParam);
  else if (message == m.getTextLength) *r = ItemLength(w, index);
  else if (message == m.findExact) *r = FindFrom(w, index, [text](const std::string& s) { return EqualNoCase(s.c_str(), text); });
  else return false;
  return true;
}

// The shared messages are tried first. What remains is window text, which for a combo box is the
// selected entry: it is looked up in the list and never kept in w.text.
LRESULT ComboMessage(Window& w, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT r = 0;
  if (EntryMessage(w, kComboMessages, message, wParam, lParam, &r)) return r;
  const char* text = TextArg(lParam);
  switch (message) {
    case WM_SETTEXT: {
      // Setting the text selects the first entry equal to it as a whole, case folded. Without a
      // match the answer is CB_ERR and the old selection stays, unlike in Select.
      const int i = FindFrom(w, -1, [text](const std::string& s) { return EqualNoCase(s.c_str(), text); });
      if (i < 0) return CB_ERR;
      w.selection = i;
      return TRUE;
    }
    case WM_GETTEXT: return CopyText(SelectedText(w), wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(SelectedText(w).size());
    default: return 0;
  }
}

// The list box's own messages; 0 for the rest.
// The marks of a multiple-selection list box; LB_ERR for a single-selection one.
LRESULT MarkMessage(Window& w, UINT message, WPARAM wParam, LPARAM lParam) {
  if ((w.style & LBS_MULTIPLESEL) == 0) return LB_ERR;
  // The marks can be fewer than the entries; the missing ones are added unset, so every index
  // below n is valid in both vectors.
  w.marks.resize(w.items.size(), 0);
  const int n = static_cast<int>(w.items.size());
  switch (message) {
    case LB_SETSEL: {
      // Here the index comes in lParam and the new state in wParam, the reverse of what LB_GETSEL
      // suggests. Index -1 sets or clears all marks and leaves the selection alone.
      const int i = static_cast<int>(lParam);
      if (i == -1) {
        std::fill(w.marks.begin(), w.marks.end(), wParam != 0 ? 1 : 0);
        return LB_OKAY;
      }
      if (i < 0 || i >= n) return LB_ERR;
      w.marks[static_cast<std::size_t>(i)] = wParam != 0 ? 1 : 0;
      // The selection moves to the entry whether its mark was set or cleared.
      w.selection = i;
      return LB_OKAY;
    }
    case LB_GETSEL: {
      const int i = IndexArg(wParam);
      return i < 0 || i >= n ? LB_ERR : w.marks[static_cast<std::size_t>(i)];
    }
    // LB_SETSEL stores 1 for any nonzero wParam, so counting ones finds each marked entry.
    case LB_GETSELCOUNT: return std::count(w.marks.begin(), w.marks.end(), 1);
    case LB_GETSELITEMS: {
      int* out = reinterpret_cast<int*>(lParam);
      int k = 0;
      // wParam is the room in the caller's array. Indices are written in ascending order until it
      // is full, and the answer is the number written, 0 for a null array.
      for (int i = 0; i < n && out != nullptr && k < IndexArg(wParam); ++i)
        if (w.marks[static_cast<std::size_t>(i)] != 0) out[k++] = i;
      return k;
    }
    default: return LB_ERR;
  }
}

// Keeps the marks in step with the entries: EntryMessage changes the list first, then the same
// position is added to or removed from the marks.
LRESULT ListMessage(Window& w, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT r = 0;
  if (message == LB_SETSEL || message == LB_GETSEL || message == LB_GETSELCOUNT || message == LB_GETSELITEMS)
    return MarkMessage(w, message, wParam, lParam);
  if (EntryMessage(w, kListMessages, message, wParam, lParam, &r)) {
    if (message == LB_RESETCONTENT) w.marks.clear();
    // A deletion answers with the entries left, so its position must come from wParam. An
    // insertion answers with the new index, which for an appended entry is known only from there.
    const auto at = static_cast<std::size_t>(message == LB_DELETESTRING ? IndexArg(wParam) : r);
    // A failed insertion has a negative answer and must not touch the marks. On success, marks 0,
    // 1, 0 become 0, 0, 1, 0 after an insertion at 1, so the mark stays with its entry.
    if ((message == LB_ADDSTRING || message == LB_INSERTSTRING) && r >= 0 && at <= w.marks.size())
      w.marks.insert(w.marks.begin() + static_cast<std::ptrdiff_t>(at), 0);
    if (message == LB_DELETESTRING && r >= 0 && at < w.marks.size())
      w.marks.erase(w.marks.begin() + static_cast<std::ptrdiff_t>(at));
    return r;
  }
  if (message != LB_SELECTSTRING) return 0;
  const char* text = TextArg(lParam);
  // Matches by prefix, unlike the exact search, and begins after the entry in wParam; Select then
  // makes the hit the selection and returns its index.
  const int i = FindFrom(w, IndexArg(wParam), [text](const std::string& s) { return StartsWithNoCase(s, text); });
  return i < 0 ? LB_ERR : Select(w, i);
}

// EM_GETLINE: the buffer's first WORD gives its size; the line is copied without terminator.
LRESULT GetLine(const Window& w, WPARAM line, LPARAM lParam) {
  char* out = reinterpret_cast<char*>(lParam);
  if (out == nullptr || line != 0) return 0;
  WORD max = 0;
  // The size sits in the bytes the line is about to overwrite, so it is read first. memcpy is used
  // because a char buffer need not be aligned for a WORD.
  std::memcpy(&max, out, sizeof max);
  const std::size_t end = w.text.find_first_of("\r\n");
  // For "Catalog 12\r\nsecond" the line ends at 10: a size of 7 copies 7 characters, a size of 31
  // copies 10. Text without a line break counts as one line.
  const std::size_t len = std::min<std::size_t>(end == std::string::npos ? w.text.size() : end, max);
  std::memcpy(out, w.text.data(), len);
  return static_cast<LRESULT>(len);
}

}  // namespace

// Bytes are compared as unsigned char and only A..Z change, so characters above 0x7F must match
// exactly, whatever the locale.
bool EqualNoCase(const char* a, const char* b, long n) {
  auto fold = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; };
  for (long i = 0; n < 0 || i < n; ++i) {
    const unsigned char ca = fold(static_cast<unsigned char>(a[i]));
    const unsigned char cb = fold(static_cast<unsigned char>(b[i]));
    if (ca != cb) return false;
    // Both bytes are equal here, so a zero means both texts end together. Texts of different
    // length already differ at the shorter one's terminator, and neither is read beyond its end.
    if (ca == '\0') return true;
  }
  return true;
}

LRESULT ControlMessage(Window& w, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEACTIVATE) return MA_ACTIVATE;
  if (w.kind == WindowKind::ComboBox) return ComboMessage(w, message, wParam, lParam);
  // A list box's own text goes through the common code below, so setting it neither searches nor
  // selects entries as it does in a combo box.
  if (w.kind == WindowKind::ListBox && message != WM_SETTEXT && message != WM_GETTEXT && message != WM_GETTEXTLENGTH)
    return ListMessage(w, message, wParam, lParam);
  switch (message) {
    case WM_SETTEXT:
      w.text = TextArg(lParam);
      // The text is converted when it is set, so later reads and EM_GETLINE see capitals; letters
      // outside a..z stay as they are.
      if (w.kind == WindowKind::Edit && (w.style & ES_UPPERCASE) != 0)
        for (char& c : w.text)
          if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      return TRUE;
    case WM_GETTEXT: return CopyText(w.text, wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w.text.size());
    case EM_GETLINE: return w.kind == WindowKind::Edit ? GetLine(w, wParam, lParam) : 0;
    default: return 0;
  }
}

}  // namespace winapi
