// The prediction run: per line an item from the import, its entered block resolved with the
// library defaults as the edit dialog's OK does, the check, the calculation on a working copy,
// the factors moved into the result block; at the end one connections item for the pins the
// lines counted, and the total.
#include "host/zenhost/predict.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "host/zenhost/views.h"
#include "platform/bytes.h"
#include "plugins/framework/fieldtable.h"
#include "plugins/framework/plugin_exports.h"

namespace zenhost {
namespace {

using namespace framework;
using Block = std::array<std::uint8_t, kBlockSize>;
using Record = std::array<std::uint8_t, kItemRecordSize>;
using Description = std::array<std::uint8_t, kItemDescriptionSize>;

constexpr std::uint8_t kFamilyConnection = 19;
constexpr std::size_t kLineBuffer = 4096;  // the import reads 240 characters of a line
constexpr std::size_t kMessageBuffer = 4096;
constexpr std::size_t kDefaultsCacheMax = 4096;
constexpr std::size_t kOutcomesMax = 4096;
constexpr long kProgressEvery = 4096;

// The 27 environments in the host's order (code = index + 1).
constexpr const char* kEnvironments[] = {"GB",  "GMS", "GF",  "GM",  "MP",  "NSB", "NS",  "NU",  "NH",
                                         "NUU", "ARW", "AIC", "AIT", "AIB", "AIA", "AIF", "AUC", "AUT",
                                         "AUB", "AUA", "AUF", "SF",  "MFF", "MFA", "USL", "ML",  "CL"};
static_assert(std::size(kEnvironments) == 27);


// "%.6g", as every rate is printed.
std::string Number(double v) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

std::string Text(const std::uint8_t* rec, std::size_t offset, std::size_t len) {
  const char* p = reinterpret_cast<const char*>(rec + offset);
  return std::string(p, bytes::text_len(p, len + 1));
}

// The messages of a check or calculation, one a line, blanks trimmed.
std::vector<std::string> MessageLines(const std::string& messages) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < messages.size();) {
    std::size_t end = messages.find('\n', at);
    if (end == std::string::npos) end = messages.size();
    std::string one = Squeeze(messages.substr(at, end - at));
    if (!one.empty()) lines.push_back(std::move(one));
    at = end + 1;
  }
  return lines;
}

// A number 1..most written in decimal digits only; 0 otherwise.
std::uint8_t SmallNumber(const std::string& text, int most) {
  int n = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || ptr != text.data() + text.size() || text.front() == '-') return 0;
  return n >= 1 && n <= most ? static_cast<std::uint8_t>(n) : 0;
}

// One CSV value, quoted where it must be.
void AppendCsv(std::string* out, const std::string& value, bool last = false) {
  const bool plain = std::none_of(value.begin(), value.end(),
                                  [](char c) { return c == ',' || c == '"' || c == '\n' || c == '\r'; });
  if (plain) {
    *out += value;
  } else {
    *out += '"';
    for (char c : value) {
      if (c == '"') *out += '"';
      *out += c;
    }
    *out += '"';
  }
  *out += last ? '\n' : ',';
}

// The library defaults of a family, Type and SubType, fetched once: not-applicable markers
// where the library holds none, as the dialog presets them before GetDflt.
class DefaultsCache {
 public:
  explicit DefaultsCache(const HostLibrary* library, std::uint8_t method) : library_(library), method_(method) {}

  const Block& Get(std::uint8_t family, std::uint8_t type, std::uint8_t subType, const FieldTable& table) {
    const std::uint32_t key = (static_cast<std::uint32_t>(family) << 16) | (type << 8) | subType;
    if (const auto it = cache_.find(key); it != cache_.end()) return it->second;
    Block& d = cache_.size() < kDefaultsCacheMax ? cache_[key] : scratch_;
    d.fill(0);
    SetFieldsNotApplicable(table, d.data());
    if (library_ != nullptr) (void)library_->getDflt(0, method_, kClassElectronic, family, type, subType, d.data());
    return d;
  }

 private:
  const HostLibrary* library_;
  std::uint8_t method_;
  std::unordered_map<std::uint32_t, Block> cache_;
  Block scratch_{};
};

// What the report of one item names it by.
struct ItemLabel {
  std::string line;  // the line number, empty for the connections item
  std::string refdes;
  std::string part;
  std::uint16_t quantity = 1;
};

// What became of one item: its status, messages, failure rate and views as printed.
struct Outcome {
  std::string status;
  bool computed = false;
  float rate = 0.0f;
  std::vector<std::string> messages;
  std::string input, result;  // the views' lines (text) or their title=cell pairs (CSV)
};

class Run {
 public:
  Run(const MethodPlugin& plugin, const HostLibrary* library, const PredictOptions& options, std::FILE* out)
      : plugin_(plugin), options_(options), out_(out), views_(plugin), defaults_(library, plugin.method) {
    text_.reserve(1 << 12);
    if (options_.csv)
      Emit("line,refdes,part,family,quantity,status,input,result,messages,failure_rate,rate_x_quantity\n");
  }

  void Line(long number, const char* line);
  void Item(const ItemLabel& label, const Record& item) { Report(label, item[kItemFamily], Evaluate(item)); }
  void Finish();
  int ExitCode() const { return refused_ != 0 ? kExitRefused : kExitOk; }

 private:
  const Outcome& Evaluate(const Record& item);
  void Compute(Record* item, Outcome* outcome);
  void Report(const ItemLabel& label, std::uint8_t family, const Outcome& outcome);
  void Refused(const ItemLabel& label, const char* why);
  void Emit(const std::string& s) { std::fwrite(s.data(), 1, s.size(), out_); }
  Record NewItem(std::uint8_t family) const;

  const MethodPlugin& plugin_;
  const PredictOptions& options_;
  std::FILE* out_;
  Views views_;
  DefaultsCache defaults_;
  // Outcomes by the item record they came from. The exports keep no state and the library
  // defaults do not change during a run, so an item equal to one before has its outcome; parts
  // lists repeat their parts line after line.
  std::unordered_map<std::string, Outcome> outcomes_;
  std::string key_;
  Outcome scratch_;
  std::string text_;
  double total_ = 0.0;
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

void Run::Line(long number, const char* line) {
  // The host's presets: a line without QUAN is one part.
  Description desc{};
  bytes::put_u16(desc.data(), kItemDescQuantity, 1);
  desc[kItemDescDefaultEnvironment] = options_.environment;
  bytes::put_f32(desc.data(), kItemDescDefaultTemperature, options_.temperature);
  Record item{};
  std::int16_t connType = kConnTypeNone, pins = 0;
  ItemLabel label;
  label.line = std::to_string(number);
  if (plugin_.import(desc.data(), item.data(), line, &connType, &pins) == RC_LINE_TOO_SHORT)
    return Refused(label, "the line is shorter than 5 characters");

  label.refdes = Text(desc.data(), kItemDescRefDes, kItemDescRefDesLen);
  label.quantity = bytes::get_u16(desc.data(), kItemDescQuantity);
  for (std::size_t off : {kItemDescPartName, kItemDescMilitaryNumber, kItemDescGenericName}) {
    label.part = Text(desc.data(), off, off == kItemDescGenericName ? kItemDescGenericNameLen : kItemDescKeyLen);
    if (!label.part.empty()) break;
  }
  // Every part's pins are joints of the board, whatever becomes of the part itself.
  if (pins > 0) {
    if (connType >= 0 && static_cast<std::size_t>(connType) < kConnectionCounts)
      counts_[static_cast<std::size_t>(connType)] += static_cast<std::int64_t>(pins) * label.quantity;
    else if (connType != kConnTypeNone)
      uncounted_ += static_cast<std::int64_t>(pins) * label.quantity;
  }

  const std::uint8_t family = desc[kItemDescFamily];
  if (family == 0) {
    if (desc[kItemDescRateGiven] != 1) return Refused(label, "no part family (device code missing or unknown)");
    scratch_ = Outcome{"given", true, bytes::get_f32(desc.data(), kItemDescGivenRate), {}, {}, {}};
    return Report(label, 0, scratch_);
  }
  Record built = NewItem(family);
  std::memcpy(built.data() + kItemEntered, item.data() + kItemEntered, kBlockSize);
  const float rise = bytes::get_f32(desc.data(), kItemDescRise);
  const std::uint8_t own = desc[kItemDescEnvironment];
  if (own != 0) built[kItemEnvironment] = own;
  bytes::put_f32(built.data(), kItemTemperature, options_.temperature + rise);
  Report(label, family, Evaluate(built));
}

const Outcome& Run::Evaluate(const Record& item) {
  key_.assign(reinterpret_cast<const char*>(item.data()), item.size());
  if (const auto it = outcomes_.find(key_); it != outcomes_.end()) return it->second;
  if (outcomes_.size() >= kOutcomesMax) outcomes_.clear();
  Outcome& outcome = outcomes_[key_];
  Record work = item;
  Compute(&work, &outcome);
  return outcome;
}

void Run::Compute(Record* item, Outcome* outcome) {
  const std::uint8_t family = (*item)[kItemFamily];
  std::uint8_t* entered = item->data() + kItemEntered;
  std::uint8_t* resolved = item->data() + kItemResolved;
  // The resolved block as the edit dialog's OK builds it: the entered values, and the library
  // defaults where an entered field is not applicable.
  if (const FieldTable* table = plugin_.Table(family)) {
    const Block& d = defaults_.Get(family, entered[1], entered[0], *table);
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
  if (options_.csv) {
    outcome->input = views_.Pairs(family, MODE_ITEM, item->data());
    if (outcome->computed) outcome->result = views_.Pairs(family, MODE_RESULTS, item->data());
  } else {
    views_.AppendText(&outcome->input, family, MODE_ITEM, item->data());
    if (outcome->computed) views_.AppendText(&outcome->result, family, MODE_RESULTS, item->data());
  }
}

void Run::Refused(const ItemLabel& label, const char* why) {
  scratch_ = Outcome{why, false, 0.0f, {}, {}, {}};
  Report(label, 0, scratch_);
}

void Run::Report(const ItemLabel& label, std::uint8_t family, const Outcome& outcome) {
  const double product = static_cast<double>(outcome.rate) * label.quantity;
  if (outcome.computed) {
    total_ += product;
    ++computed_;
  } else {
    ++refused_;
  }
  const std::string name = family != 0 ? FamilyName(family) : "";
  text_.clear();
  if (options_.csv) {
    AppendCsv(&text_, label.line);
    AppendCsv(&text_, label.refdes);
    AppendCsv(&text_, label.part);
    AppendCsv(&text_, name);
    AppendCsv(&text_, std::to_string(label.quantity));
    AppendCsv(&text_, outcome.status);
    AppendCsv(&text_, outcome.input);
    AppendCsv(&text_, outcome.result);
    std::string joined;
    for (const std::string& m : outcome.messages) joined += (joined.empty() ? "" : "; ") + m;
    AppendCsv(&text_, joined);
    AppendCsv(&text_, outcome.computed ? Number(outcome.rate) : "");
    AppendCsv(&text_, outcome.computed ? Number(product) : "", true);
    return Emit(text_);
  }
  if (label.line.empty()) {
    text_ += label.part;
  } else {
    text_ += "line " + label.line;
    text_ += "  " + (label.refdes.empty() ? std::string("-") : label.refdes);
    text_ += "  " + (label.part.empty() ? std::string("-") : label.part);
  }
  if (!name.empty()) text_ += "  " + name;
  text_ += "  quantity " + std::to_string(label.quantity) + "\n";
  text_ += outcome.input;
  text_ += outcome.result;
  for (const std::string& m : outcome.messages) text_ += std::string(kViewIndent) + "* " + m + "\n";
  if (outcome.computed)
    text_ += std::string(kViewIndent) + (family == 0 ? "given failure rate " : "failure rate ") +
             Number(outcome.rate) + " x " + std::to_string(label.quantity) + " = " + Number(product) + "\n";
  else
    text_ += std::string(kViewIndent) + outcome.status + "\n";
  Emit(text_);
}

void Run::Finish() {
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
    Record item = NewItem(kFamilyConnection);
    (void)plugin_.connFill(item.data(), counts.data());
    ItemLabel label;
    label.part = "connections";
    Report(label, kFamilyConnection, Evaluate(item));
  }
  if (uncounted_ != 0) {
    const std::string note = "note: " + std::to_string(uncounted_) +
                             " pins of connection types without a count (INTA, SMT, HYB, USR1, USR2) are not counted\n";
    if (options_.csv) std::fputs(note.c_str(), stderr);
    else Emit(note);
  }
  text_.clear();
  if (options_.csv) {
    text_ = ",,,total,,,,,," + Number(total_) + "," + Number(total_) + "\n";
  } else {
    text_ = "total failure rate " + Number(total_) + " failures per 10^6 hours: " + std::to_string(computed_) +
            " computed, " + std::to_string(refused_) + " refused\n";
  }
  Emit(text_);
}

// Reads one line into buf (at most size - 1 characters, the rest of a longer line skipped);
// false at the end of the input.
bool ReadLine(std::FILE* in, char* buf, std::size_t size) {
  if (std::fgets(buf, static_cast<int>(size), in) == nullptr) return false;
  std::size_t n = strnlen(buf, size);
  if (n > 0 && buf[n - 1] == '\n') {
    buf[--n] = '\0';
  } else {
    int c;
    while ((c = std::getc(in)) != EOF && c != '\n') {
    }
  }
  if (n > 0 && buf[n - 1] == '\r') buf[--n] = '\0';
  return true;
}

bool Blank(const char* line) {
  for (; *line != '\0'; ++line)
    if (*line != ' ' && *line != '\t') return false;
  return true;
}

}  // namespace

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
  Run run(plugin, library, text, out);
  Record item{};
  std::memcpy(item.data(), record, item.size());
  ItemLabel label;
  label.refdes = refdes;
  label.part = (refdes.empty() ? std::string("-") : refdes) + "  " + (part.empty() ? std::string("-") : part);
  label.quantity = quantity;
  run.Item(label, item);
}

std::string FamilyName(std::uint8_t family) {
  if (family >= 1 && family <= kFamilyCount) return kFamilyStems[family - 1u];
  return "family " + std::to_string(family);
}

std::uint8_t FamilyCode(const std::string& text) {
  for (std::uint8_t code = 1; code <= kFamilyCount; ++code)
    if (text == kFamilyStems[code - 1u]) return code;
  return text.empty() ? 0 : SmallNumber(text, kFamilyCount);
}

int Predict(const MethodPlugin& plugin, const HostLibrary* library, const PredictOptions& options, std::FILE* in,
            std::FILE* out) {
  Run run(plugin, library, options, out);
  const bool terminal = isatty(STDERR_FILENO) == 1;
  const auto start = std::chrono::steady_clock::now();
  auto shown = start;
  bool progress = false;
  char line[kLineBuffer];
  long number = 0;
  while (ReadLine(in, line, sizeof line)) {
    ++number;
    if (!Blank(line)) run.Line(number, line);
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
