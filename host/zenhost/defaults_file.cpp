// `defaults load`: each section of a defaults file played into the family's own dialog in
// MODE_BLOCK by the scripted driver, so the dialog's exchange, range checks and CHEK_ITEM judge
// the values; the block the dialog's OK leaves is stored in HOSTLNK.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "host/zenhost/commands.h"
#include "host/zenhost/dialog_player.h"
#include "host/zenhost/predict.h"
#include "platform/bytes.h"
#include "platform/ui/scripted.h"
#include "platform/winapi/window_table.h"
#include "plugins/framework/item_record.h"

namespace zenhost {
namespace {

using namespace framework;

// Text lines are gathered into one pending section, which is played and stored when the next
// header or the end of the input closes it. LoadDefaults reads and numbers the lines, Loader::Line
// sorts them into headers and values, Header starts a fresh script and EndSection drives the
// plug-in's dialog with it. Two flags steer this: inSection_ says that a section is open,
// sectionOk_ that nothing in it has failed. A fault drops its own section while later ones still
// load, and failed_ keeps it for the exit code.
struct Section {
  PlayScript script;
  std::uint8_t code = 0;
};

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
    // The previous section is closed before the new header is checked, so it is played and stored
    // even when this header is malformed; values after a malformed header then count as outside a
    // section.
    EndSection();
    if (text.back() != ']') return Error(number, "a section begins with \"[\" and ends with \"]\"");
    // A lone "[" fails the check above, so the text has at least two characters here and size() -
    // 2 cannot wrap.
    return Header(number, text.substr(1, text.size() - 2));
  }
  if (!inSection_) return Error(number, "a value outside any section");
  if (!sectionOk_) return;  // the section's first fault was reported
  const std::size_t eq = text.find('=');
  if (eq == std::string::npos) return Error(number, "\"label = value\" expected");
  // The split is at the first "=", so "A = B = 1" gives the value "B = 1".
  section_.script.values.push_back({number, text.substr(0, eq), Trim(text.substr(eq + 1))});
}

void Loader::Header(long number, const std::string& inside) {
  inSection_ = true;
  sectionOk_ = true;
  section_ = Section{};
  PlayScript& s = section_.script;
  s.line = number;
  const std::size_t colon = inside.find(':');
  s.family = Trim(inside.substr(0, colon));
  // Split at the first colon, so a Type may hold one itself: "Nd:Yag rod Xenon" stays whole.
  s.type = colon == std::string::npos ? "" : Trim(inside.substr(colon + 1));
  s.name = s.type.empty() ? s.family : s.family + ": " + s.type;
  section_.code = FamilyCode(s.family);
  if (section_.code == 0 || plugin_.Table(section_.code) == nullptr)
    return Error(number, "no defaults for family \"" + s.family + "\"");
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
  const PlayScript& s = section_.script;
  ui::ScriptedUi ui;
  BlockPlayer player(ui, s, Report, this);
  ui.Inspect([&player](HWND dialog) { player.Start(dialog); });
  // The callback set above must be in place before this call, since the dialog opens and is played
  // inside it.
  const std::int16_t rc = plugin_.edit(0, MODE_BLOCK, 1, "", record.data());
  if (player.Refused()) return;
  if (!player.Started()) {
    const std::string first = ui.Recorded().empty() ? "" : RecordedText(ui.Recorded().front());
    return Error(s.line, "no dialog for " + s.name + (first.empty() ? "" : ": " + first));
  }
  if (rc != IDOK) return Error(s.line, "the dialog refused " + s.name);
  // Type and SubType are read from the block the dialog left, since the section names its Type by
  // text alone.
  const std::uint8_t* block = record.data() + kItemEntered;
  if (library_.putDflt(plugin_.method, kClassElectronic, section_.code, block[kBlockType], block[kBlockSubType],
                       block) != 0)
    return Error(s.line, "the library did not store " + s.name + ": " + library_.LastError());
  std::fprintf(out_, "stored %s (Type %u, SubType %u)\n", s.name.c_str(), block[kBlockType], block[kBlockSubType]);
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
      // A longer line is cut at 4096 characters but still read to its end, so the line numbers
      // stay right.
      if (line.size() < 4096) line.push_back(static_cast<char>(c));
    }
    if (c == EOF && line.empty()) break;
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    loader.Line(number, line);
  }
  // No header follows the last section, so it is closed here.
  loader.EndSection();
  if (std::ferror(in)) {
    std::fprintf(stderr, "zenhost: %s could not be read to its end\n", name.c_str());
    return kExitUsage;
  }
  return loader.ExitCode();
}

}  // namespace zenhost
