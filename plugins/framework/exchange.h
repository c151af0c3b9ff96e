// Dialog data exchange that knows the markers: every numeric edit shows and accepts "---" (not
// applicable) and "***" (any) as its type's reserved values, combo boxes are exchanged by
// index, and combo and list boxes are filled from the host's text files. Failures are shown in
// message boxes captioned "Dialog Validation" (or "ComboBox From File") owned by the window
// SetValidationOwner named; an exchange that fails leaves its member as it was, puts the focus
// back on the control and makes UpdateData return FALSE.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/mfc/afxwin.h"

namespace framework {

// The plug-in's strings of the exchange. A plug-in's resource table has kFrameworkResources
// as its base, so that they resolve in the plug-in.
constexpr UINT IDP_PARSE_INTEGER = 61712;        // "You must enter Number in this field."
constexpr UINT IDP_PARSE_REAL = 61713;           // the same text
constexpr UINT IDP_PARSE_INTEGER_RANGE = 61714;  // "Number entered is invalid.\nNumber must be between %1 and %2."
constexpr UINT IDP_PARSE_REAL_RANGE = 61715;     // the same text
extern const AfxResourceTable kFrameworkResources;

constexpr const char* kValidationCaption = "Dialog Validation";
constexpr const char* kComboFileCaption = "ComboBox From File";

// The surface-mount tail's controls: lead configuration and distance (mils).
constexpr int IDC_LEAD_CONFIGURATION = 1251;
constexpr int IDC_DISTANCE = 1252;

// The owner of every "Dialog Validation" box (one window per plug-in).
void SetValidationOwner(HWND owner);

// Load: selects entry `member` (none when there is no such entry). Save: the selection index
// truncated to a byte (no selection gives 255).
void DDX_CBIndexByte(CDataExchange* pDX, int id, std::uint8_t& member);

// Integer edits; "---" and "***" store the type's markers. A byte takes the low 8 bits of the
// text's leading number without a message; the other kinds refuse what ScanInteger refuses.
void DDX_TextByte(CDataExchange* pDX, int id, std::uint8_t& member);
void DDX_TextUInt(CDataExchange* pDX, int id, std::uint16_t& member);
void DDX_TextULong(CDataExchange* pDX, int id, std::uint32_t& member);
void DDX_TextInt(CDataExchange* pDX, int id, std::int16_t& member);
void DDX_TextLong(CDataExchange* pDX, int id, std::int32_t& member);
// The common work of the integer edits. `format` gives the kind: "%b" byte, "%u" unsigned
// 16-bit, "%lu" unsigned 32-bit, "%d" signed 16-bit, "%ld" signed 32-bit; `member` is one of
// that width. `message` is the parse failure's string.
void DDX_TextMarked(CDataExchange* pDX, int id, void* member, const char* format, UINT message);

// Real edits: "---" and "***" store FLT_MAX / 3.4028236e36 (float) or DBL_MAX /
// 1.7976931348623156e306 (double); shown with 6 or 15 significant digits (RealText).
void DDX_TextFloat(CDataExchange* pDX, int id, float& member);
void DDX_TextDouble(CDataExchange* pDX, int id, double& member);
void DDX_TextRealMarked(CDataExchange* pDX, int id, float& member, int digits);
void DDX_TextRealMarked(CDataExchange* pDX, int id, double& member, int digits);

// Range checks (saving only): a marker passes; a value outside min..max shows the range
// message with the bounds and fails the exchange.
void DDV_MinMaxByte(CDataExchange* pDX, std::uint8_t value, std::uint8_t min, std::uint8_t max);
void DDV_MinMaxUInt(CDataExchange* pDX, std::uint16_t value, std::uint16_t min, std::uint16_t max);
void DDV_MinMaxULong(CDataExchange* pDX, std::uint32_t value, std::uint32_t min, std::uint32_t max);
void DDV_MinMaxInt(CDataExchange* pDX, std::int16_t value, std::int16_t min, std::int16_t max);
void DDV_MinMaxLong(CDataExchange* pDX, std::int32_t value, std::int32_t min, std::int32_t max);
void DDV_MinMaxFloat(CDataExchange* pDX, float value, float min, float max);
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double min, double max);
// The reports of the range checks: the bounds printed with `format` ("%u", "%lu", "%d",
// "%ld") or as reals of `digits` significant digits, put into string `message` for %1 and %2.
void FailMinMaxInteger(CDataExchange* pDX, long min, long max, const char* format, UINT message);
void FailMinMaxReal(CDataExchange* pDX, double min, double max, int digits, UINT message);

// A decimal integer between blanks and tabs, converted as the 16-bit runtime's strtol or
// strtoul did (32-bit long: out-of-range texts give its limit); a 16-bit kind must fit its
// width. 0 counts only when written with a leading "0". 1 when `member` was written, else 0.
[[nodiscard]] int ScanInteger(const char* text, const char* format, void* member);
// A decimal real between blanks and tabs (no hexadecimal, infinity or NaN); 0.0 counts only
// when written with a leading "0"; a value too large to be finite is refused. 1 when *out
// was written, else 0.
[[nodiscard]] int ScanReal(const char* text, double* out);

// `value` with `digits` significant digits in the shortest form: fixed while the decimal
// point falls within the digits, else "d.ddde-003"; zeros at the end of the decimals dropped,
// the point kept ("150.", "0.5", "1.e-003"). `out` holds `size` bytes, always terminated.
void RealText(char* out, std::size_t size, double value, int digits);

// Fill a combo box or list box with the lines of a text file, up to the first empty line.
// Lines are at most 99 characters; a longer line is cut there. The combo box filler reports
// a file it cannot open and an entry it cannot add ("ComboBox From File"); the list box
// fillers stay silent. The unique filler skips a line the list holds already (A..Z folded).
void FillComboFromFile(HWND dialog, int id, const char* fileName);
void FillListFromFile(HWND dialog, int id, const char* fileName);
void FillListFromFileUnique(HWND dialog, int id, const char* fileName);

// The surface-mount tail of a parameter block: lead configuration by index, distance as a
// real without range check.
void DDX_SurfaceMountTail(CDataExchange* pDX, std::uint8_t& leadConfiguration, float& distance);

}  // namespace framework
