// Code pages, input decoding and screen rendering of the terminal backend.
#include "platform/dos/terminal.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/dos/keys.h"

namespace dosm::term {
namespace {

// Code page 437, bytes 00h..1Fh (the glyphs the text screen shows for them), 7Fh and 80h..FFh.
constexpr char16_t kLow[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 00
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 10
};
// Indexed by byte - 80h. Code page 862 uses it too, from 9Bh on.
constexpr char16_t kHigh[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 80
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 90
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A0
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B0
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C0
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D0
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E0
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F0
};
// Code page 1252 (the Windows character set), 80h..9Fh; A0h..FFh are Latin-1 itself. The five
// bytes without a character show as the replacement character.
constexpr char16_t kWindows80[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,  // 80
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,  // 90
};
constexpr char16_t kReplacement = 0xFFFD;
constexpr char16_t kHouse = 0x2302;       // 7Fh
constexpr char16_t kAlef = 0x05D0;        // code page 862: 80h..9Ah are alef..tav
constexpr std::uint8_t kLastHebrew = 0x9A;

constexpr char kEsc = 0x1B;

// Writes one to three bytes, enough for code points up to FFFFh and so for all the tables here.
// U+05D0 becomes D7 90, and U+2591 becomes E2 96 91.
void AppendUtf8(std::string* out, char32_t cp) {
  if (cp < 0x80) {
    *out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    *out += static_cast<char>(0xC0 | (cp >> 6));
    *out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *out += static_cast<char>(0xE0 | (cp >> 12));
    *out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The DOS colour order (blue first) in ANSI's (red first).
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Scan codes by key: plain, Shift, Ctrl, Alt (0: as plain).
struct Navigation {
  // Shift has no field, because WithModifiers returns the plain key for it.
  std::uint8_t plain, ctrl, alt;
};
constexpr Navigation kNavigation[] = {
    {0x48, 0x8D, 0x98}, {0x50, 0x91, 0xA0}, {0x4B, 0x73, 0x9B}, {0x4D, 0x74, 0x9D},  // up down left right
    {0x47, 0x77, 0x97}, {0x4F, 0x75, 0x9F}, {0x49, 0x84, 0x99}, {0x51, 0x76, 0xA1},  // home end pgup pgdn
    {0x52, 0x92, 0xA2}, {0x53, 0x93, 0xA3},                                          // insert delete
};

std::uint16_t Scan(int scan) { return static_cast<std::uint16_t>(scan << 8); }

// F1..F12 by number with the modifier bits (1 Shift, 2 Alt, 4 Ctrl).
std::uint16_t Function(int n, int bits) {
  // Alt is tested first, then Ctrl, then Shift, so a combination counts as the first one that
  // matches. F11 with Ctrl is 85h + 4 = 89h, and F3 with Shift is 54h + 2 = 56h.
  if (n >= 11) {
    const int base = n == 11 ? 0x85 : 0x86;
    if ((bits & 2) != 0) return Scan(base + 6);
    if ((bits & 4) != 0) return Scan(base + 4);
    if ((bits & 1) != 0) return Scan(base + 2);
    return Scan(base);
  }
  if ((bits & 2) != 0) return Scan(0x68 + n - 1);
  if ((bits & 4) != 0) return Scan(0x5E + n - 1);
  if ((bits & 1) != 0) return Scan(0x54 + n - 1);
  return Scan(0x3B + n - 1);
}

// Alt with a typed character.
std::uint16_t AltOf(unsigned char c) {
  if (std::isalnum(c) != 0) return keys::Alt(static_cast<char>(c));
  switch (c) {
    case '-': return 0x8200;
    case '=': return 0x8300;
    case '\r': return 0x1C00;
    case '\t': return 0xA500;
    case 0x7F:
    case 0x08: return 0x0E00;
    default: break;
  }
  // The scan code stays and the character byte is cleared. A result of 0 tells the callers that
  // Alt does not combine with the character.
  if (c >= 0x20 && c <= 0x7E) return static_cast<std::uint16_t>(keys::Char(c) & 0xFF00);
  return 0;
}

// A control character as the BIOS reads it.
std::uint16_t Control(unsigned char c) {
  // Tab, Enter, Ctrl+Enter and Backspace arrive as the same bytes as Ctrl with I, M, J and H, so
  // they must be picked out before the letter rule below.
  switch (c) {
    case 0x00: return 0x0300;
    case '\t': return keys::kTab;
    case '\r': return keys::kEnter;
    case '\n': return keys::kCtrlEnter;
    case 0x08:
    case 0x7F: return keys::kBackspace;
    case 0x1C: return 0x2B1C;
    case 0x1D: return 0x1B1D;
    case 0x1E: return 0x071E;
    case 0x1F: return 0x0C1F;
    // What remains is 01h..1Ah, since DecodeOne hands Esc to Escape: 01h becomes 'a' and 1Ah
    // becomes 'z'.
    default: break;
  }
  // Ctrl with a letter: the letter's scan code.
  return static_cast<std::uint16_t>((keys::Char(static_cast<unsigned char>('a' + c - 1)) & 0xFF00) | c);
}

}  // namespace

char32_t CodePoint(std::uint8_t byte, int codepage) {
  if (codepage == kCodePage1252) {
    if (byte < 0x20 || byte == 0x7F) return U' ';
    if (byte < 0x80 || byte >= 0xA0) return byte;
    return kWindows80[byte - 0x80];
  }
  if (byte < 0x20) return kLow[byte];
  if (byte < 0x7F) return byte;
  if (byte == 0x7F) return kHouse;
  // 9Ah gives 05D0h + 1Ah = 05EAh. Higher bytes fall through to the glyphs shared with code page
  // 437.
  if (codepage == kCodePage862 && byte <= kLastHebrew) return static_cast<char32_t>(kAlef + (byte - 0x80));
  return kHigh[byte - 0x80];
}

std::string Utf8(std::uint8_t byte, int codepage) {
  std::string s;
  AppendUtf8(&s, CodePoint(byte, codepage));
  return s;
}

// Searches the upper half by running CodePoint on each byte, so the two directions cannot drift
// apart. U+00E9 is found at 82h in code page 437, but gives -1 in 862, where a Hebrew letter holds
// that byte.
int ByteOf(char32_t cp, int codepage) {
  // Several bytes of code page 1252 map to this mark, and a search would return the first of them
  // as if it were a real character.
  if (cp == kReplacement) return -1;
  for (int b = 0x80; b <= 0xFF; ++b)
    if (CodePoint(static_cast<std::uint8_t>(b), codepage) == cp) return b;
  return -1;
}

std::uint16_t WithModifiers(std::uint16_t key, int modifier) {
  // The parameter is the modifier bits plus one: 5 means bits 4, Ctrl. With it, 4800h becomes
  // 8D00h.
  const int bits = modifier > 1 ? modifier - 1 : 0;
  const int scan = key >> 8;
  // A nonzero low byte means the key carries a character, so it is not a plain navigation or
  // function code and stays unchanged.
  if (bits == 0 || (key & 0xFF) != 0) return key;
  for (const Navigation& n : kNavigation) {
    if (n.plain != scan) continue;
    if ((bits & 2) != 0) return Scan(n.alt);
    if ((bits & 4) != 0) return Scan(n.ctrl);
    return key;  // Shift: the same code, the BIOS keeps Shift in its flags
  }
  if (scan >= 0x3B && scan <= 0x44) return Function(scan - 0x3B + 1, bits);
  if (scan == 0x85 || scan == 0x86) return Function(scan == 0x85 ? 11 : 12, bits);
  return key;
}

void KeyDecoder::Feed(const char* bytes, std::size_t n) {
  buffer_.append(bytes, n);
  Parse();
}

// Decodes until the buffer is empty or DecodeOne reports an unfinished sequence, whose bytes stay
// for the next Feed or for Expire. DecodeOne must return at least 1 whenever it is not waiting, or
// the loop would stop on bytes that can never complete.
void KeyDecoder::Parse() {
  while (!buffer_.empty()) {
    const std::size_t used = DecodeOne();
    if (used == 0) return;
    buffer_.erase(0, used);
  }
}

bool KeyDecoder::Next(InputEvent* out) {
  if (ready_.empty()) return false;
  *out = ready_.front();
  ready_.pop_front();
  return true;
}

void KeyDecoder::Expire() {
  if (buffer_.empty()) return;
  if (buffer_[0] == kEsc) {
    // Esc Esc: Alt with Esc; a lone Esc: Esc; Esc with an unfinished sequence: Alt with its
    // introducer.
    if (buffer_.size() >= 2 && buffer_[1] == kEsc) {
      Key(0x0100);
      buffer_.erase(0, 2);
    } else if (buffer_.size() >= 2) {
      // With Esc [ 1 left waiting, '[' is tried as Alt with '[' and the 1 is then typed as itself.
      const std::uint16_t code = AltOf(static_cast<unsigned char>(buffer_[1]));
      if (code != 0) Key(code);
      buffer_.erase(0, 2);
    } else {
      Key(keys::kEsc);
      buffer_.erase(0, 1);
    }
    // The bytes behind the expired Esc may already be complete, and otherwise only the next Feed
    // would decode them.
    Parse();
    return;
  }
  buffer_.clear();  // the start of a character that never ended
}

// Tells the kinds of input apart by the first byte alone. Results go to ready_ through Key or, for
// the mouse, directly; the return value only says how many bytes to drop.
std::size_t KeyDecoder::DecodeOne() {
  const auto c = static_cast<unsigned char>(buffer_[0]);
  if (c == kEsc) return Escape();
  if (c < 0x20 || c == 0x7F) {
    Key(Control(c));
    return 1;
  }
  if (c < 0x80) {
    Key(keys::Char(c));
    return 1;
  }
  // UTF-8: a character of the code page is typed as its byte (as Alt with the keypad would).
  const std::size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  if (len == 1) return 1;  // a stray continuation byte
  // A character split between two reads waits here for its remaining bytes.
  if (buffer_.size() < len) return 0;
  char32_t cp = c & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
  for (std::size_t i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(buffer_[i]);
    // The offending byte is not consumed, so it is decoded afresh: C3 41 loses the C3 and types
    // 'A'.
    if ((b & 0xC0) != 0x80) return i;  // broken: drop what came so far
    cp = cp << 6 | (b & 0x3F);
  }
  // D7 90 decodes to U+05D0, which code page 862 has at 80h, so the key is 0080h with scan code 0.
  // A character the page lacks is consumed without producing a key.
  const int byte = ByteOf(cp, codepage_);
  if (byte >= 0) Key(static_cast<std::uint16_t>(byte));
  return len;
}

std::size_t KeyDecoder::Escape() {
  if (buffer_.size() < 2) return 0;
  const auto c1 = static_cast<unsigned char>(buffer_[1]);
  if (c1 == '[') return Csi(2, false);
  if (c1 == 'O') return Ss3(2, false);
  if (c1 == kEsc) {
    // Esc Esc is either Alt with Esc or the start of an Alt sequence such as Esc Esc [ A, and only
    // the third byte decides. If none comes, Expire settles it.
    if (buffer_.size() < 3) return 0;
    if (buffer_[2] == '[') return Csi(3, true);
    if (buffer_[2] == 'O') return Ss3(3, true);
    Key(0x0100);
    return 2;
  }
  const std::uint16_t code = AltOf(c1);
  if (code != 0) {
    Key(code);
    return 2;
  }
  return 1;  // Esc before a character Alt does not combine with: the character alone follows
}

// `start` is the index after the introducer: 2, or 3 when a second Esc in front stands for Alt.
// Modifier 3 is Alt in WithModifiers' numbering. An unknown letter is consumed without a key, so
// it is not typed as text.
std::size_t KeyDecoder::Ss3(std::size_t start, bool alt) {
  if (buffer_.size() <= start) return 0;
  const int modifier = alt ? 3 : 1;
  switch (buffer_[start]) {
    case 'A': Key(WithModifiers(keys::kUp, modifier)); break;
    case 'B': Key(WithModifiers(keys::kDown, modifier)); break;
    case 'C': Key(WithModifiers(keys::kRight, modifier)); break;
    case 'D': Key(WithModifiers(keys::kLeft, modifier)); break;
    case 'H': Key(WithModifiers(keys::kHome, modifier)); break;
    case 'F': Key(WithModifiers(keys::kEnd, modifier)); break;
    case 'P': case 'Q': case 'R': case 'S': Key(Function(buffer_[start] - 'P' + 1, alt ? 2 : 0)); break;
    case 'M': Key(keys::kEnter); break;  // the keypad's Enter
    default: break;
  }
  return start + 1;
}

std::size_t KeyDecoder::Csi(std::size_t start, bool alt) {
  // Linux console function keys: CSI [ A..E.
  if (buffer_.size() > start && buffer_[start] == '[') {
    // The letter after the second '[' has not come yet.
    if (buffer_.size() <= start + 1) return 0;
    const char f = buffer_[start + 1];
    if (f >= 'A' && f <= 'E') Key(Function(f - 'A' + 1, alt ? 2 : 0));
    return start + 2;
  }
  std::size_t i = start;
  const bool sgr_mouse = i < buffer_.size() && buffer_[i] == '<';
  if (sgr_mouse) ++i;
  // Parameter and intermediate bytes lie in 20h..3Fh; the first byte outside that range ends the
  // scan.
  while (i < buffer_.size() && static_cast<unsigned char>(buffer_[i]) >= 0x20 &&
         static_cast<unsigned char>(buffer_[i]) <= 0x3F)
    ++i;
  // Without a final byte nothing is consumed, and the whole sequence is scanned again when more
  // arrives.
  if (i >= buffer_.size()) return 0;
  const char final = buffer_[i];
  const std::size_t used = i + 1;
  if (static_cast<unsigned char>(final) < 0x40 || static_cast<unsigned char>(final) > 0x7E) return used;
  // The numeric parameters.
  long p[4] = {0, 0, 0, 0};
  int np = 0;
  const std::string params = buffer_.substr(start + (sgr_mouse ? 1 : 0), i - start - (sgr_mouse ? 1 : 0));
  // Splits at semicolons and keeps at most four fields; an empty field reads as 0. For Esc [ 1 ; 5
  // A this gives p = {1, 5} and np = 2.
  for (std::size_t k = 0; k <= params.size() && np < 4;) {
    const std::size_t semi = params.find(';', k);
    const std::string field = params.substr(k, semi == std::string::npos ? std::string::npos : semi - k);
    p[np++] = std::strtol(field.c_str(), nullptr, 10);
    if (semi == std::string::npos) break;
    k = semi + 1;
  }
  if (sgr_mouse) {
    if (final != 'M' && final != 'm') return used;
    const long b = p[0];
    if ((b & 64) != 0) return used;  // the wheel
    // The report numbers the buttons left, middle, right as 0, 1, 2, while InputEvent has left,
    // right, middle in bits 0, 1, 2. The value 3 names no button and changes nothing.
    const int bit = (b & 3) == 0 ? 1 : (b & 3) == 2 ? 2 : (b & 3) == 1 ? 4 : 0;
    // Bit 32 marks motion, which must leave the held buttons alone. Otherwise 'M' is a press and
    // 'm' a release.
    if ((b & 32) == 0) {
      if (final == 'M') {
        buttons_ |= bit;
      } else {
        buttons_ &= ~bit;
      }
    }
    // Reports give the column first and count from 1: Esc [ < 0 ; 10 ; 5 M is the left button at
    // row 4, column 9.
    ready_.push_back({InputEvent::Kind::Mouse, 0, static_cast<int>(p[2] - 1), static_cast<int>(p[1] - 1), buttons_});
    return used;
  }
  int modifier = np >= 2 ? static_cast<int>(p[1]) : 1;
  // Adds Alt to the modifiers the sequence already names: 5 (Ctrl) becomes (4 | 2) + 1 = 7.
  if (alt) modifier = ((modifier - 1) | 2) + 1;
  std::uint16_t key = 0;
  switch (final) {
    case 'A': key = keys::kUp; break;
    case 'B': key = keys::kDown; break;
    case 'C': key = keys::kRight; break;
    case 'D': key = keys::kLeft; break;
    case 'H': key = keys::kHome; break;
    case 'F': key = keys::kEnd; break;
    case 'Z': key = keys::kShiftTab; break;
    case 'P': case 'Q': case 'R': case 'S': key = Scan(0x3B + final - 'P'); break;
    case '~':
      switch (p[0]) {
        case 1: case 7: key = keys::kHome; break;
        case 2: key = keys::kInsert; break;
        case 3: key = keys::kDelete; break;
        case 4: case 8: key = keys::kEnd; break;
        case 5: key = keys::kPgUp; break;
        case 6: key = keys::kPgDn; break;
        // 11..15 are F1..F5, so 15 gives 3Bh + 4 = 3Fh.
        case 11: case 12: case 13: case 14: case 15: key = Scan(0x3B + static_cast<int>(p[0]) - 11); break;
        // The terminal's numbering skips 16, so F6..F10 need their own base: 17 gives 40h and 21
        // gives 44h.
        case 17: case 18: case 19: case 20: case 21: key = Scan(0x40 + static_cast<int>(p[0]) - 17); break;
        case 23: key = Scan(0x85); break;
        case 24: key = Scan(0x86); break;
        default: break;
      }
      break;
    default: break;
  }
  // Shift+Tab already includes its modifier and bypasses the lookup. Unrecognized sequences leave
  // key at 0 and type nothing.
  if (key != 0) Key(key == keys::kShiftTab ? key : WithModifiers(key, modifier));
  return used;
}

// Each sequence starts with a reset (0), so it does not depend on the attribute sent before it.
std::string Sgr(std::uint8_t attr, bool blink, bool mono) {
  std::string s = "\x1b[0";
  if (mono) {
    // The mask drops the intensity and blink bits, so 08h still counts as hidden and 78h as
    // reverse.
    const int a = attr & 0x77;
    if (a == 0x00) {
      s += ";30;40";
    } else if (a == 0x70) {
      s += ";30;47";
    } else {
      s += (attr & 0x08) != 0 ? ";97;40" : ";37;40";
      if ((attr & 0x07) == 0x01) s += ";4";
    }
  } else {
    // With `blink` the top bit means blinking and leaves three bits for the background; without it
    // the bit makes the background bright. 9Fh is 97;44 with ;5 in the first case and 97;104 in
    // the second.
    const int fg = attr & 0x0F, bg = blink ? (attr >> 4) & 0x07 : attr >> 4;
    s += ";" + std::to_string(fg < 8 ? 30 + kAnsi[fg] : 90 + kAnsi[fg - 8]);
    s += ";" + std::to_string(bg < 8 ? 40 + kAnsi[bg] : 100 + kAnsi[bg - 8]);
  }
  if (blink && (attr & 0x80) != 0) s += ";5";
  return s + "m";
}

const char kEnterScreen[] = "\x1b[?1049h\x1b[8l\x1b[?7l\x1b[0m\x1b[2J\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";
// Turns the cursor back on as well, since Frame may have left it hidden.
const char kLeaveScreen[] = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l\x1b[0m\x1b[8h\x1b[?7h\x1b[?25h\x1b[?1049l";

// Compares `words` with shown_, the copy of what was last sent, and updates that copy as it builds
// the output. The caller must therefore send every returned string, or later frames will skip
// cells the terminal never received.
std::string Renderer::Frame(const std::uint16_t* words, int rows, int cols, const Cursor& cursor, bool blink,
                            bool mono) {
  std::string out;
  const std::size_t cells = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
  if (!valid_ || rows != rows_ || cols != cols_ || blink != blink_ || mono != mono_) {
    out += "\x1b[0m\x1b[2J";
    shown_.assign(cells, 0);
    rows_ = rows;
    cols_ = cols;
    blink_ = blink;
    mono_ = mono;
    cursor_ = {-1, -1, false};
    valid_ = true;
    // Nothing matches what is shown: every cell goes out.
    for (std::size_t i = 0; i < cells; ++i) shown_[i] = static_cast<std::uint16_t>(~words[i]);
  }
  // No cell or attribute matches -1, so the first changed cell always gets a position and a colour
  // sequence.
  int at_row = -1, at_col = -1, attr = -1;
  bool wrote = false;
  // Cells outside the terminal are not marked as shown; when the terminal's size changes, SetSize
  // invalidates the frame and they are looked at again.
  for (int r = 0; r < rows && r < term_rows_; ++r) {
    for (int c = 0; c < cols && c < term_cols_; ++c) {
      const std::size_t i = static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(c);
      const std::uint16_t w = words[i];
      if (w == shown_[i]) continue;
      shown_[i] = w;
      if (!wrote) out += "\x1b[?25l";
      wrote = true;
      // Writing a cell moves the terminal's cursor one to the right, so a run of neighbours needs
      // a single move: changes in row 0, columns 5 and 6, send only ESC[1;6H.
      if (r != at_row || c != at_col) out += "\x1b[" + std::to_string(r + 1) + ";" + std::to_string(c + 1) + "H";
      const int a = w >> 8;
      if (a != attr) out += Sgr(static_cast<std::uint8_t>(a), blink, mono);
      attr = a;
      out += Utf8(static_cast<std::uint8_t>(w & 0xFF), codepage_);
      at_row = r;
      at_col = c + 1;
    }
  }
  // A cursor beyond the terminal's edge is treated as hidden, because the terminal would put it on
  // some other cell.
  const bool visible = cursor.visible && cursor.row < term_rows_ && cursor.col < term_cols_;
  // Writing cells hid and moved the cursor, so it must be placed again even if the program did not
  // touch it.
  if (wrote || cursor.row != cursor_.row || cursor.col != cursor_.col || visible != cursor_.visible) {
    if (visible) {
      out += "\x1b[" + std::to_string(cursor.row + 1) + ";" + std::to_string(cursor.col + 1) + "H\x1b[?25h";
    } else if (!wrote) {
      // When cells were written, the cursor has already been hidden above.
      out += "\x1b[?25l";
    }
    cursor_ = {cursor.row, cursor.col, visible};
  }
  return out;
}

}  // namespace dosm::term
