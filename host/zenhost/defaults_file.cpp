// `defaults load`: each section of a defaults file played into the family's own dialog in
// MODE_BLOCK by the scripted driver, so the dialog's exchange, range checks and CHEK_ITEM judge
// the values; the block the dialog's OK leaves is stored in HOSTLNK.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "host/zenhost/commands.h"
#include "host/zenhost/predict.h"
#include "platform/bytes.h"
#include "platform/ui/scripted.h"
#include "platform/winapi/window_table.h"
#include "plugins/framework/item_record.h"

namespace zenhost {
namespace {

using namespace framework;

constexpr int kTypeCombo = 1001;

std::string Trim(const std::string& s) {
  const std::size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// A label as written or as the dialog shows it; a trailing colon may be left out.
std::string LabelKey(std::string s) {
  s = Trim(s);
  if (!s.empty() && s.back() == ':') s.pop_back();
  return Trim(s);
}

std::string WindowText(HWND w) {
  char text[256] = {};
  GetWindowText(w, text, sizeof text);
  return text;
}

// A combo box entry whose text, trimmed, is `text`; -1 where there is none.
int ComboEntry(HWND combo, const std::string& text) {
  const LRESULT count = SendMessage(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char item[256] = {};
    if (SendMessage(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0) >= static_cast<LRESULT>(sizeof item)) continue;
    SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
    if (Trim(item) == text) return static_cast<int>(i);
  }
  return -1;
}

// What the driver recorded, as one line: a message box by its text, anything else as it stands.
std::string RecordedText(const std::string& failure) {
  const std::string box = "unexpected message box \"";
  std::string text = failure;
  if (text.rfind(box, 0) == 0) {
    const std::size_t end = text.rfind("\" captioned \"");
    text = text.substr(box.size(), end == std::string::npos || end < box.size() ? std::string::npos : end - box.size());
  }
  while (!text.empty() && text.back() == '\n') text.pop_back();
  for (std::size_t at; (at = text.find('\n')) != std::string::npos;) text.replace(at, 1, " ");
  return Trim(text);
}

struct ValueLine {
  long number;
  std::string label, value;
};

struct Section {
  long line = 0;
  std::string name, family, type;
  std::uint8_t code = 0;
  std::vector<ValueLine> values;
};

// Plays one section into the running dialog, one step at a time: each step is followed by a
// look at what the driver recorded, so a box is laid to the line whose step brought it up.
class SectionPlayer {
 public:
  using Report = void (*)(void* ctx, long line, const std::string& what);
  SectionPlayer(ui::ScriptedUi& ui, const Section& section, Report report, void* ctx)
      : ui_(ui), section_(section), report_(report), ctx_(ctx) {}

  void Start(HWND dialog);
  bool Refused() const { return refused_; }
  bool Started() const { return started_; }

 private:
  struct Step {
    long line;
    int id;
    int entry;  // a combo box entry, or -1 to type `value`
    std::string label, value;
    std::string Refusal(const std::string& what) const {
      return "\"" + label + "\" refused \"" + value + "\": " + what;
    }
  };
  void Refuse(long line, const std::string& what) {
    if (!refused_) report_(ctx_, line, what);
    refused_ = true;
    ui_.Click(IDCANCEL);
  }
  void Next();
  void AfterOk();
  std::size_t Recorded() const { return ui_.Recorded().size(); }
  // The first the step brought up: a refused exchange still lets the check speak after it.
  std::string FirstNew() const { return RecordedText(ui_.Recorded()[seen_]); }

  ui::ScriptedUi& ui_;
  const Section& section_;
  Report report_;
  void* ctx_;
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  std::size_t seen_ = 0;
  bool refused_ = false;
  bool started_ = false;
};

void SectionPlayer::Start(HWND dialog) {
  started_ = true;
  seen_ = Recorded();
  // Each control takes the label of the static text before it in the template's order.
  struct Labelled {
    std::string key;
    HWND control;
  };
  std::vector<Labelled> controls;
  std::string label;
  for (HWND w = GetWindow(dialog, GW_CHILD); w != 0; w = GetWindow(w, GW_HWNDNEXT)) {
    WindowKind kind;
    if (GetWindowKind(w, &kind) == FALSE) continue;
    if (kind == WindowKind::Static) {
      label = LabelKey(WindowText(w));
      continue;
    }
    if (!label.empty()) controls.push_back({label, w});
    label.clear();
  }
  const HWND typeCombo = GetDlgItem(dialog, kTypeCombo);
  if (!section_.type.empty()) {
    const int entry = typeCombo != 0 ? ComboEntry(typeCombo, section_.type) : -1;
    if (typeCombo == 0) return Refuse(section_.line, section_.family + " has no Type list");
    if (entry < 0) return Refuse(section_.line, "\"" + section_.type + "\" is no Type of " + section_.family);
    steps_.push_back({section_.line, kTypeCombo, entry, "Type", section_.type});
  }
  for (const ValueLine& v : section_.values) {
    const Labelled* found = nullptr;
    for (const Labelled& c : controls)
      if (c.key == LabelKey(v.label)) {
        found = &c;
        break;
      }
    if (found == nullptr)
      return Refuse(v.number, "unknown label \"" + Trim(v.label) + "\" for " + section_.family);
    WindowKind kind;
    GetWindowKind(found->control, &kind);
    const int id = GetDlgCtrlID(found->control);
    if (kind == WindowKind::ComboBox) {
      const int entry = ComboEntry(found->control, v.value);
      if (entry < 0) return Refuse(v.number, "\"" + v.value + "\" is not in the list of \"" + Trim(v.label) + "\"");
      steps_.push_back({v.number, id, entry, Trim(v.label), v.value});
    } else if (kind == WindowKind::Edit) {
      steps_.push_back({v.number, id, -1, Trim(v.label), v.value});
    } else {
      return Refuse(v.number, "\"" + Trim(v.label) + "\" takes no value");
    }
  }
  Next();
}

void SectionPlayer::Next() {
  if (next_ > 0 && Recorded() > seen_) {
    const Step& last = steps_[next_ - 1];
    return Refuse(last.line, last.Refusal(FirstNew()));
  }
  if (next_ == steps_.size()) {
    ui_.Click(IDOK).Inspect([this](HWND) { AfterOk(); });
    return;
  }
  const Step& step = steps_[next_++];
  if (step.entry >= 0) ui_.Select(step.id, step.entry);
  else ui_.Type(step.id, step.value);
  ui_.Inspect([this](HWND) { Next(); });
}

// OK left the dialog open: the exchange refused a value (it puts the focus on its control) or
// the check refused the block.
void SectionPlayer::AfterOk() {
  const std::string what = Recorded() > seen_ ? FirstNew() : "the dialog did not take the values";
  const HWND focus = GetFocus();
  for (const Step& s : steps_)
    if (focus != 0 && GetDlgCtrlID(focus) == s.id && s.entry < 0) return Refuse(s.line, s.Refusal(what));
  Refuse(section_.line, "the check refused " + section_.name + ": " + what);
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
  static void Report(void* ctx, long line, const std::string& what) { static_cast<Loader*>(ctx)->Error(line, what); }
  void Header(long number, const std::string& inside);

  const MethodPlugin& plugin_;
  const HostLibrary& library_;
  const std::string& name_;
  std::FILE* out_;
  bool failed_ = false;
  bool inSection_ = false;
  bool sectionOk_ = false;
  Section section_;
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
  section_.values.push_back({number, text.substr(0, eq), Trim(text.substr(eq + 1))});
}

void Loader::Header(long number, const std::string& inside) {
  inSection_ = true;
  sectionOk_ = true;
  section_ = Section{};
  section_.line = number;
  const std::size_t colon = inside.find(':');
  section_.family = Trim(inside.substr(0, colon));
  section_.type = colon == std::string::npos ? "" : Trim(inside.substr(colon + 1));
  section_.name = section_.type.empty() ? section_.family : section_.family + ": " + section_.type;
  section_.code = FamilyCode(section_.family);
  if (section_.code == 0 || plugin_.Table(section_.code) == nullptr)
    return Error(number, "no defaults for family \"" + section_.family + "\"");
}

void Loader::EndSection() {
  if (!inSection_) return;
  inSection_ = false;
  if (!sectionOk_) return;
  // A new block of the family, as the 16-bit host opened the dialog for a library default.
  std::array<std::uint8_t, kEditRecordSize> record{};
  record[kItemClass] = record[kDescClass] = kClassElectronic;
  record[kItemFamily] = record[kDescFamily] = section_.code;
  record[kItemEnvironment] = 1;
  record[kItemMethod] = plugin_.method;
  bytes::put_f32(record.data(), kItemTemperature, 25.0f);
  ui::ScriptedUi ui;
  SectionPlayer player(ui, section_, Report, this);
  ui.Inspect([&player](HWND dialog) { player.Start(dialog); });
  const std::int16_t rc = plugin_.edit(0, MODE_BLOCK, 1, "", record.data());
  if (player.Refused()) return;
  if (!player.Started()) {
    const std::string first = ui.Recorded().empty() ? "" : RecordedText(ui.Recorded().front());
    return Error(section_.line, "no dialog for " + section_.name + (first.empty() ? "" : ": " + first));
  }
  if (rc != IDOK) return Error(section_.line, "the dialog refused " + section_.name);
  const std::uint8_t* block = record.data() + kItemEntered;
  if (library_.putDflt(plugin_.method, kClassElectronic, section_.code, block[1], block[0], block) != 0)
    return Error(section_.line, "the library did not store " + section_.name);
  std::fprintf(out_, "stored %s (Type %u, SubType %u)\n", section_.name.c_str(), block[1], block[0]);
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
