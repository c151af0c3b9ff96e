// The help viewer: finding the topic, showing it, links, history and the command bar.
#include "vaze/help.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos/dosfs.h"
#include "platform/dos/keys.h"
#include "services/sound.h"
#include "vaze/internal/core.h"
#include "vaze/message.h"
#include "vaze/mouse.h"
#include "vaze/screen.h"
#include "vaze/text.h"
#include "vaze/window.h"

namespace {

using vaze::core::LastCol;
using vaze::core::LastRow;
using vaze::core::StatusRow;
namespace keys = dosm::keys;

constexpr int kNoTopic = 34464;  // no previous topic
constexpr int kProgramChars = 8, kPartChars = 20;
constexpr int kPrefixChars = kProgramChars + kPartChars;  // program and context
constexpr int kLineSize = 256;
constexpr int kLinkRows = 5;
constexpr int kLinkCols[2] = {1, 41};
constexpr int kMaxTopic = 65535;  // topic numbers are unsigned 16-bit

constexpr char kTextHint[] =
    " Use \x18/\x19/<TAB>/<PgUp>/<PgDn>/<Home>/<End> to move/scroll,<ESC>/<F10> to exit ";
constexpr char kLinkHint[] = " Use \x18/\x19/<TAB>/<PgUp>/<PgDn> to move/scroll,<ENTER> to select,<ESC> to abort";
constexpr const char* kCommands[10] = {"Help", "Up", "Back", "Next", " ", " ", " ", " ", " ", "Quit"};

// One directory record of the file. lines counts the title line too, so the body has lines - 1.
// links is the room for the link table or the special value kHelpViaUp. next and up are topic
// numbers, and a next of 0 means there is none.
struct HelpDirEntry {
  long offset;
  unsigned next, up;
  int lines, links;
};

struct HelpLink {
  char title[kHelpLinkWidth + 1];
  std::uint16_t topic;
};

std::uint8_t Slot(int slot) { return scr_state.colour[slot]; }

// Fills exactly width cells. The blanks after a short text wipe what stood there before, so
// callers can redraw without clearing first.
void Put(int row, int col, const char* text, int width, std::uint8_t attr) {
  for (int i = 0; i < width; ++i) {
    const char ch = text[i];
    if (ch == '\0') {
      for (; i < width; ++i) vaze::core::PutCell(row, col + i, ' ', attr);
      return;
    }
    vaze::core::PutCell(row, col + i, static_cast<std::uint8_t>(ch), attr);
  }
}

void PutText(int row, int col, const char* text, std::uint8_t attr) {
  Put(row, col, text, static_cast<int>(std::strlen(text)), attr);
}

// Field readers of the file's lines (sscanf's %ld, %u, %d and %s), length-aware.
bool ReadLong(const char** p, long* v) {
  char* end = nullptr;
  *v = std::strtol(*p, &end, 10);
  if (end == *p) return false;
  *p = end;
  return true;
}

const char* Word(const char* p, std::string* word) {
  while (*p == ' ' || *p == '\t') ++p;
  const char* start = p;
  while (*p != '\0' && *p != ' ' && *p != '\t') ++p;
  word->assign(start, static_cast<std::size_t>(p - start));
  return p;
}

// Writes width characters and no terminator; help_key adds that after the last part. "ab c" in a
// width of 8 becomes "ab_c____".
void KeyPart(char* out, const char* text, int width, bool lower) {
  int n = 0;
  for (; n < width && text[n] != '\0'; ++n) {
    char c = text[n] == ' ' ? '_' : text[n];
    if (lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    out[n] = c;
  }
  for (; n < width; ++n) out[n] = '_';
}

// Find must come before View: it opens the file and sets count_ and size_, from which ReadDir
// works out its positions. Texts are read from the file when drawn; only the current directory
// record, title and link table are kept in memory. The geometry is computed from LastRow() and
// nlinks_ on each call, so first_ must be clamped again when the line mode or the links change.
class Viewer {
 public:
  ~Viewer() {
    FreeLinks();
    // Exit closes the file and clears file_ on the usual way out; this covers the other ways, such
    // as a bad header.
    if (file_ != nullptr) std::fclose(file_);
  }
  int error() const { return error_; }

  int Find(const char* program, const char* context, const char* item);
  void View(int topic);

 private:
  // Geometry of the current line mode.
  bool HasLinks() const { return nlinks_ > 0; }
  // With LastRow() at 23 and links, the text has rows 1 to 15, the separator 16, the links 17 to
  // 21, the border 22 and the hint 23. Without links the text runs to row 21.
  int LastTextRow() const { return HasLinks() ? LastRow() - 8 : LastRow() - 2; }
  int TextLines() const { return dir_.lines - 1; }
  // The highest first line that still fills the window: 40 text lines in 15 rows give 26, which
  // shows 26 to 40.
  int MaxFirst() const { return std::max(1, TextLines() - LastTextRow() + 1); }
  int LinkRow() const { return LastTextRow() + 2; }
  int Pairs() const { return (nlinks_ + 1) / 2; }
  int Thumb() const;

  bool ReadDir(long topic, HelpDirEntry* out);
  bool TopicLine(long offset, char* line);
  void LinkTitle(const char* line, char* title);
  bool BuildLinks();
  void FreeLinks() {
    vaze::core::Give(links_);
    links_ = nullptr;
    nlinks_ = 0;
  }

  bool Goto(long topic, int first);
  void Follow(int link);
  void Draw();
  void DrawText();
  void DrawBar();
  void DrawLinks();
  void DrawHint();
  void DrawCommands();
  void Notice(const char* text);
  void Exit(const char* reason);
  void ToggleLines();

  void Command(int key);  // the keys of both focuses
  void TextKey(int key);
  void LinkKey(int key);
  void Click(int row, int col, int buttons);
  int LinkAt(int row, int col) const;
  void Select(int link);

  std::FILE* file_ = nullptr;
  long count_ = 0;  // N of the header
  long size_ = 0;
  long topic_ = kNoTopic;
  int first_ = 1;
  long prev_topic_ = kNoTopic;
  int prev_first_ = 1;
  HelpDirEntry dir_{};
  char title_[kLineSize] = {};
  bool link_focus_ = false;
  int sel_ = 0, link_top_ = 0;
  HelpLink* links_ = nullptr;
  int nlinks_ = 0;
  int error_ = HELP_OK;
  bool done_ = false;
};

// Returns the topic of the exact key, else the lowest topic number with the same program and
// context, else the lowest one for the program with an empty context, else 0. It also returns 0
// when the file cannot be used, so the caller has to check error().
int Viewer::Find(const char* program, const char* context, const char* item) {
  std::string host;
  if (dosfs::HostPath(kHelpFile, &host) == dosfs::DOS_OK) file_ = std::fopen(host.c_str(), "rb");
  char line[kLineSize];
  long unused = 0;
  const char* p = line;
  bool header = file_ != nullptr && std::fseek(file_, 0, SEEK_END) == 0;
  if (header) {
    size_ = std::ftell(file_);
    std::rewind(file_);
    // The count is range-checked before it is multiplied. The size test asks for the header and
    // count_ + 1 index records, the same number that the loop below reads.
    header = vaze::core::ReadLineCut(file_, line, kLineSize) != nullptr && ReadLong(&p, &count_) &&
             ReadLong(&p, &unused) && count_ >= 0 && count_ <= kMaxTopic &&
             kHelpIndexBytes * count_ + kHelpHeaderBytes + kHelpIndexBytes <= size_;
  }
  if (!header) {
    scr_wait_msgf("Open %s file error\n", kHelpFile);
    error_ = HELP_NO_FILE;
    return 0;
  }
  char key[kHelpKeySize + 1];
  help_key(key, program, context, item);
  const std::string context_prefix(key, kPrefixChars);
  const std::string program_prefix = std::string(key, kProgramChars) + std::string(kPartChars, '_');
  long context_best = -1, program_best = -1;
  for (long i = 0; i <= count_; ++i) {
    if (vaze::core::ReadLineCut(file_, line, kLineSize) == nullptr) break;
    std::string k;
    const char* rest = Word(line, &k);
    long topic = 0;
    if (!ReadLong(&rest, &topic)) continue;
    if (k == key) return static_cast<int>(topic);
    if (k.find(context_prefix) != std::string::npos && (context_best < 0 || topic < context_best))
      context_best = topic;
    if (k.find(program_prefix) != std::string::npos && (program_best < 0 || topic < program_best))
      program_best = topic;
  }
  if (context_best >= 0) return static_cast<int>(context_best);
  if (program_best >= 0) return static_cast<int>(program_best);
  return 0;
}

// *out is written only after the checks have passed, so a caller's record survives a failure.
// Needs count_ and size_ from Find.
bool Viewer::ReadDir(long topic, HelpDirEntry* out) {
  if (topic < 0 || topic > kMaxTopic) return false;
  // The directory starts after the header and count_ + 1 index records. Its records have a fixed
  // size, so the topic number alone gives the position.
  const long at = kHelpIndexBytes * count_ + kHelpHeaderBytes + kHelpIndexBytes + kHelpDirBytes * topic;
  char line[kLineSize];
  if (at >= size_ || std::fseek(file_, at, SEEK_SET) != 0 || vaze::core::ReadLineCut(file_, line, kLineSize) == nullptr)
    return false;
  const char* p = line;
  long f[5];
  for (long& v : f)
    if (!ReadLong(&p, &v)) return false;
  // A text inside the file, with its title line.
  if (f[0] < 0 || f[0] >= size_ || f[3] < 1) return false;
  *out = {f[0], static_cast<unsigned>(f[1]) & 0xFFFFu, static_cast<unsigned>(f[2]) & 0xFFFFu, static_cast<int>(f[3]),
          static_cast<int>(f[4])};
  return true;
}

// Leaves the file at the line after the title, which is where DrawText goes on reading.
bool Viewer::TopicLine(long offset, char* line) {
  return std::fseek(file_, offset, SEEK_SET) == 0 && vaze::core::ReadLineCut(file_, line, kLineSize) != nullptr;
}

// "%s %s %30c": the third field, or the last word of a shorter line.
void Viewer::LinkTitle(const char* line, char* title) {
  std::string w1, w2;
  // "1 2 Using menus" gives "Using menus"; a line of two words gives the second, and a line of one
  // word gives that word.
  const char* p = Word(line, &w1);
  p = Word(p, &w2);
  while (*p == ' ' || *p == '\t') ++p;
  const char* text = *p != '\0' ? p : (!w2.empty() ? w2.c_str() : w1.c_str());
  txt_pad_right(title, text, kHelpLinkWidth);
}

// The chain of next numbers from the topic after this one. It ends at a next of 0, when the
// table is full, or where it comes back to a topic already met (a file may hold a cycle).
bool Viewer::BuildLinks() {
  // Goto has checked that this is between 1 and kHelpMaxLinks, set topic_ and dir_, and freed the
  // old table.
  const int room = dir_.links;
  links_ = static_cast<HelpLink*>(vaze::core::Take(sizeof(HelpLink) * static_cast<std::size_t>(room)));
  if (links_ == nullptr) {
    scr_wait_msg("Memory allocation error\n");
    error_ = HELP_NO_MEMORY;
    return false;
  }
  std::vector<bool> met(kMaxTopic + 1, false);
  long before = dir_.offset;
  for (long t = topic_ + 1; t != 0 && t <= kMaxTopic && nlinks_ < room && !met[static_cast<std::size_t>(t)];) {
    met[static_cast<std::size_t>(t)] = true;
    HelpDirEntry e;
    char line[kLineSize];
    if (!ReadDir(t, &e) || !TopicLine(e.offset, line)) break;
    // Neighbours in the chain that share one text get a single link. The first is compared with
    // the current topic's own text, so a topic that merely repeats it is not offered.
    if (e.offset != before) {
      LinkTitle(line, links_[nlinks_].title);
      links_[nlinks_].topic = static_cast<std::uint16_t>(t);
      ++nlinks_;
    }
    before = e.offset;
    t = e.next;
  }
  return true;
}

// Loads a topic and draws it with line first at the top. False with error_ still HELP_OK means the
// topic could not be read: nothing has changed and the old one stays on the screen. False with
// error_ set means there was no memory for the links, and View then stops.
bool Viewer::Goto(long topic, int first) {
  HelpDirEntry d;
  char line[kLineSize];
  if (!ReadDir(topic, &d) || !TopicLine(d.offset, line)) {
    snd_low_beep();
    return false;
  }
  // On the first topic shown this stores kNoTopic, so F3 reports that there is no previous one.
  // Later, going back stores the topic just left, so F3 swaps between the two.
  prev_topic_ = topic_;
  prev_first_ = first_;
  topic_ = topic;
  dir_ = d;
  std::snprintf(title_, sizeof title_, "%s", line);
  FreeLinks();
  link_focus_ = false;
  sel_ = link_top_ = 0;
  if (d.links >= 1 && d.links <= kHelpMaxLinks) {
    if (!BuildLinks()) return false;
    link_focus_ = HasLinks();
  }
  // Must follow the links, because they shorten the text area and so raise MaxFirst().
  first_ = std::clamp(first, 1, MaxFirst());
  Draw();
  return true;
}

void Viewer::Follow(int link) {
  // The number is copied out because Goto frees links_.
  long t = links_[link].topic;
  HelpDirEntry d;
  if (!ReadDir(t, &d)) {
    snd_low_beep();
    return;
  }
  // A topic shown through its up topic; F3 still returns to the topic with the link.
  if (d.links == kHelpViaUp) t = static_cast<long>(d.up);
  (void)Goto(t, 1);
}

// The thumb stays on the bar (rows 1..last text row) and off the arrows drawn at its ends.
int Viewer::Thumb() const {
  const int ltr = LastTextRow();
  // The early return also keeps the divisor below, which equals TextLines() - ltr, above 0.
  if (TextLines() <= ltr) return ltr;
  const long value = static_cast<long>(ltr - 1) * first_ / (dir_.lines - ltr - 1);
  const int lo = first_ > 1 ? 2 : 1, hi = first_ < MaxFirst() ? ltr - 1 : ltr;
  return static_cast<int>(std::clamp<long>(value, lo, hi));
}

void Viewer::Draw() {
  const std::uint8_t attr = Slot(COL_NORMAL);
  for (int r = 0; r <= LastRow() - 1; ++r) vaze::core::FillRow(r, 0, LastCol(), vaze::core::Blank(attr));
  scr_setattr(attr);
  (void)scr_box(0, 0, LastRow() - 1, LastCol() - 1, 2, ' ');
  if (HasLinks()) (void)scr_sepline(LastTextRow() + 1, 0, LastCol() - 1, 1, 2, ' ');
  char title[kLineSize + 2];
  // The precision leaves two columns for the blanks around the title. With LastCol() at 79, a
  // title of 10 characters takes 12 cells and starts at 1 + 65 / 2 = 33.
  const int inner = LastCol() - 2;
  std::snprintf(title, sizeof title, " %.*s ", inner - 2, title_);
  const int len = static_cast<int>(std::strlen(title));
  PutText(0, 1 + (inner - len) / 2, title, link_focus_ ? Slot(COL_NORMAL) : Slot(COL_HINT));
  DrawText();
  DrawBar();
  if (HasLinks()) DrawLinks();
  DrawHint();
}

void Viewer::DrawText() {
  const std::uint8_t attr = Slot(COL_NORMAL);
  char line[kLineSize];
  bool more = TopicLine(dir_.offset, line);
  // A redraw reads its way down from the title: with first_ at 3 two body lines are skipped.
  for (int i = 1; more && i < first_; ++i) more = vaze::core::ReadLineCut(file_, line, kLineSize) != nullptr;
  for (int r = 1, shown = first_; r <= LastTextRow(); ++r, ++shown) {
    // The line count stops the reading even if the file goes on after this text. Once more is
    // false it stays so, and the remaining rows are blanked.
    more = more && shown <= TextLines() && vaze::core::ReadLineCut(file_, line, kLineSize) != nullptr;
    Put(r, 1, more ? line : "", kHelpTextWidth, attr);
  }
}

void Viewer::DrawBar() {
  const std::uint8_t attr = Slot(COL_NORMAL);
  const int ltr = LastTextRow(), col = LastCol();
  for (int r = 1; r <= ltr; ++r) vaze::core::PutCell(r, col, 0xB0, attr);
  if (link_focus_) return;
  vaze::core::PutCell(Thumb(), col, 0xB2, attr);
  if (first_ > 1) vaze::core::PutCell(1, col, 0x18, attr);
  if (first_ < MaxFirst()) vaze::core::PutCell(ltr, col, 0x19, attr);
}

void Viewer::DrawLinks() {
  // Scrolls just enough to show the selected row: link 13 is in row 6, so link_top_ is held
  // between 2 and 6.
  if (link_focus_) link_top_ = std::clamp(link_top_, std::max(0, sel_ / 2 - (kLinkRows - 1)), sel_ / 2);
  for (int row = 0; row < kLinkRows; ++row) {
    for (int side = 0; side < 2; ++side) {
      const int k = (link_top_ + row) * 2 + side;
      const std::uint8_t attr = k >= nlinks_ ? Slot(COL_NORMAL)
                                : link_focus_ && k == sel_ ? Slot(COL_CURRENT)
                                                           : Slot(COL_PICK);
      Put(LinkRow() + row, kLinkCols[side], k < nlinks_ ? links_[k].title : "", kHelpLinkWidth, attr);
    }
  }
  const int col = LastCol();
  const std::uint8_t attr = Slot(COL_NORMAL);
  for (int r = LinkRow() - 1; r <= LastRow() - 1; ++r) vaze::core::PutCell(r, col, 0xB0, attr);
  // The arrows are places to click, so they are drawn only with the mouse on. The pointer is then
  // moved onto the selected link.
  if (!link_focus_ || !vaze::core::S().mouse_on) return;
  if (link_top_ > 0) vaze::core::PutCell(LinkRow() - 1, col, 0x18, attr);
  if (link_top_ + kLinkRows < Pairs()) vaze::core::PutCell(LastRow() - 1, col, 0x19, attr);
  (void)ms_setpos(LinkRow() + sel_ / 2 - link_top_, kLinkCols[sel_ % 2]);
}

void Viewer::DrawHint() {
  vaze::core::FillRow(LastRow(), 0, LastCol(), vaze::core::Blank(Slot(COL_NORMAL)));
  PutText(LastRow(), 0, link_focus_ ? kLinkHint : kTextHint, Slot(COL_HINT));
}

void Viewer::DrawCommands() {
  vaze::core::FillRow(StatusRow(), 0, LastCol(), vaze::core::Blank(Slot(COL_NORMAL)));
  for (int k = 1; k <= 10; ++k) {
    const int col = 8 * (k - 1);
    char label[7];
    PutText(StatusRow(), col, std::to_string(k).c_str(), Slot(COL_NORMAL));
    PutText(StatusRow(), col + (k < 10 ? 1 : 2), txt_pad_right(label, kCommands[k - 1], 6), Slot(COL_HINT));
  }
}

void Viewer::Notice(const char* text) {
  char line[kLineSize];
  std::snprintf(line, sizeof line, " %s Press any key to continue ...", text);
  vaze::core::FillRow(LastRow(), 0, LastCol(), vaze::core::Blank(Slot(COL_NORMAL)));
  PutText(LastRow(), 0, line, Slot(COL_HINT));
  snd_low_beep();
  scr_gotoxy(LastRow(), std::min(static_cast<int>(std::strlen(line)), 78));
  scr_wait_key(1);
  DrawHint();
}

void Viewer::Exit(const char* reason) {
  // Stops View's loop, and keeps View from calling Exit a second time when the close fails.
  done_ = true;
  scr_setattr(Slot(COL_NORMAL));
  scr_clr_row(LastRow() - 1);
  scr_clr_row(LastRow());
  char why[kLineSize];
  std::snprintf(why, sizeof why, "%s", reason);
  if (file_ != nullptr) {
    // file_ is cleared before the result is looked at, so the destructor does not close it again.
    // A failed close replaces the reason in the message and becomes the error code.
    const int rc = std::fclose(file_);
    file_ = nullptr;
    if (rc != 0) {
      std::snprintf(why, sizeof why, "Error during close %s \n", kHelpFile);
      error_ = HELP_CLOSE;
    }
  }
  scr_setattr(error_ != HELP_OK ? Slot(COL_ERROR) : Slot(COL_HELP_EXIT));
  scr_gotoxy(LastRow(), 0);
  scr_printf("HELP EXIT - exit code %d, %s\n", error_, why);
}

void Viewer::ToggleLines() {
  (void)scr_lines(vaze::core::S().rows > 25 ? 0 : 1);
  for (int r = 0; r <= StatusRow(); ++r) vaze::core::FillRow(r, 0, LastCol(), vaze::core::Blank(Slot(COL_NORMAL)));
  // The new mode changes LastTextRow(), so a first_ near the end may now be too high. The command
  // bar is drawn here because Draw leaves it out.
  first_ = std::clamp(first_, 1, MaxFirst());
  DrawCommands();
  Draw();
}

void Viewer::Command(int key) {
  switch (key) {
    case keys::kF1:
      if (topic_ != 0) (void)Goto(0, 1);
      return;
    case keys::kF2:
      if (topic_ != 0) (void)Goto(static_cast<long>(dir_.up), 1);
      return;
    case keys::kF3:
      // Goto takes its arguments by value, so it can overwrite prev_topic_ and prev_first_ while
      // going back to them.
      if (prev_topic_ == kNoTopic) {
        Notice("Previous explanation dosn't exist.");
        return;
      }
      (void)Goto(prev_topic_, prev_first_);
      return;
    case keys::kF4:
      if (dir_.next == 0) {
        Notice("Next explanation dosn't exist.");
        return;
      }
      (void)Goto(static_cast<long>(dir_.next), 1);
      return;
    case keys::kF10:
    case keys::kEsc:
      Exit("Terminate by user request");
      return;
    case keys::kAltF9:
      ToggleLines();
      return;
    default:
      snd_low_beep();
  }
}

void Viewer::TextKey(int key) {
  const int page = LastTextRow() - 1;
  int first = first_;
  switch (key) {
    case keys::kHome: first = 1; break;
    case keys::kEnd: first = MaxFirst(); break;
    case keys::kUp:
    case keys::kDown:
      first += key == keys::kUp ? -1 : 1;
      if (first < 1 || first > MaxFirst()) {
        snd_low_beep();
        return;
      }
      break;
    case keys::kPgUp: first = std::max(1, first - page); break;
    case keys::kPgDn: first = std::min(MaxFirst(), first + page); break;
    case keys::kTab:
      if (!HasLinks()) {
        Notice("Additional explanation dosn't exist.");
        return;
      }
      link_focus_ = true;
      Draw();
      return;
    default:
      if ((key & 0xFF) == '-') key = keys::kF2;
      Command(key);
      return;
  }
  first_ = first;
  DrawText();
  DrawBar();
}

// Links lie in two columns, even numbers left and odd ones right. A move off the grid yields a
// number below 0 or from nlinks_ up, and the test at the end turns that into a beep.
void Viewer::LinkKey(int key) {
  int sel = sel_;
  switch (key) {
    case keys::kUp: sel -= 2; break;
    case keys::kDown:
      // With 7 links, Down from 5 gives 7, which is past the end; the case below makes it 6.
      sel += 2;
      // From the right column of the row above a lone last link, to that link.
      if (sel >= nlinks_ && nlinks_ % 2 == 1 && sel_ % 2 == 1 && sel_ / 2 == Pairs() - 2) sel = nlinks_ - 1;
      break;
    case keys::kLeft: sel = sel_ % 2 == 1 ? sel_ - 1 : -1; break;
    case keys::kRight: sel = sel_ % 2 == 0 ? sel_ + 1 : nlinks_; break;
    case keys::kPgUp:
    case keys::kPgDn:
      // Moves four rows, one fewer than are shown. PgUp stops in the top row of the same column,
      // PgDn on the last link, whichever column that is in.
      sel = key == keys::kPgUp ? std::max(sel_ - 8, sel_ % 2) : std::min(sel_ + 8, nlinks_ - 1);
      sel_ = sel;
      link_top_ = sel / 2;
      DrawLinks();
      return;
    case keys::kEnter:
    case keys::kCtrlEnter:
      Follow(sel_);
      return;
    case keys::kTab:
      link_focus_ = false;
      Draw();
      return;
    default:
      Command(key);
      return;
  }
  if (sel < 0 || sel >= nlinks_) {
    snd_low_beep();
    return;
  }
  sel_ = sel;
  DrawLinks();
}

int Viewer::LinkAt(int row, int col) const {
  if (!HasLinks() || row < LinkRow() || row >= LinkRow() + kLinkRows) return -1;
  for (int side = 0; side < 2; ++side) {
    if (col < kLinkCols[side] || col >= kLinkCols[side] + kHelpLinkWidth) continue;
    const int k = (link_top_ + row - LinkRow()) * 2 + side;
    return k < nlinks_ ? k : -1;
  }
  return -1;
}

void Viewer::Select(int link) {
  sel_ = link;
  if (link_focus_) {
    DrawLinks();
    return;
  }
  link_focus_ = true;
  Draw();
}

void Viewer::Click(int row, int col, int buttons) {
  if (row == StatusRow()) {
    const int entry = col / 8;
    if (entry <= 3 || entry == 9) {
      // A function key has its scan code in the high byte, and F1 to F10 follow one another, so
      // entry 1 gives kF1 + 0x100, which is F2.
      Command(entry == 9 ? keys::kF10 : keys::kF1 + entry * 0x100);
      return;
    }
    snd_low_beep();
    return;
  }
  const int link = LinkAt(row, col);
  if (link >= 0) {
    Select(link);
    if ((buttons & 2) != 0) Follow(link);
    return;
  }
  const int ltr = LastTextRow();
  if (link_focus_) {
    if (col == LastCol() && row == LinkRow() - 1) {
      LinkKey(keys::kPgUp);
    } else if (col == LastCol() && row == LastRow() - 1) {
      LinkKey(keys::kPgDn);
    } else if (row < LinkRow()) {
      link_focus_ = false;
      Draw();
    }
    return;
  }
  if (col != LastCol() || row < 1 || row > ltr) return;
  const int thumb = Thumb();
  // The bottom row is tested before the thumb, because Thumb() returns that row when the whole
  // text fits; Down then just beeps.
  if (row == ltr) {
    TextKey(keys::kDown);
  } else if (row == 1 || row == thumb) {
    TextKey(keys::kUp);
  } else {
    TextKey(row < thumb ? keys::kPgUp : keys::kPgDn);
  }
}

void Viewer::View(int topic) {
  DrawCommands();
  // Topic 0 is the fallback for a topic that cannot be read. The error_ tests keep a memory error
  // from being retried or replaced by HELP_NO_FILE.
  if (!Goto(topic, 1) && error_ == HELP_OK && !Goto(0, 1) && error_ == HELP_OK) error_ = HELP_NO_FILE;
  while (!done_ && error_ == HELP_OK) {
    vaze::core::Click click{};
    if (vaze::core::WaitInput(&click)) {
      const int key = vaze::core::ReadKey();
      if (link_focus_) {
        LinkKey(key);
      } else {
        TextKey(key);
      }
      continue;
    }
    Click(click.row, click.col, click.buttons);
    vaze::core::WaitButtonsUp();
  }
  // After a failed close Exit has already run, and its message stands.
  if (error_ != HELP_OK && !done_) Exit("Terminate by error code");
  FreeLinks();
  (void)scr_lines(0);
}

}  // namespace

// key needs room for kHelpKeySize + 1 bytes. Only the program part is lowercased, so context and
// item must match the case used in the file.
void help_key(char* key, const char* program, const char* context, const char* item) {
  KeyPart(key, program, kProgramChars, true);
  KeyPart(key + kProgramChars, context, kPartChars, false);
  KeyPart(key + kPrefixChars, item, kPartChars, false);
  key[kHelpKeySize] = '\0';
}

int help_show(const char* program, const char* context, const char* item) {
  const int attr = scr_getattr();
  ScrSaveBlock* saved = scr_save_scr();
  if (saved == nullptr) scr_wait_msg("Help: Unable to save scr");
  for (int r = 0; r <= LastRow(); ++r) vaze::core::FillRow(r, 0, LastCol(), vaze::core::Blank(Slot(COL_NORMAL)));
  Viewer v;
  const int topic = v.Find(program, context, item);
  if (v.error() == HELP_OK) v.View(topic);
  scr_rest_scr(saved);
  scr_setattr(attr);
  return v.error();
}
