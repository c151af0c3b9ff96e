// Marker-aware dialog data exchange, range checks, number scanning and the file fillers.
#include "plugins/framework/exchange.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "plugins/framework/fieldtable.h"

namespace framework {
namespace {

// Moves numbers between dialog controls and members, checks their ranges, and fills combo and list
// boxes from text files. On load a value becomes text, with two reserved values per type shown as
// marker texts. On save the text is compared with the markers first and only then scanned, so a
// member changes only after a successful scan; byte edits alone skip that check. The range checks
// run after the exchange of the same field and stay quiet once it has failed. Exchange and range
// messages share one owner window, set through SetValidationOwner.
constexpr AfxStringResource kStrings[] = {
    {IDP_PARSE_INTEGER, "You must enter Number in this field."},
    {IDP_PARSE_REAL, "You must enter Number in this field."},
    {IDP_PARSE_INTEGER_RANGE, "Number entered is invalid.\nNumber must be between %1 and %2."},
    {IDP_PARSE_REAL_RANGE, "Number entered is invalid.\nNumber must be between %1 and %2."},
};

constexpr double kDoubleMarkerNotApplicable = 1.7976931348623157e308;  // DBL_MAX
// Markers are recognised by exact equality, so this literal must stay digit for digit what stored
// data holds; a neighbouring double would be shown as an ordinary number.
constexpr double kDoubleMarkerAny = 1.7976931348623156e306;
constexpr int kTextMax = 64;     // characters read from an edit
constexpr int kLineSize = 100;   // a file line and its terminator

// Shared by every validation box. While it is 0 the boxes have no owner and leave the dialog
// enabled behind them.
HWND g_validationOwner = 0;

enum class Kind { Byte, Short, Word, Long, Dword, None };

// Matches the whole string, so "%5d" or "%i" gives None and the callers then exchange nothing.
Kind KindOf(const char* format) {
  if (format == nullptr) return Kind::None;
  if (std::strcmp(format, "%b") == 0) return Kind::Byte;
  if (std::strcmp(format, "%d") == 0) return Kind::Short;
  if (std::strcmp(format, "%u") == 0) return Kind::Word;
  if (std::strcmp(format, "%ld") == 0) return Kind::Long;
  if (std::strcmp(format, "%lu") == 0) return Kind::Dword;
  return Kind::None;
}

const char* SkipBlanks(const char* p) {
  while (*p == ' ' || *p == '\t') ++p;
  return p;
}

// The leading decimal integer as strtol, strtoul and atoi see it: white space, one sign,
// digits. `magnitude` stops growing past 2^40 (beyond any 32-bit limit); `wrapped` is the
// value modulo 2^32, as a 16-bit runtime's accumulator kept its low bits.
struct Integer {
  bool negative = false;
  bool digits = false;
  std::uint64_t magnitude = 0;
  std::uint32_t wrapped = 0;
  const char* end = nullptr;  // the start of the text when there are no digits
};

Integer ParseInteger(const char* text) {
  Integer n;
  n.end = text;
  const char* p = text;
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  // The sign is consumed even when no digit follows; `end` still points at the start then, so a
  // lone "-" counts as unread text.
  if (*p == '+' || *p == '-') n.negative = *p++ == '-';
  for (; *p >= '0' && *p <= '9'; ++p) {
    const unsigned d = static_cast<unsigned>(*p - '0');
    n.digits = true;
    // The test comes before the multiplication, so the result stays below 2^44 and Strtol32 can
    // negate it as a signed 64-bit value without overflow.
    if (n.magnitude < (std::uint64_t{1} << 40)) n.magnitude = n.magnitude * 10 + d;
    // Unsigned arithmetic wraps by definition: "4294967297" leaves 1 here while `magnitude` holds
    // the full number.
    n.wrapped = n.wrapped * 10u + d;
  }
  if (n.digits) n.end = p;
  return n;
}

// strtol and strtoul of a 32-bit long, out-of-range texts giving the limit.
std::int64_t Strtol32(const Integer& n) {
  // Works in 64 bits so that the sign can be applied before clamping: "-2147483648" passes
  // unchanged, and "3000000000" gives 2147483647.
  const std::int64_t v = n.negative ? -static_cast<std::int64_t>(n.magnitude) : static_cast<std::int64_t>(n.magnitude);
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return v;
}

std::uint32_t Strtoul32(const Integer& n) {
  // The limit is tested before the sign, so "-5000000000" gives 4294967295, while "-1" is negated
  // modulo 2^32 and gives 4294967295 as well.
  if (n.magnitude > UINT32_MAX) return UINT32_MAX;
  const auto m = static_cast<std::uint32_t>(n.magnitude);
  return n.negative ? static_cast<std::uint32_t>(0u - m) : m;
}

// The leading decimal real as strtod of the 16-bit runtime saw it; `end` as strtod sets it.
double ParseReal(const char* text, const char** end) {
  *end = text;
  const char* p = text;
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  const char* start = p;
  if (*p == '+' || *p == '-') ++p;
  bool digits = false;
  for (; *p >= '0' && *p <= '9'; ++p) digits = true;
  if (*p == '.')
    for (++p; *p >= '0' && *p <= '9'; ++p) digits = true;
  // A sign or a point alone is no number; `*end` still equals `text`, which tells the caller that
  // nothing was read.
  if (!digits) return 0.0;
  // An exponent counts only with at least one digit. For "1e+" the number ends before the "e", and
  // ScanReal then refuses the rest.
  if (*p == 'e' || *p == 'E') {
    const char* e = p + 1;
    if (*e == '+' || *e == '-') ++e;
    if (*e >= '0' && *e <= '9') {
      while (*e >= '0' && *e <= '9') ++e;
      p = e;
    }
  }
  *end = p;
  // strtod gets only the characters accepted above, so its wider syntax cannot slip in: "0x10" is
  // read as "0" and `*end` points at the "x".
  const std::string number(start, p);
  return std::strtod(number.c_str(), nullptr);
}

bool TrailingBlanksOnly(const char* p) { return *SkipBlanks(p) == '\0'; }

void ShowValidation(const char* text) { MessageBox(g_validationOwner, text, kValidationCaption, MB_OK); }

void ShowString(UINT id) {
  CString text;
  text.LoadString(id);
  ShowValidation(text);
}

// Reads at most kTextMax characters; a longer text is judged by its first 64 alone.
std::string EditText(HWND h) {
  char text[kTextMax + 1];
  GetWindowText(h, text, sizeof text);
  return text;
}

// Reads and writes an integer member of the kind's width.
std::int64_t GetMember(const void* member, Kind k) {
  // memcpy keeps the access valid for any alignment of `member`. The 64-bit result holds every
  // kind without changing sign, so a Dword of 4294967295 stays positive.
  switch (k) {
    case Kind::Byte: { std::uint8_t v; std::memcpy(&v, member, sizeof v); return v; }
    case Kind::Short: { std::int16_t v; std::memcpy(&v, member, sizeof v); return v; }
    case Kind::Word: { std::uint16_t v; std::memcpy(&v, member, sizeof v); return v; }
    case Kind::Long: { std::int32_t v; std::memcpy(&v, member, sizeof v); return v; }
    case Kind::Dword: { std::uint32_t v; std::memcpy(&v, member, sizeof v); return v; }
    case Kind::None: break;
  }
  return 0;
}

// Narrows without a check, keeping the low bits. ScanInteger tests the 16-bit kinds before
// calling; the byte branch of DDX_TextMarked relies on the narrowing.
void SetMember(void* member, Kind k, std::int64_t value) {
  switch (k) {
    case Kind::Byte: { const auto v = static_cast<std::uint8_t>(value); std::memcpy(member, &v, sizeof v); return; }
    case Kind::Short: { const auto v = static_cast<std::int16_t>(value); std::memcpy(member, &v, sizeof v); return; }
    case Kind::Word: { const auto v = static_cast<std::uint16_t>(value); std::memcpy(member, &v, sizeof v); return; }
    case Kind::Long: { const auto v = static_cast<std::int32_t>(value); std::memcpy(member, &v, sizeof v); return; }
    case Kind::Dword: { const auto v = static_cast<std::uint32_t>(value); std::memcpy(member, &v, sizeof v); return; }
    case Kind::None: return;
  }
}

// The two reserved values of a kind, widened to 64 bits so that they compare directly with what
// GetMember returns.
struct Markers {
  std::int64_t notApplicable;
  std::int64_t any;
};

Markers MarkersOf(Kind k) {
  switch (k) {
    case Kind::Byte: return {kByteNotApplicable, kByteAny};
    case Kind::Short: return {kShortNotApplicable, kShortAny};
    case Kind::Word: return {kWordNotApplicable, kWordAny};
    case Kind::Long: return {kLongNotApplicable, kLongAny};
    case Kind::Dword: return {kDwordNotApplicable, kDwordAny};
    case Kind::None: break;
  }
  return {-1, -1};
}

template <typename T>
void CheckIntegerRange(CDataExchange* pDX, T value, T min, T max, Kind k, const char* format) {
  const Markers m = MarkersOf(k);
  // Markers usually lie outside min..max, so they must be let through before the comparison. The
  // Failed test avoids a second message for a field whose text was already refused.
  if (pDX->Failed() || value == static_cast<T>(m.notApplicable) || value == static_cast<T>(m.any)) return;
  // Where long has 32 bits, an unsigned bound above 2147483647 turns negative here;
  // FailMinMaxInteger casts it back when `format` is an unsigned one.
  if (value < min || value > max) FailMinMaxInteger(pDX, static_cast<long>(min), static_cast<long>(max), format, IDP_PARSE_INTEGER_RANGE);
}

template <typename T>
void CheckRealRange(CDataExchange* pDX, T value, T min, T max, T notApplicable, T any, int digits) {
  if (pDX->Failed() || value == notApplicable || value == any) return;
  // Asks whether the value is inside, not outside: a NaN compares false with both bounds and so
  // reaches the report.
  if (min <= value && value <= max) return;
  FailMinMaxReal(pDX, static_cast<double>(min), static_cast<double>(max), digits, IDP_PARSE_REAL_RANGE);
}

// Whether the member's type holds the (finite) value.
bool Holds(float, double v) { return std::fabs(v) <= FLT_MAX; }
// The first parameter only selects the overload by the member's type. The float one refuses 1e39,
// for example; here nothing is left to test, as ScanReal has already refused infinities.
bool Holds(double, double) { return true; }

template <typename T>
void ExchangeReal(CDataExchange* pDX, int id, T& member, int digits, T notApplicable, T any) {
  const HWND h = pDX->PrepareEditCtrl(id);
  if (h == 0) return;
  // Loading compares with the markers before formatting, otherwise they would appear as huge
  // numbers.
  if (pDX->m_bSaveAndValidate == FALSE) {
    char text[64];
    if (member == notApplicable)
      std::snprintf(text, sizeof text, "%s", kTextNotApplicable);
    else if (member == any)
      std::snprintf(text, sizeof text, "%s", kTextAny);
    else
      RealText(text, sizeof text, static_cast<double>(member), digits);
    SetWindowText(h, text);
    return;
  }
  const std::string text = EditText(h);
  // The comparison is exact. A marker with a blank beside it goes on to ScanReal, which finds no
  // digits and refuses it.
  if (text == kTextNotApplicable) {
    member = notApplicable;
    return;
  }
  if (text == kTextAny) {
    member = any;
    return;
  }
  double v = 0.0;
  // A value the member cannot hold is refused like a text that is no number.
  if (ScanReal(text.c_str(), &v) == 0 || !Holds(member, v)) {
    // Reached before any assignment, so the member keeps its former value.
    ShowString(IDP_PARSE_REAL);
    pDX->Fail();
    return;
  }
  member = static_cast<T>(v);
}

// Lines of the file up to the first empty one, each without its line end ("\n" or "\r\n")
// and cut at 99 characters.
template <typename Add>
void ForEachLine(std::FILE* f, Add add) {
  char line[kLineSize];
  while (std::fgets(line, sizeof line, f) != nullptr) {
    std::size_t n = std::strlen(line);
    // Without a line feed, the buffer holds either an overlong line or the last line of the file.
    const bool whole = n > 0 && line[n - 1] == '\n';
    if (whole) line[--n] = '\0';
    // Not tied to `whole`: a line of 98 characters ending in "\r\n" fills the buffer up to the
    // "\r", and the "\n" is still in the file.
    if (n > 0 && line[n - 1] == '\r') line[--n] = '\0';
    // Also needed for a line of exactly 99 characters: its "\n" is still unread and would
    // otherwise come back as an empty line and end the filling early.
    if (!whole)  // the rest of an overlong line (or nothing, at the end of the file)
      for (int c = std::fgetc(f); c != EOF && c != '\n'; c = std::fgetc(f)) {
      }
    // Ends the whole reading, not just this line. A line of blanks is not empty and is passed on.
    if (n == 0) return;
    // The buffer is reused for the next line, so `add` must not keep the pointer.
    add(line);
  }
}

void FillList(HWND dialog, int id, const char* fileName, bool unique) {
  std::FILE* f = std::fopen(fileName != nullptr ? fileName : "", "r");
  // Leaves before the reset, so the list keeps its entries when the file cannot be opened.
  if (f == nullptr) return;
  SendDlgItemMessage(dialog, id, LB_RESETCONTENT, 0, 0);
  ForEachLine(f, [&](const char* line) {
    const auto text = reinterpret_cast<LPARAM>(line);
    // The start index -1 searches the whole list, including lines added from this same file. The
    // return leaves only the lambda, so reading goes on with the next line.
    if (unique && SendDlgItemMessage(dialog, id, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), text) != LB_ERR) return;
    SendDlgItemMessage(dialog, id, LB_ADDSTRING, 0, text);
  });
  std::fclose(f);
}

}  // namespace

const AfxResourceTable kFrameworkResources = {{}, kStrings, nullptr};

// The last call wins for all later boxes; the handle is only stored, so set it again when that
// window is replaced.
void SetValidationOwner(HWND owner) { g_validationOwner = owner; }

void DDX_CBIndexByte(CDataExchange* pDX, int id, std::uint8_t& member) {
  const HWND h = pDX->PrepareCtrl(id);
  if (h == 0) return;
  if (pDX->m_bSaveAndValidate == FALSE) {
    SendMessage(h, CB_SETCURSEL, member, 0);
    return;
  }
  // CB_GETCURSEL returns -1 without a selection, which narrows to 255. Loading 255 clears the
  // selection again as long as the box has fewer than 256 entries.
  member = static_cast<std::uint8_t>(SendMessage(h, CB_GETCURSEL, 0, 0));
}

void DDX_TextMarked(CDataExchange* pDX, int id, void* member, const char* format, UINT message) {
  const Kind k = KindOf(format);
  const HWND h = pDX->PrepareEditCtrl(id);
  if (h == 0 || k == Kind::None) return;
  const Markers m = MarkersOf(k);
  if (pDX->m_bSaveAndValidate == FALSE) {
    const std::int64_t v = GetMember(member, k);
    // The markers are tested on the widened value before it is printed as a number, so a number
    // equal to a marker cannot be told from it.
    const std::string text = v == m.notApplicable ? kTextNotApplicable : v == m.any ? kTextAny : std::to_string(v);
    SetWindowText(h, text.c_str());
    return;
  }
  const std::string text = EditText(h);
  if (text == kTextNotApplicable) {
    SetMember(member, k, m.notApplicable);
    return;
  }
  if (text == kTextAny) {
    SetMember(member, k, m.any);
    return;
  }
  // Never fails: "300" stores 44, "-1" stores 255, and a text without leading digits stores 0.
  // Anything after the digits is ignored.
  if (k == Kind::Byte) {
    const Integer n = ParseInteger(text.c_str());
    SetMember(member, k, n.negative ? 0u - n.wrapped : n.wrapped);
    return;
  }
  // ScanInteger writes the member itself, and only when it returns 1, so a refused text leaves the
  // old value.
  if (ScanInteger(text.c_str(), format, member) == 0) {
    ShowString(message);
    pDX->Fail();
  }
}

// The void pointer drops the type, so in these five wrappers the format must name exactly the
// member's width; a wider one would overwrite its neighbours.
void DDX_TextByte(CDataExchange* pDX, int id, std::uint8_t& member) { DDX_TextMarked(pDX, id, &member, "%b", IDP_PARSE_INTEGER); }
void DDX_TextUInt(CDataExchange* pDX, int id, std::uint16_t& member) { DDX_TextMarked(pDX, id, &member, "%u", IDP_PARSE_INTEGER); }
void DDX_TextULong(CDataExchange* pDX, int id, std::uint32_t& member) { DDX_TextMarked(pDX, id, &member, "%lu", IDP_PARSE_INTEGER); }
void DDX_TextInt(CDataExchange* pDX, int id, std::int16_t& member) { DDX_TextMarked(pDX, id, &member, "%d", IDP_PARSE_INTEGER); }
void DDX_TextLong(CDataExchange* pDX, int id, std::int32_t& member) { DDX_TextMarked(pDX, id, &member, "%ld", IDP_PARSE_INTEGER); }

void DDX_TextRealMarked(CDataExchange* pDX, int id, float& member, int digits) {
  ExchangeReal(pDX, id, member, digits, kFloatNotApplicable, kFloatAny);
}

void DDX_TextRealMarked(CDataExchange* pDX, int id, double& member, int digits) {
  ExchangeReal(pDX, id, member, digits, kDoubleMarkerNotApplicable, kDoubleMarkerAny);
}

// Six digits for a float and fifteen for a double. Saving reads the displayed text back, so a
// float of 0.1234567 returns as 0.123457.
void DDX_TextFloat(CDataExchange* pDX, int id, float& member) { DDX_TextRealMarked(pDX, id, member, 6); }
void DDX_TextDouble(CDataExchange* pDX, int id, double& member) { DDX_TextRealMarked(pDX, id, member, 15); }

void DDV_MinMaxByte(CDataExchange* pDX, std::uint8_t value, std::uint8_t min, std::uint8_t max) {
  // The format serves only the message, where "%u" selects unsigned printing; the kind selects the
  // markers.
  CheckIntegerRange(pDX, value, min, max, Kind::Byte, "%u");
}
void DDV_MinMaxUInt(CDataExchange* pDX, std::uint16_t value, std::uint16_t min, std::uint16_t max) {
  CheckIntegerRange(pDX, value, min, max, Kind::Word, "%u");
}
void DDV_MinMaxULong(CDataExchange* pDX, std::uint32_t value, std::uint32_t min, std::uint32_t max) {
  CheckIntegerRange(pDX, value, min, max, Kind::Dword, "%lu");
}
void DDV_MinMaxInt(CDataExchange* pDX, std::int16_t value, std::int16_t min, std::int16_t max) {
  CheckIntegerRange(pDX, value, min, max, Kind::Short, "%d");
}
void DDV_MinMaxLong(CDataExchange* pDX, std::int32_t value, std::int32_t min, std::int32_t max) {
  CheckIntegerRange(pDX, value, min, max, Kind::Long, "%ld");
}

void DDV_MinMaxFloat(CDataExchange* pDX, float value, float min, float max) {
  CheckRealRange(pDX, value, min, max, kFloatNotApplicable, kFloatAny, 6);
}

void DDV_MinMaxDouble(CDataExchange* pDX, double value, double min, double max) {
  CheckRealRange(pDX, value, min, max, kDoubleMarkerNotApplicable, kDoubleMarkerAny, 15);
}

void FailMinMaxInteger(CDataExchange* pDX, long min, long max, const char* format, UINT message) {
  // Range checks also run while loading; this test keeps them silent then, so a stored value
  // outside the range can still be displayed.
  if (pDX->Failed() || pDX->m_bSaveAndValidate == FALSE) return;
  const bool isUnsigned = KindOf(format) == Kind::Word || KindOf(format) == Kind::Dword;
  // Undoes the cast to long made by the range check: with a 32-bit long, -1 is printed as
  // 4294967295.
  const std::string lo = isUnsigned ? std::to_string(static_cast<unsigned long>(min)) : std::to_string(min);
  const std::string hi = isUnsigned ? std::to_string(static_cast<unsigned long>(max)) : std::to_string(max);
  CString text;
  AfxFormatString2(text, message, lo.c_str(), hi.c_str());
  ShowValidation(text);
  pDX->Fail();
}

void FailMinMaxReal(CDataExchange* pDX, double min, double max, int digits, UINT message) {
  if (pDX->Failed() || pDX->m_bSaveAndValidate == FALSE) return;
  char lo[40];
  char hi[40];
  RealText(lo, sizeof lo, min, digits);
  RealText(hi, sizeof hi, max, digits);
  CString text;
  AfxFormatString2(text, message, lo, hi);
  ShowValidation(text);
  pDX->Fail();
}

int ScanInteger(const char* text, const char* format, void* member) {
  const Kind k = KindOf(format);
  // Bytes are refused here because DDX_TextMarked converts them itself.
  if (text == nullptr || member == nullptr || k == Kind::None || k == Kind::Byte) return 0;
  const char* first = SkipBlanks(text);
  const Integer n = ParseInteger(first);
  const bool isSigned = k == Kind::Short || k == Kind::Long;
  const std::int64_t v = isSigned ? Strtol32(n) : static_cast<std::int64_t>(Strtoul32(n));
  // Tells a written zero from a failed conversion, which also gives 0. It refuses an empty text
  // and "abc", but also "+0" and "-0".
  if (v == 0 && *first != '0') return 0;
  if (!TrailingBlanksOnly(n.end)) return 0;
  // A value that changes when narrowed does not fit: "40000" would become -25536. For a Word, "-1"
  // arrives as 4294967295 and is refused, whereas a Dword accepts it.
  if (k == Kind::Short && v != static_cast<std::int16_t>(v)) return 0;
  if (k == Kind::Word && v != static_cast<std::uint16_t>(v)) return 0;
  SetMember(member, k, v);
  return 1;
}

int ScanReal(const char* text, double* out) {
  if (text == nullptr || out == nullptr) return 0;
  const char* first = SkipBlanks(text);
  const char* end = nullptr;
  const double v = ParseReal(first, &end);
  // Refuses texts without a number, but also ".0" and a value that underflows to zero, such as
  // "1e-400". ".5" passes because it is not zero.
  if (v == 0.0 && *first != '0') return 0;
  if (!TrailingBlanksOnly(end) || !std::isfinite(v)) return 0;
  *out = v;
  return 1;
}

void RealText(char* out, std::size_t size, double value, int digits) {
  if (out == nullptr || size == 0) return;
  // An infinity or NaN prints without an exponent, so the search for 'e' below would find nothing;
  // the limit on `digits` keeps the text within its buffer.
  if (!std::isfinite(value) || digits < 1 || digits > 17) {
    std::snprintf(out, size, "%g", value);
    return;
  }
  // The exponent form tells where the decimal point falls in the rounded digits.
  char e[40];
  std::snprintf(e, sizeof e, "%#.*e", digits - 1, value);
  char* mark = std::strchr(e, 'e');
  // Read from the rounded text, not from the value: with 6 digits 999999.7 prints as
  // "1.00000e+06", so the exponent is 6, not 5.
  const int exponent = std::atoi(mark + 1);
  const int point = exponent + 1;
  std::string text;
  // With 6 digits, 150 has its point at 3 and stays fixed; 0.5 has it at 0 and stays fixed too;
  // 0.001 gives -2 and 1234567 gives 7, so both take the exponent form.
  if (point < 0 || point > digits) {
    *mark = '\0';
    text = e;
  } else {
    char f[400];
    // The '#' keeps the point even with no decimals. 100000 prints as "100000."; without the
    // point, the loop below would strip it to "1".
    std::snprintf(f, sizeof f, "%#.*f", digits - point, value);
    text = f;
  }
  while (text.back() == '0') text.pop_back();  // the point stays
  if (point < 0 || point > digits) {
    char x[16];
    // Written by hand to get three exponent digits, since %e may print only two: 0.001 becomes
    // "1." and then "1.e-003".
    std::snprintf(x, sizeof x, "e%c%03d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    text += x;
  }
  std::snprintf(out, size, "%s", text.c_str());
}

void FillComboFromFile(HWND dialog, int id, const char* fileName) {
  const char* name = fileName != nullptr ? fileName : "";
  std::FILE* f = std::fopen(name, "r");
  if (f == nullptr) {
    const std::string text = std::string("Error open ") + name;
    MessageBox(dialog, text.c_str(), kComboFileCaption, MB_OK);
    return;
  }
  // Resetting also drops the selection, so fill the box before DDX_CBIndexByte loads an index into
  // it.
  SendDlgItemMessage(dialog, id, CB_RESETCONTENT, 0, 0);
  ForEachLine(f, [&](const char* line) {
    const LRESULT r = SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    // A refused entry is reported but does not stop the loop, so the entries after it move up by
    // one index.
    if (r == CB_ERR) MessageBox(dialog, "Error add string to Combo Box", kComboFileCaption, MB_OK);
    if (r == CB_ERRSPACE) MessageBox(dialog, "Unsufficient memory on add string to Combo Box", kComboFileCaption, MB_OK);
  });
  std::fclose(f);
}

void FillListFromFile(HWND dialog, int id, const char* fileName) { FillList(dialog, id, fileName, false); }
void FillListFromFileUnique(HWND dialog, int id, const char* fileName) { FillList(dialog, id, fileName, true); }

void DDX_SurfaceMountTail(CDataExchange* pDX, std::uint8_t& leadConfiguration, float& distance) {
  // Stored at once, so the new index stays in the member even when the distance below is refused.
  DDX_CBIndexByte(pDX, IDC_LEAD_CONFIGURATION, leadConfiguration);
  DDX_TextFloat(pDX, IDC_DISTANCE, distance);
}

}  // namespace framework
