// `defaults load`: a defaults file read section by section into blocks through the families'
// field tables and dialog labels, each checked by the plug-in and stored in HOSTLNK.
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "host/zenhost/commands.h"
#include "host/zenhost/dialog_labels.h"
#include "host/zenhost/predict.h"
#include "platform/bytes.h"
#include "plugins/framework/fieldtable.h"

namespace zenhost {
namespace {

using namespace framework;

constexpr std::size_t kMessageBuffer = 4096;

std::string Trim(const std::string& s) {
  const std::size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::string WithoutColon(std::string s) {
  s = Trim(s);
  if (!s.empty() && s.back() == ':') s.pop_back();
  return Trim(s);
}

// The 1-based index of a list text (blanks at the ends do not count); none when absent.
std::optional<std::uint8_t> ListIndex(ListTexts list, const std::string& text) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (Trim(list[i]) == text) return static_cast<std::uint8_t>(i + 1);
  return std::nullopt;
}

const FieldDesc* FieldAt(const FieldTable& table, std::size_t offset) {
  for (unsigned i = 0; i < table.count; ++i)
    if (table.fields[i].offset == offset) return &table.fields[i];
  return nullptr;
}

// A whole value in decimal syntax.
std::optional<double> Decimal(const std::string& text) {
  if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string::npos) return std::nullopt;
  const char* begin = text.data() + (text.front() == '+' ? 1 : 0);
  double d = 0.0;
  const auto [ptr, ec] = std::from_chars(begin, text.data() + text.size(), d);
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(d)) return std::nullopt;
  return d;
}

class Loader {
 public:
  Loader(const MethodPlugin& plugin, const HostLibrary& library, const std::string& name, std::FILE* out)
      : plugin_(plugin), library_(library), name_(name), out_(out) {}

  void Line(long number, const std::string& text);
  void EndSection();
  int ExitCode() const { return failed_ ? kExitRefused : kExitOk; }

 private:
  void Error(long line, const std::string& what) {
    std::fprintf(stderr, "%s:%ld: %s\n", name_.c_str(), line, what.c_str());
    failed_ = true;
    sectionOk_ = false;
  }
  void Header(long number, const std::string& inside);
  void Value(long number, const std::string& label, const std::string& value);

  const MethodPlugin& plugin_;
  const HostLibrary& library_;
  const std::string& name_;
  std::FILE* out_;
  bool failed_ = false;
  bool inSection_ = false;
  bool sectionOk_ = false;
  long sectionLine_ = 0;
  std::string sectionName_;
  const DialogLabels* labels_ = nullptr;
  const FieldTable* table_ = nullptr;
  std::uint8_t family_ = 0;
  std::array<std::uint8_t, kBlockSize> block_{};
};

void Loader::Line(long number, const std::string& raw) {
  const std::string text = Trim(raw);
  if (text.empty() || text.front() == ';') return;
  if (text.front() == '[') {
    EndSection();
    if (text.back() != ']') return Error(number, "a section begins with \"[\" and ends with \"]\"");
    return Header(number, text.substr(1, text.size() - 2));
  }
  if (!inSection_) return Error(number, "a value outside any section");
  if (!sectionOk_) return;  // the section's first fault was reported
  const std::size_t eq = text.find('=');
  if (eq == std::string::npos) return Error(number, "\"label = value\" expected");
  Value(number, text.substr(0, eq), Trim(text.substr(eq + 1)));
}

void Loader::Header(long number, const std::string& inside) {
  inSection_ = true;
  sectionOk_ = true;
  sectionLine_ = number;
  const std::size_t colon = inside.find(':');
  const std::string family = Trim(inside.substr(0, colon));
  const std::string type = colon == std::string::npos ? "" : Trim(inside.substr(colon + 1));
  sectionName_ = type.empty() ? family : family + ": " + type;
  family_ = FamilyCode(family);
  labels_ = family_ != 0 ? FindDialogLabels(family_) : nullptr;
  table_ = family_ != 0 ? plugin_.Table(family_) : nullptr;
  if (labels_ == nullptr || table_ == nullptr) return Error(number, "no defaults for family \"" + family + "\"");
  block_.fill(0);
  SetFieldsNotApplicable(*table_, block_.data());
  if (labels_->types.empty()) {
    if (!type.empty()) return Error(number, family + " has no Type list");
    return;
  }
  const std::optional<std::uint8_t> index = ListIndex(labels_->types, type);
  if (!index) return Error(number, "\"" + type + "\" is no Type of " + family);
  block_[1] = *index;
}

void Loader::Value(long number, const std::string& label, const std::string& value) {
  const std::string wanted = WithoutColon(label);
  const ControlLabel* control = nullptr;
  for (const ControlLabel& c : labels_->controls)
    if (WithoutColon(c.label) == wanted) control = &c;
  if (control == nullptr) return Error(number, "unknown label \"" + Trim(label) + "\" for " + FamilyName(family_));
  const std::string shown = control->label;
  if (!control->list.empty()) {
    if (value == kTextNotApplicable) {
      block_[control->offset] = kListNotChosen;
      return;
    }
    const std::optional<std::uint8_t> index = ListIndex(control->list, value);
    if (!index) return Error(number, "\"" + value + "\" is not in the list of \"" + shown + "\"");
    block_[control->offset] = *index;
    return;
  }
  const FieldDesc* field = FieldAt(*table_, control->offset);
  if (field == nullptr) return Error(number, "\"" + shown + "\" has no field");
  const FieldKind kind = FieldKindOf(field->type);
  if (value == kTextNotApplicable) {
    if (kind == FieldKind::Float) bytes::put_f32(block_.data(), field->offset, kFloatNotApplicable);
    else if (kind == FieldKind::Word) bytes::put_u16(block_.data(), field->offset, kWordNotApplicable);
    else if (kind == FieldKind::Dword) bytes::put_u32(block_.data(), field->offset, kDwordNotApplicable);
    return;
  }
  const std::optional<double> d = Decimal(value);
  const bool integral = kind != FieldKind::Float;
  const double most = kind == FieldKind::Word ? 65534.0 : kind == FieldKind::Dword ? 4294967294.0 : FLT_MAX;
  if (!d || (integral && (*d != std::floor(*d) || *d < 0.0)) || std::fabs(*d) > most)
    return Error(number, "\"" + value + "\" is no value for \"" + shown + "\"");
  if (control->ranged && (*d < control->min || *d > control->max)) {
    char range[64];
    std::snprintf(range, sizeof range, "%g and %g", control->min, control->max);
    return Error(number, "\"" + shown + "\" must be between " + range);
  }
  if (kind == FieldKind::Float) bytes::put_f32(block_.data(), field->offset, static_cast<float>(*d));
  else if (kind == FieldKind::Word) bytes::put_u16(block_.data(), field->offset, static_cast<std::uint16_t>(*d));
  else if (kind == FieldKind::Dword) bytes::put_u32(block_.data(), field->offset, static_cast<std::uint32_t>(*d));
  else return Error(number, "\"" + shown + "\" has no field");
}

void Loader::EndSection() {
  if (!inSection_) return;
  inSection_ = false;
  if (!sectionOk_) return;
  // The check the dialog's OK runs in MODE_BLOCK: on the block as entered and as resolved.
  std::array<std::uint8_t, kItemRecordSize> item{};
  item[kItemEnvironment] = 1;
  item[kItemMethod] = plugin_.method;
  item[kItemClass] = kClassElectronic;
  item[kItemFamily] = family_;
  bytes::put_f32(item.data(), kItemTemperature, 25.0f);
  std::memcpy(item.data() + kItemEntered, block_.data(), kBlockSize);
  std::memcpy(item.data() + kItemResolved, block_.data(), kBlockSize);
  char msg[kMessageBuffer] = {};
  if (plugin_.chek(msg, item.data()) != RC_DONE) {
    std::string text = msg;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    for (std::size_t at; (at = text.find('\n')) != std::string::npos;) text.replace(at, 1, ";");
    return Error(sectionLine_, "the check refused " + sectionName_ + ":" + text);
  }
  if (library_.putDflt(plugin_.method, kClassElectronic, family_, block_[1], block_[0], block_.data()) != 0)
    return Error(sectionLine_, "the library did not store " + sectionName_);
  std::fprintf(out_, "stored %s (Type %u, SubType %u)\n", sectionName_.c_str(), block_[1], block_[0]);
}

}  // namespace

int LoadDefaults(const MethodPlugin& plugin, const HostLibrary& library, std::FILE* in, const std::string& name,
                 std::FILE* out) {
  Loader loader(plugin, library, name, out);
  std::string line;
  long number = 0;
  for (int c = 0; c != EOF;) {
    line.clear();
    while ((c = std::getc(in)) != EOF && c != '\n') {
      if (line.size() < 4096) line.push_back(static_cast<char>(c));
    }
    if (c == EOF && line.empty()) break;
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    loader.Line(number, line);
  }
  loader.EndSection();
  if (std::ferror(in)) {
    std::fprintf(stderr, "zenhost: %s could not be read to its end\n", name.c_str());
    return kExitUsage;
  }
  return loader.ExitCode();
}

}  // namespace zenhost
