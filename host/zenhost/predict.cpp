// The prediction run: per line an item from the import, its entered block resolved with the
// library defaults as the edit dialog's OK does, the check, the calculation on a working copy,
// the factors moved into the result block; at the end one connections item for the pins the
// lines counted, and the total.
#include "host/zenhost/predict.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/zenhost/carry.h"
#include "host/zenhost/commands.h"
#include "host/zenhost/line_check.h"
#include "host/zenhost/memo.h"
#include "host/zenhost/views.h"
#include "platform/bytes.h"
#include "plugins/framework/fieldtable.h"
#include "plugins/framework/plugin_exports.h"

namespace zenhost {
namespace {

using namespace framework;
using namespace std::string_view_literals;
using Record = std::array<std::uint8_t, kItemRecordSize>;
using Description = std::array<std::uint8_t, kItemDescriptionSize>;

constexpr std::size_t kMessageBuffer = 4096;
constexpr std::size_t kOutcomeSlots = 256;  // a power of two: 128 sets of two
constexpr long kProgressEvery = 4096;

// The 27 environments in the host's order (code = index + 1).
constexpr const char* kEnvironments[] = {"GB",  "GMS", "GF",  "GM",  "MP",  "NSB", "NS",  "NU",  "NH",
                                         "NUU", "ARW", "AIC", "AIT", "AIB", "AIA", "AIF", "AUC", "AUT",
                                         "AUB", "AUA", "AUF", "SF",  "MFF", "MFA", "USL", "ML",  "CL"};
static_assert(std::size(kEnvironments) == 27);



// "%.6g" of v appended to *out, as every rate is printed.
void AppendRate(std::string* out, double v) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6);
  if (ec == std::errc()) out->append(buf, end);
  else *out += '?';
}

void AppendNumber(std::string* out, unsigned long v) {
  char buf[16];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  out->append(buf, end);
}

std::string Number(double v) {
  std::string text;
  AppendRate(&text, v);
  return text;
}

// The text field of len characters at offset, appended.
void AppendText(std::string* out, const std::uint8_t* rec, std::size_t offset, std::size_t len) {
  const char* p = reinterpret_cast<const char*>(rec + offset);
  out->append(p, bytes::text_len(p, len + 1));
}



// A number 1..most written in decimal digits only; 0 otherwise.
std::uint8_t SmallNumber(const std::string& text, int most) {
  int n = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || ptr != text.data() + text.size() || text.front() == '-') return 0;
  return n >= 1 && n <= most ? static_cast<std::uint8_t>(n) : 0;
}

bool RateInRange(float rate) { return std::isfinite(rate) && rate >= 0.0f; }

// The integer a value begins with, as the import reads it (a sign, then digits; 0 when none),
// converted wide so that nothing wraps.
long long LeadingInteger(std::string_view v) {
  std::size_t at = 0;
  const bool negative = at < v.size() && v[at] == '-';
  if (at < v.size() && (v[at] == '-' || v[at] == '+')) ++at;
  long long n = 0;
  for (; at < v.size() && v[at] >= '0' && v[at] <= '9'; ++at)
    if (n < 1000000000000LL) n = n * 10 + (v[at] - '0');
  return negative ? -n : n;
}

// What the host reads of a line itself, where the import would wrap a quantity or take a rate
// that is no rate.
struct LineScan {
  std::string_view device;  // DEVI's two letters
  bool hasQuantity = false;
  long long quantity = 0;
  std::string_view quantityText;
  std::string_view rateText;  // FAIL's value where it reads as a non-finite, negative or too large rate
};

// The line's header fields as the split found them, and its FAIL as the import finds it.
LineScan ScanLine(const LineFields& fields) {
  constexpr auto npos = std::string_view::npos;
  LineScan scan;
  scan.device = fields.device;
  scan.hasQuantity = fields.hasQuantity;
  scan.quantityText = fields.quantity;
  if (scan.hasQuantity) scan.quantity = LeadingInteger(fields.quantity);
  if (fields.count < 3) return scan;
  const std::string_view text = fields.text;
  const std::size_t fail = text.find("FAIL", fields.RestAt());
  const std::size_t eq = fail == npos ? npos : text.find('=', fail + 4);
  if (eq == npos) return scan;
  const std::size_t end = text.find(',', eq + 1);
  const std::string_view value = text.substr(eq + 1, end == npos ? npos : end - eq - 1);
  double rate = 0.0;
  const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), rate);
  (void)ptr;
  if (ec == std::errc::result_out_of_range || (ec == std::errc() && (!std::isfinite(rate) || rate < 0.0 ||
                                                                      rate > static_cast<double>(FLT_MAX))))
    scan.rateText = value;
  return scan;
}

// One CSV value at `to`, quoted where it must be; where it ends. Room for twice the value and two.
char* PutCsvValue(char* to, std::string_view value) {
  if (!CsvNeedsQuotes(value)) {
    std::memcpy(to, value.data(), value.size());
    return to + value.size();
  }
  *to++ = '"';
  to = PutCsvDoubled(to, value);
  *to++ = '"';
  return to;
}

// One CSV value, then the separator behind it, appended.
void AppendCsv(std::string* out, std::string_view value, bool last = false) {
  const std::size_t at = out->size();
  out->resize(at + 2 * value.size() + 3);
  char* const end = PutCsvValue(out->data() + at, value);
  *end = last ? '\n' : ',';
  out->resize(static_cast<std::size_t>(end + 1 - out->data()));
}

// A report line as it is written: each part copied into a buffer that grows where a part would
// pass its end, and keeps its room for the next line.
class LineWriter {
 public:
  void Start() { at_ = text_.data(); }
  void Put(std::string_view s) {
    Room(s.size());
    std::memcpy(at_, s.data(), s.size());
    at_ += s.size();
  }
  void Put(char c) {
    Room(1);
    *at_++ = c;
  }
  void PutNumber(std::uint16_t v) {
    Room(5);
    at_ = std::to_chars(at_, at_ + 5, v).ptr;
  }
  // As AppendCsv.
  void PutCsv(std::string_view value, char separator = ',') {
    Room(2 * value.size() + 3);
    at_ = PutCsvValue(at_, value);
    *at_++ = separator;
  }
  void Emit(std::FILE* out) const { fwrite_unlocked(text_.data(), 1, static_cast<std::size_t>(at_ - text_.data()), out); }

 private:
  void Room(std::size_t n) {
    if (n > static_cast<std::size_t>(end_ - at_)) Grow(n);
  }
  void Grow(std::size_t n) {
    const std::size_t used = static_cast<std::size_t>(at_ - text_.data());
    text_.resize(std::max({used + n, 2 * text_.size(), std::size_t{1} << 12}));
    at_ = text_.data() + used;
    end_ = text_.data() + text_.size();
  }

  std::vector<char> text_;
  char* at_ = nullptr;
  char* end_ = nullptr;
};

// What the report of one item names it by.
struct ItemLabel {
  std::string line;  // the line number, empty for the connections item
  std::string refdes;
  std::string part;
  std::uint16_t quantity = 1;
};

// What the summary counts of one family.
struct FamilySummary {
  std::string name;
  long items = 0, computed = 0, refused = 0;
  double rate = 0.0;  // rate x quantity of the computed items
};

constexpr std::string_view kUnit = "/10^6 h";

// What became of one item: its status, messages, failure rate and views as printed.
struct Outcome {
  std::string status;
  bool computed = false;
  float rate = 0.0f;
  std::vector<std::string> messages;
  std::string input, result;  // the views' lines (text) or their title=cell pairs as CSV values
};

class Run {
 public:
  // `importer` turns lines into items (ZENPR20); another method's items are carried over.
  Run(const MethodPlugin& plugin, const MethodPlugin* importer, const HostLibrary* library,
      const PredictOptions& options, std::FILE* out)
      : plugin_(plugin), importer_(importer), options_(options), out_(out), views_(plugin),
        defaults_(library, plugin.method),
        ignored_(importer != nullptr ? *importer : plugin, options.environment, options.temperature) {
    if (importer != nullptr && importer != &plugin) carrier_.emplace(*importer, plugin, defaults_);
  }

  // The report's head: what the prediction used, then (CSV) the column names.
  void Header(const std::vector<std::pair<std::string, std::string>>& used);

  void Line(long number, const char* line, std::size_t length);
  void Item(const ItemLabel& label, const Record& item) { Report(label, item[kItemFamily], Evaluate(item)); }
  // A line refused before the import, with why.
  void Refused(long number, const std::string& why);
  // A comment line: no item, not refused.
  void Comment(long number);
  void Finish();
  int ExitCode() const { return refused_ != 0 ? kExitRefused : kExitOk; }

 private:
  const Outcome& Evaluate(const Record& item);
  void Compute(Record* item, Outcome* outcome);
  // The item as the method takes it; false (reported) when the method's dialog refused it.
  bool Carry(const ItemLabel& label, std::uint8_t family, const std::uint8_t* imported, Record* built,
             std::string* notCarried);
  void Report(const ItemLabel& label, std::uint8_t family, const Outcome& outcome, const std::string& note = {});
  void Refused(const ItemLabel& label, const std::string& why);
  // AppendRate of v onto line_.
  void PutRateText(double v);
  void Emit(const std::string& s) { fwrite_unlocked(s.data(), 1, s.size(), out_); }
  // The summary's rows by family code, and two of their own.
  static constexpr int kGivenRate = 256, kNoItem = 257;
  void Count(int key, bool computed, double product);
  // The family's stem, asked once; empty for 0.
  const std::string& Name(std::uint8_t family);
  // A value no one gave (" %s not defined") with where it can be given.
  void Explain(std::uint8_t family, std::uint8_t type, std::string* message);
  void Summary();
  Record NewItem(std::uint8_t family) const;

  const MethodPlugin& plugin_;
  const MethodPlugin* importer_;
  const PredictOptions& options_;
  std::FILE* out_;
  Views views_;
  DefaultsCache defaults_;
  std::optional<Carrier> carrier_;
  IgnoredFields ignored_;
  std::string ignoredNote_;  // what the item's messages begin with: the fields not taken
  ItemLabel label_;
  LineFields fields_;
  Imported imported_{};
  std::unordered_map<std::uint8_t, std::map<std::string, std::string>> keywords_;  // by family
  std::unordered_map<std::uint16_t, std::string> sections_;  // by family and Type
  // Outcomes by the item record they came from. The exports keep no state and the library
  // defaults do not change during a run, so an item equal to one before has its outcome; parts
  // lists repeat their parts line after line.
  TwoWayMemo<Record, Outcome, kOutcomeSlots> outcomes_;
  Outcome scratch_;
  Outcome refusal_;
  std::string text_;
  LineWriter line_;  // an item's report line
  std::string joined_;  // an item's messages as one CSV value
  // The texts of rates by their bits: the same parts bring the same rates.
  TwoWayMemo<std::uint64_t, std::string> rateTexts_;
  double total_ = 0.0;
  std::vector<FamilySummary> families_;
  std::array<int, kNoItem + 1> summaryAt_ = MakeUnset();
  std::array<std::string, 256> names_;
  static std::array<int, kNoItem + 1> MakeUnset() {
    std::array<int, kNoItem + 1> a;
    a.fill(-1);
    return a;
  }
  long computed_ = 0;
  long refused_ = 0;
  std::array<std::int64_t, kConnectionCounts> counts_{};
  std::int64_t uncounted_ = 0;
};

Record Run::NewItem(std::uint8_t family) const {
  Record item{};
  item[kItemEnvironment] = options_.environment;
  item[kItemMethod] = plugin_.method;
  item[kItemClass] = kClassElectronic;
  item[kItemFamily] = family;
  bytes::put_f32(item.data(), kItemTemperature, options_.temperature);
  return item;
}

void Run::Line(long number, const char* line, std::size_t length) {
  ignoredNote_.clear();
  label_.line.clear();
  AppendNumber(&label_.line, static_cast<unsigned long>(number));
  label_.refdes.clear();
  label_.part.clear();
  label_.quantity = 1;
  ItemLabel& label = label_;
  SplitLine(line, length, &fields_);
  const LineScan scan = ScanLine(fields_);
  if (scan.hasQuantity && (scan.quantity < 1 || scan.quantity > 9999))
    return Refused(label, "quantity outside 1..9999 (QUAN=" + std::string(scan.quantityText) + ")");
  ImportLine(*importer_, line, options_.environment, options_.temperature, &imported_);
  if (imported_.rc == RC_LINE_TOO_SHORT) return Refused(label, "the line is shorter than 5 characters");
  const std::uint8_t* desc = imported_.desc.data();

  AppendText(&label.refdes, desc, kItemDescRefDes, kItemDescRefDesLen);
  label.quantity = bytes::get_u16(desc, kItemDescQuantity);
  for (std::size_t off : {kItemDescPartName, kItemDescMilitaryNumber, kItemDescGenericName}) {
    AppendText(&label.part, desc, off, off == kItemDescGenericName ? kItemDescGenericNameLen : kItemDescKeyLen);
    if (!label.part.empty()) break;
  }
  const std::uint8_t family = desc[kItemDescFamily];
  // A rate that is no rate leaves the import's rate unset; the line still gives one.
  const bool given =
      family == 0 && (desc[kItemDescRateGiven] == 1 || (scan.device == "NS" && !scan.rateText.empty()));
  const float givenRate = bytes::get_f32(desc, kItemDescGivenRate);
  if (given && (!RateInRange(givenRate) || !scan.rateText.empty()))
    return Refused(label, "given failure rate not a finite, non-negative rate (FAIL=" +
                              (scan.rateText.empty() ? Number(givenRate) : std::string(scan.rateText)) + ")");
  // Every part's pins are joints of the board, whatever becomes of the part itself.
  const std::int16_t connType = imported_.connType, pins = imported_.pins;
  if (pins > 0) {
    if (connType >= 0 && static_cast<std::size_t>(connType) < kConnectionCounts)
      counts_[static_cast<std::size_t>(connType)] += static_cast<std::int64_t>(pins) * label.quantity;
    else if (connType != kConnTypeNone)
      uncounted_ += static_cast<std::int64_t>(pins) * label.quantity;
  }

  if (family == 0 && !given) return Refused(label, WhyNoFamily(std::string(line, length)));
  ignoredNote_ = ignored_.Of(fields_, imported_);
  if (family == 0) {
    scratch_ = Outcome{"given", true, givenRate, {}, {}, {}};
    return Report(label, 0, scratch_);
  }
  Record built = NewItem(family);
  std::string notCarried;
  if (!Carry(label, family, imported_.item.data() + kItemEntered, &built, &notCarried)) return;
  const float rise = bytes::get_f32(desc, kItemDescRise);
  const std::uint8_t own = desc[kItemDescEnvironment];
  if (own != 0) built[kItemEnvironment] = own;
  bytes::put_f32(built.data(), kItemTemperature, options_.temperature + rise);
  Report(label, family, Evaluate(built), notCarried);
}

bool Run::Carry(const ItemLabel& label, std::uint8_t family, const std::uint8_t* imported, Record* built,
                std::string* notCarried) {
  if (!carrier_) {
    std::memcpy(built->data() + kItemEntered, imported, kBlockSize);
    return true;
  }
  const Carried& carried = carrier_->Carry(family, imported);
  *notCarried = carried.notCarried;
  if (carried.refused) {
    scratch_ = Outcome{"refused by the dialog", false, 0.0f, carried.messages, {}, {}};
    Report(label, family, scratch_, *notCarried);
    return false;
  }
  std::memcpy(built->data() + kItemEntered, carried.entered.data(), kBlockSize);
  return true;
}

const Outcome& Run::Evaluate(const Record& item) {
  const auto [outcome, held] = outcomes_.Find(WordHash(item.data(), item.size()), item);
  if (held) return *outcome;
  outcome->input.clear();  // keeps the strings' room for the next item of the slot
  outcome->result.clear();
  Record work = item;
  Compute(&work, outcome);
  return *outcome;
}

void Run::Compute(Record* item, Outcome* outcome) {
  const std::uint8_t family = (*item)[kItemFamily];
  std::uint8_t* entered = item->data() + kItemEntered;
  std::uint8_t* resolved = item->data() + kItemResolved;
  // The resolved block as the edit dialog's OK builds it: the entered values, and the library
  // defaults where an entered field is not applicable.
  if (const FieldTable* table = plugin_.Table(family)) {
    const Block& d = defaults_.Get(family, entered[kBlockType], entered[kBlockSubType], *table);
    Block buffer;
    std::memcpy(buffer.data(), resolved, kBlockSize);
    MergeFieldDefaults(*table, d.data(), entered, buffer.data());
    std::memcpy(resolved, buffer.data(), kBlockSize);
  } else {
    std::memcpy(resolved, entered, kBlockSize);
  }

  char msg[kMessageBuffer] = {};
  const bool checked = plugin_.chek(msg, item->data()) == RC_DONE;
  std::int16_t rc = RC_MESSAGES;
  if (checked) {
    Record work = *item;
    rc = plugin_.calc(msg, work.data());
    // The host takes the failure rate and the factors of the working copy.
    std::memcpy(item->data() + kItemFailureRate, work.data() + kItemFailureRate, 4);
    std::memcpy(item->data() + kItemResults, work.data() + kItemEntered, kBlockSize);
  }
  outcome->computed = checked && (rc == RC_DONE || rc == RC_REFUSED);
  outcome->status = !checked ? "refused by the check" : outcome->computed ? "computed" : "not computed";
  outcome->rate = outcome->computed ? bytes::get_f32(item->data(), kItemFailureRate) : 0.0f;
  outcome->messages = MessageLines(msg);
  for (std::string& m : outcome->messages) Explain(family, entered[kBlockType], &m);
  if (options_.csv) {
    views_.AppendPairs(&outcome->input, family, MODE_ITEM, item->data());
    if (outcome->computed) views_.AppendPairs(&outcome->result, family, MODE_RESULTS, item->data());
  } else {
    views_.AppendText(&outcome->input, family, MODE_ITEM, item->data());
    if (outcome->computed) views_.AppendText(&outcome->result, family, MODE_RESULTS, item->data());
  }
}

void Run::PutRateText(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  const auto [text, held] = rateTexts_.Find(WordHash(&bits, sizeof bits), bits);
  if (!held) {
    text->clear();
    AppendRate(text, v);
  }
  line_.Put(*text);
}

void Run::Refused(const ItemLabel& label, const std::string& why) {
  scratch_ = Outcome{why, false, 0.0f, {}, {}, {}};
  Report(label, 0, scratch_);
}

void Run::Refused(long number, const std::string& why) {
  ignoredNote_.clear();
  ItemLabel label;
  label.line = std::to_string(number);
  Refused(label, why);
}

void Run::Comment(long number) {
  if (options_.csv) return Emit(std::to_string(number) + ",,,,,comment line (not an item),,,,,\n");
  Emit("line " + std::to_string(number) + "  comment line (not an item)\n");
}

void Run::Report(const ItemLabel& label, std::uint8_t family, const Outcome& given, const std::string& note) {
  // The total takes only finite, non-negative rates, whatever a plug-in answered.
  const Outcome* shown = &given;
  if (given.computed && !RateInRange(given.rate)) {
    refusal_ = given;
    refusal_.computed = false;
    refusal_.status = "failure rate out of range";
    refusal_.messages.push_back("failure rate " + Number(given.rate) + " is not a finite, non-negative rate");
    shown = &refusal_;
  }
  const Outcome& outcome = *shown;
  // The item's messages: what its method's dialog did not take first.
  const auto eachMessage = [&](auto&& take) {
    if (!ignoredNote_.empty()) take(ignoredNote_);
    if (!note.empty()) take("not carried: " + note);
    for (const std::string& m : outcome.messages) take(m);
  };
  const double product = static_cast<double>(outcome.rate) * label.quantity;
  if (outcome.computed) {
    total_ += product;
    ++computed_;
  } else {
    ++refused_;
  }
  const std::string& name = Name(family);
  Count(family != 0 ? family : outcome.computed ? kGivenRate : kNoItem, outcome.computed, product);
  if (options_.csv) {
    joined_.clear();
    eachMessage([this](const std::string& m) {
      if (!joined_.empty()) joined_ += "; ";
      joined_ += m;
    });
    line_.Start();
    line_.PutCsv(label.line);
    line_.PutCsv(label.refdes);
    line_.PutCsv(label.part);
    line_.PutCsv(name);
    line_.PutNumber(label.quantity);
    line_.Put(',');
    line_.PutCsv(outcome.status);
    line_.Put(outcome.input);
    line_.Put(',');
    line_.Put(outcome.result);
    line_.Put(',');
    line_.PutCsv(joined_);
    // Rates are written without a character CSV quotes.
    if (outcome.computed) {
      PutRateText(outcome.rate);
      line_.Put(',');
      PutRateText(product);
      line_.Put('\n');
    } else {
      line_.Put(",\n"sv);
    }
    return line_.Emit(out_);
  }
  line_.Start();
  const auto orDash = [](const std::string& t) { return t.empty() ? std::string_view("-") : std::string_view(t); };
  if (label.line.empty()) {
    line_.Put(label.part);
  } else {
    line_.Put("line "sv);
    line_.Put(label.line);
    line_.Put("  "sv);
    line_.Put(orDash(label.refdes));
    line_.Put("  "sv);
    line_.Put(orDash(label.part));
  }
  if (!name.empty()) {
    line_.Put("  "sv);
    line_.Put(name);
  }
  line_.Put("  quantity "sv);
  line_.PutNumber(label.quantity);
  line_.Put('\n');
  line_.Put(outcome.input);
  line_.Put(outcome.result);
  eachMessage([this](const std::string& m) {
    line_.Put(kViewIndent);
    line_.Put("* "sv);
    line_.Put(m);
    line_.Put('\n');
  });
  line_.Put(kViewIndent);
  if (outcome.computed) {
    line_.Put(family == 0 ? "given failure rate "sv : "failure rate "sv);
    PutRateText(outcome.rate);
    line_.Put(' ');
    line_.Put(kUnit);
    line_.Put(" x "sv);
    line_.PutNumber(label.quantity);
    line_.Put(" = "sv);
    PutRateText(product);
    line_.Put(' ');
    line_.Put(kUnit);
  } else {
    line_.Put(outcome.status);
  }
  line_.Put('\n');
  line_.Emit(out_);
}

void Run::Finish() {
  ignoredNote_.clear();
  // The counts of one item stay within its signed 16-bit fields: more joints make more items.
  constexpr std::int64_t kMost = 32767;
  std::array<std::int64_t, kConnectionCounts> left = counts_;
  for (;;) {
    std::array<std::int16_t, kConnectionCounts> counts{};
    bool any = false;
    for (std::size_t k = 0; k < kConnectionCounts; ++k) {
      const std::int64_t n = left[k] < kMost ? left[k] : kMost;
      counts[k] = static_cast<std::int16_t>(n);
      left[k] -= n;
      any = any || n != 0;
    }
    if (!any) break;
    Record imported{};
    (void)importer_->connFill(imported.data(), counts.data());
    ItemLabel label;
    label.part = "connections";
    Record item = NewItem(kFamilyConnection);
    std::string notCarried;
    if (Carry(label, kFamilyConnection, imported.data() + kItemEntered, &item, &notCarried))
      Report(label, kFamilyConnection, Evaluate(item), notCarried);
  }
  if (uncounted_ != 0) {
    const std::string note = "note: " + std::to_string(uncounted_) +
                             " pins of connection types without a count (INTA, SMT, HYB, USR1, USR2) are not counted\n";
    if (options_.csv) std::fputs(note.c_str(), stderr);
    else Emit(note);
  }
  const std::string counts = std::to_string(computed_) + " computed, " + std::to_string(refused_) + " refused";
  const std::string leftOut =
      refused_ == 0 ? "" : "leaving out the " + std::to_string(refused_) + " refused item" + (refused_ == 1 ? "" : "s");
  // MTBF = 10^6 hours / the total failure rate in failures per 10^6 hours.
  const std::string mtbf = total_ > 0.0 ? Number(1e6 / total_) + " hours" : "none (no failure rate)";
  text_.clear();
  if (options_.csv) {
    Summary();
    AppendCsv(&text_, "");
    AppendCsv(&text_, "");
    AppendCsv(&text_, "");
    AppendCsv(&text_, "total");
    AppendCsv(&text_, std::to_string(computed_ + refused_));
    AppendCsv(&text_, counts);
    AppendCsv(&text_, "");
    AppendCsv(&text_, "MTBF=" + mtbf);
    AppendCsv(&text_, leftOut);
    AppendCsv(&text_, Number(total_));
    AppendCsv(&text_, Number(total_), true);
    return Emit(text_);
  }
  text_ = "total failure rate " + Number(total_) + " failures per 10^6 hours" + (leftOut.empty() ? "" : ", " + leftOut) +
          ": " + counts + "\nMTBF " + mtbf + "\n";
  Emit(text_);
  Summary();
}

void Run::Explain(std::uint8_t family, std::uint8_t type, std::string* m) {
  constexpr std::string_view kTail = " not defined";
  if (importer_ == nullptr || m->size() <= kTail.size() || !m->ends_with(kTail)) return;
  const std::string label = m->substr(0, m->size() - kTail.size());
  auto found = keywords_.find(family);
  if (found == keywords_.end()) found = keywords_.emplace(family, KeywordsByLabel(*importer_, family)).first;
  // The dialog's Type list does not change during a run: each section is asked once.
  std::string& section = sections_[static_cast<std::uint16_t>(family << 8 | type)];
  if (section.empty()) {
    const std::string typeName = DialogTypeName(plugin_, family, type);
    section = "[" + FamilyName(family) + (typeName.empty() ? "" : ": " + typeName) + "]";
  }
  const auto it = found->second.find(label);
  if (it == found->second.end())
    *m += " (no parts-list keyword: give it in a defaults file section " + section + ", label " + label + ":)";
  else
    *m += " (give " + it->second + " on the line, or label " + label + ": in a defaults file section " + section + ")";
}

const std::string& Run::Name(std::uint8_t family) {
  std::string& name = names_[family];
  if (family != 0 && name.empty()) name = FamilyName(family);
  return name;
}

void Run::Count(int key, bool computed, double product) {
  int& at = summaryAt_[static_cast<std::size_t>(key)];
  if (at < 0) {
    at = static_cast<int>(families_.size());
    families_.push_back(FamilySummary{key == kGivenRate ? "given rate" : key == kNoItem ? "no item" : Name(static_cast<std::uint8_t>(key))});
  }
  FamilySummary* it = &families_[static_cast<std::size_t>(at)];
  ++it->items;
  if (computed) {
    ++it->computed;
    it->rate += product;
  } else {
    ++it->refused;
  }
}

// One line (a CSV row) per family in the order they came, the refused items counted apart.
void Run::Summary() {
  if (options_.csv) {
    for (const FamilySummary& f : families_) {
      AppendCsv(&text_, "summary");
      AppendCsv(&text_, "");
      AppendCsv(&text_, "");
      AppendCsv(&text_, f.name);
      AppendCsv(&text_, std::to_string(f.items));
      AppendCsv(&text_, std::to_string(f.computed) + " computed, " + std::to_string(f.refused) + " refused");
      for (int i = 0; i < 4; ++i) AppendCsv(&text_, "");
      AppendCsv(&text_, Number(f.rate), true);
    }
    return;
  }
  char line[160];
  std::snprintf(line, sizeof line, "summary by family     %6s %9s %8s  %s\n", "items", "computed", "refused",
                "failure rate x quantity");
  text_ = line;
  for (const FamilySummary& f : families_) {
    std::snprintf(line, sizeof line, "  %-19.19s %6ld %9ld %8ld  %s %.*s\n", f.name.c_str(), f.items, f.computed,
                  f.refused, Number(f.rate).c_str(), static_cast<int>(kUnit.size()), kUnit.data());
    text_ += line;
  }
  Emit(text_);
}

void Run::Header(const std::vector<std::pair<std::string, std::string>>& used) {
  text_.clear();
  for (const auto& [what, value] : used) {
    if (options_.csv) {
      AppendCsv(&text_, what);
      AppendCsv(&text_, value, true);
    } else {
      text_ += what + " " + value + "\n";
    }
  }
  if (options_.csv)
    text_ += std::string("line,refdes,part,family,quantity,status,input,result,messages,failure_rate_per_10^6_h,") +
             "rate_x_quantity_per_10^6_h\n";
  else
    text_ += "failure rates in failures per 10^6 hours (" + std::string(kUnit) + ")\n\n";
  Emit(text_);
}

}  // namespace

bool ReadLine(std::FILE* in, char* buf, std::size_t size, std::size_t* length, bool* nul) {
  // The line whole through getline's buffer (kept for the next line), then cut to buf.
  struct Held {
    char* text = nullptr;
    std::size_t room = 0;
    ~Held() { std::free(text); }
  };
  thread_local Held held;
  const ssize_t got = getline(&held.text, &held.room, in);
  if (got <= 0) return false;
  std::size_t whole = static_cast<std::size_t>(got);
  if (held.text[whole - 1] == '\n') --whole;
  *nul = std::memchr(held.text, '\0', whole) != nullptr;
  std::size_t n = size == 0 ? 0 : std::min(whole, size - 1);
  std::memcpy(buf, held.text, n);
  if (n > 0 && buf[n - 1] == '\r') --n;
  buf[n] = '\0';
  *length = n;
  return true;
}

bool Blank(const char* line) {
  for (; *line != '\0'; ++line)
    if (*line != ' ' && *line != '\t') return false;
  return true;
}

std::vector<std::string> MessageLines(const std::string& messages) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < messages.size();) {
    std::size_t end = messages.find('\n', at);
    if (end == std::string::npos) end = messages.size();
    std::string one = Utf8(Squeeze(messages.substr(at, end - at)));
    if (!one.empty()) lines.push_back(std::move(one));
    at = end + 1;
  }
  return lines;
}

std::uint8_t EnvironmentCode(const std::string& text) {
  for (std::size_t i = 0; i < std::size(kEnvironments); ++i)
    if (text == kEnvironments[i]) return static_cast<std::uint8_t>(i + 1);
  return text.empty() ? 0 : SmallNumber(text, 27);
}

const char* EnvironmentName(std::uint8_t code) {
  return code >= 1 && code <= std::size(kEnvironments) ? kEnvironments[code - 1u] : nullptr;
}

void ReportItem(const MethodPlugin& plugin, const HostLibrary* library, const PredictOptions& options,
                const std::uint8_t* record, const std::string& refdes, const std::string& part,
                std::uint16_t quantity, std::FILE* out) {
  PredictOptions text = options;
  text.csv = false;
  Run run(plugin, nullptr, library, text, out);
  Record item{};
  std::memcpy(item.data(), record, item.size());
  ItemLabel label;
  label.refdes = refdes;
  label.part = (refdes.empty() ? std::string("-") : refdes) + "  " + (part.empty() ? std::string("-") : part);
  label.quantity = quantity;
  run.Item(label, item);
}

std::string FamilyName(std::uint8_t family) {
  if (family >= 1 && family <= kFamilyCount) return kFamilyStems[FamilySlot(family)];
  return "family " + std::to_string(family);
}

std::uint8_t FamilyCode(const std::string& text) {
  for (std::uint8_t code = 1; code <= kFamilyCount; ++code)
    if (text == kFamilyStems[FamilySlot(code)]) return code;
  return text.empty() ? 0 : SmallNumber(text, kFamilyCount);
}

int Predict(const MethodPlugin& plugin, const MethodPlugin& importer, const HostLibrary* library,
            const PredictOptions& options, std::FILE* in, std::FILE* out) {
  Run run(plugin, &importer, library, options, out);
  std::string defaults = "none stored for method " + std::to_string(plugin.method);
  if (library != nullptr) {
    const std::vector<std::string> names = StoredDefaults(plugin, *library);
    for (std::size_t i = 0; i < names.size(); ++i) defaults = (i == 0 ? "" : defaults + ", ") + names[i];
  }
  const char* environment = EnvironmentName(options.environment);
  run.Header({{"method", std::to_string(plugin.method) + ", " + MethodName(plugin.method) + " (" +
                             PluginFileName(plugin.method) + ")"},
              {"environment", std::string(environment != nullptr ? environment : "?") + " (code " +
                                  std::to_string(options.environment) + ")"},
              {"temperature", Number(options.temperature) + " \u00b0C"},
              {"library", library != nullptr ? LibraryFileName() : "none"},
              {"defaults", defaults}});
  const bool terminal = isatty(STDERR_FILENO) == 1;
  const auto start = std::chrono::steady_clock::now();
  auto shown = start;
  bool progress = false;
  char line[kLineBuffer];
  long number = 0;
  std::size_t length = 0;
  bool nul = false;
  while (ReadLine(in, line, sizeof line, &length, &nul)) {
    ++number;
    if (nul) run.Refused(number, "the line holds a NUL byte");
    else if (IsCommentLine(line)) run.Comment(number);
    else if (!Blank(line)) run.Line(number, line, length);
    if (terminal && number % kProgressEvery == 0) {
      const auto now = std::chrono::steady_clock::now();
      if (now - start > std::chrono::seconds(1) && now - shown > std::chrono::milliseconds(250)) {
        std::fprintf(stderr, "\rzenhost: %ld lines", number);
        shown = now;
        progress = true;
      }
    }
  }
  if (progress) std::fprintf(stderr, "\rzenhost: %ld lines\n", number);
  if (std::ferror(in)) {
    std::fprintf(stderr, "zenhost: the parts list could not be read to its end\n");
    run.Finish();
    return kExitUsage;
  }
  run.Finish();
  return run.ExitCode();
}

}  // namespace zenhost
