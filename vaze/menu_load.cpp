// The menu file loader.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/dos/dosfs.h"
#include "vaze/internal/core.h"
#include "vaze/lines.h"
#include "vaze/menu.h"
#include "vaze/message.h"
#include "vaze/screen.h"
#include "vaze/text.h"

namespace {

constexpr int kLineSize = 79;  // the reader's buffer: 77 characters and a line end fit
constexpr int kTitleChars = kMenuTitleSize - 1;
constexpr int kDescChars = kMenuDescSize - 1;
constexpr int kNameChars = kMenuNameSize - 1;
constexpr int kMaxNodes = 32767;  // node links are signed 16-bit
constexpr int kMaxChildren = 255;

// Length-aware field readers in the manner of sscanf's conversions; each moves *p past what it
// read and fails (false) when its field is missing.
void SkipBlanks(const char** p) {
  while (**p == ' ' || **p == '\t') ++*p;
}

bool ReadInt(const char** p, long* v) {
  SkipBlanks(p);
  char* end = nullptr;
  *v = std::strtol(*p, &end, 10);
  if (end == *p) return false;
  *p = end;
  return true;
}

bool ReadHex(const char** p, unsigned long* v) {
  SkipBlanks(p);
  if (**p == '-' || **p == '+') return false;
  char* end = nullptr;
  *v = std::strtoul(*p, &end, 16);
  if (end == *p) return false;
  *p = end;
  return true;
}

// A word (" %s"), of which the first `keep` characters are kept.
bool ReadWord(const char** p, char* out, int keep) {
  SkipBlanks(p);
  int n = 0;
  for (; **p != '\0' && **p != ' ' && **p != '\t'; ++*p)
    if (n < keep) out[n++] = **p;
  out[n] = '\0';
  return n > 0;
}

// Up to `width` characters as they stand (" %Nc").
bool ReadChars(const char** p, char* out, int width) {
  SkipBlanks(p);
  int n = 0;
  for (; n < width && (*p)[n] != '\0'; ++n) out[n] = (*p)[n];
  out[n] = '\0';
  *p += n;
  return n > 0;
}

std::int16_t Short(long v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v)); }

struct Loader {
  std::FILE* file = nullptr;
  MenuHandle* handle = nullptr;
  char (*names)[kMenuNameSize] = nullptr;
  const char** name_ptrs = nullptr;
  std::vector<std::string> node_lines;  // for the messages of the checks after reading
  char line[kLineSize + 1] = {};

  ~Loader() {
    if (file != nullptr) std::fclose(file);
    vaze::core::Give(name_ptrs);
    vaze::core::Give(names);
  }

  void FreeHandle() {
    if (handle == nullptr) return;
    vaze::core::Give(handle->nodes);
    vaze::core::Give(handle->enabled);
    vaze::core::Give(handle);
    handle = nullptr;
  }

  // A format error with its message; the line is the one that failed.
  int Fail(const char* format, const char* text) {
    scr_wait_msgf(format, text);
    return MENU_FORMAT;
  }
  int Fail(const char* format, int n) {
    scr_wait_msgf(format, n);
    return MENU_FORMAT;
  }
  // The message of a node line that the checks refuse.
  int FailNode(int i) {
    const MenuNode& n = handle->nodes[i];
    return Fail(n.is_item != 0 ? "menu:Menu item line error on %s" : "menu:Menu line error on %s",
                node_lines[static_cast<std::size_t>(i)].c_str());
  }

  char* Counting() { return ln_next_with(file, line, kLineSize, ' '); }

  int Header(int funcs);
  int Functions();
  int Node(int i);
  int Check();
  void Link();
};

int Loader::Header(int funcs) {
  if (Counting() == nullptr) return MENU_FORMAT;
  const char* p = line;
  long f = 0, n = 0;
  if (!ReadInt(&p, &f) || !ReadInt(&p, &n)) return MENU_FORMAT;
  if (f != funcs) {
    scr_wait_msgf("menu:HDR error Need %d funcs got %d funcs", funcs, static_cast<int>(f));
    return MENU_FORMAT;
  }
  // A tree needs its root and one bar entry, and counts its nodes in 16 bits.
  if (f < 0 || n < 2 || n > kMaxNodes) return MENU_FORMAT;
  handle->func_count = static_cast<std::int16_t>(f);
  handle->node_count = static_cast<std::int16_t>(n);
  handle->nodes = static_cast<MenuNode*>(vaze::core::Take(sizeof(MenuNode) * static_cast<std::size_t>(n)));
  handle->enabled = static_cast<std::int16_t*>(vaze::core::Take(sizeof(std::int16_t) * static_cast<std::size_t>(f)));
  names = static_cast<char(*)[kMenuNameSize]>(vaze::core::Take(kMenuNameSize * static_cast<std::size_t>(f)));
  name_ptrs = static_cast<const char**>(vaze::core::Take(sizeof(const char*) * static_cast<std::size_t>(f)));
  if (handle->nodes == nullptr || handle->enabled == nullptr || names == nullptr || name_ptrs == nullptr)
    return MENU_NO_MEMORY;
  return MENU_OK;
}

int Loader::Functions() {
  for (int i = 0; i < handle->func_count; ++i) {
    if (Counting() == nullptr) return MENU_FORMAT;
    const char* p = line;
    long enable = 0;
    if (!ReadWord(&p, names[i], kNameChars) || !ReadInt(&p, &enable)) return Fail("menu:Func line error (%s)", line);
    name_ptrs[i] = names[i];
    handle->enabled[i] = Short(enable);
  }
  return MENU_OK;
}

int Loader::Node(int i) {
  MenuNode& n = handle->nodes[i];
  if (Counting() == nullptr) return Fail("menu:Premature EOF on node %d", i);
  node_lines.emplace_back(line);
  const char* p = line;
  int blanks = 0;
  while (p[blanks] == ' ') ++blanks;
  n.level = static_cast<std::uint8_t>(blanks > kMenuMaxLevel ? kMenuMaxLevel : blanks);
  p += blanks;
  const char kind = *p;
  if (kind != '\0') ++p;
  if (kind == 'M') {
    long row = 0, col = 0;
    if (!ReadInt(&p, &row) || !ReadInt(&p, &col) || !ReadChars(&p, n.title, kTitleChars))
      return Fail("menu:Menu line error on %s", line);
    // Anywhere: the engine draws clipped to the screen of the line mode in force.
    n.row = Short(row);
    n.column = Short(col);
  } else {
    char name[kMenuNameSize];
    n.is_item = 1;
    if (!ReadWord(&p, name, kNameChars) || !ReadChars(&p, n.title, kTitleChars))
      return Fail("menu:Menu item line error on %s", line);
    const int f = txt_find_name(name, name_ptrs, handle->func_count - 1);
    if (f < 0) return Fail("menu:Func %s not found on list", name);
    n.function = static_cast<std::int16_t>(f);
  }
  if (ln_read(file, line, kLineSize) == nullptr) return Fail("menu:node second line error on %d", i);
  p = line;
  unsigned long key = 0;
  if (ReadHex(&p, &key)) {
    n.key1 = Short(static_cast<long>(key));
    if (ReadHex(&p, &key)) n.key2 = Short(static_cast<long>(key));
  }
  if (Counting() == nullptr) return Fail("menu:3rd line error on node %d", i);
  p = line;
  (void)ReadChars(&p, n.description, kDescChars);
  return MENU_OK;
}

// The root must be a submenu, for the bar is its pull-down; the levels of the other nodes are
// taken as they stand. Child counts: the bar is node 1 and its siblings; any other submenu has
// the node after it and that node's siblings when that node lies deeper, and none when it does
// not (its siblings are not its children).
int Loader::Check() {
  MenuNode* nodes = handle->nodes;
  const int count = handle->node_count;
  if (nodes[0].is_item != 0) return FailNode(0);
  Link();
  for (int s = 0; s < count; ++s) {
    MenuNode& n = nodes[s];
    if (n.is_item != 0) continue;
    int children = 0;
    if (s + 1 < count && (s == 0 || nodes[s + 1].level > n.level))
      for (int c = s + 1; c != 0; c = nodes[c].next) ++children;
    if (children > kMaxChildren) return FailNode(s);
    n.children = static_cast<std::uint8_t>(children);
  }
  return MENU_OK;
}

// Next siblings and hot letters.
void Loader::Link() {
  MenuNode* nodes = handle->nodes;
  const int count = handle->node_count;
  for (int i = 1; i < count; ++i) {
    for (int j = i + 1; j < count && nodes[j].level >= nodes[i].level; ++j) {
      if (nodes[j].level == nodes[i].level) {
        nodes[i].next = static_cast<std::int16_t>(j);
        break;
      }
    }
  }
  for (int i = 0; i < count; ++i) {
    MenuNode& n = nodes[i];
    n.hot = ' ';
    n.hot_pos = 0;
    for (int k = 0; n.title[k] != '\0'; ++k) {
      if (n.title[k] >= 'A' && n.title[k] <= 'Z') {
        n.hot = static_cast<std::int16_t>(static_cast<unsigned char>(n.title[k]));
        n.hot_pos = static_cast<std::uint8_t>(k);
        break;
      }
    }
  }
}

int Load(Loader* l, const char* file, int funcs) {
  std::string host;
  if (dosfs::HostPath(file, &host) != dosfs::DOS_OK) return MENU_NO_FILE;
  l->file = std::fopen(host.c_str(), "rb");
  if (l->file == nullptr) return MENU_NO_FILE;
  l->handle = static_cast<MenuHandle*>(vaze::core::Take(sizeof(MenuHandle)));
  if (l->handle == nullptr) return MENU_NO_MEMORY;
  int rc = l->Header(funcs);
  if (rc == MENU_OK) rc = l->Functions();
  for (int i = 0; rc == MENU_OK && i < l->handle->node_count; ++i) rc = l->Node(i);
  if (rc == MENU_OK) rc = l->Check();
  return rc;
}

}  // namespace

int menu_load(const char* file, MenuHandle** handle, int funcs) {
  scr_state.menu_result = 0;
  *handle = nullptr;
  Loader l;
  const int rc = Load(&l, file, funcs);
  if (rc != MENU_OK) {
    l.FreeHandle();
    return rc;
  }
  *handle = l.handle;
  l.handle = nullptr;
  return MENU_OK;
}

int menu_free(MenuHandle** handle) {
  scr_state.menu_result = 0;
  if (handle == nullptr || *handle == nullptr) return MENU_NO_HANDLE;
  vaze::core::Give((*handle)->nodes);
  vaze::core::Give((*handle)->enabled);
  vaze::core::Give(*handle);
  *handle = nullptr;
  return MENU_OK;
}
