// The edit command: the line through the import into the record EDIT_ITEM takes (the item and
// its description), the host's environment list in a private file, and the dialog run by the
// terminal driver when a person is at the terminal (the batch driver otherwise).
#include "host/zenhost/edit.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>

#include "host/zenhost/carry.h"
#include "host/zenhost/views.h"
#include "platform/bytes.h"
#include "platform/ui/terminal_ui.h"
#include "platform/winapi/ui_driver.h"
#include "plugins/framework/fieldtable.h"
#include "plugins/framework/item_description.h"
#include "plugins/framework/item_record.h"

namespace zenhost {
namespace {

using namespace framework;

std::string Field(const std::uint8_t* rec, std::size_t offset, std::size_t size) {
  const char* p = reinterpret_cast<const char*>(rec + offset);
  return std::string(p, bytes::text_len(p, size));
}

// The environment list the dialog's ENV box is filled from, one name a line (the line's number
// is the code), in a file of its own that goes away with the object.
class EnvironmentFile {
 public:
  EnvironmentFile() {
    const char* dir = std::getenv("TMPDIR");
    path_ = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/zenhost-env-XXXXXX";
    const int fd = ::mkstemp(path_.data());
    if (fd < 0) {
      path_.clear();
      return;
    }
    // Line k stands for environment code k: line 0 for none.
    std::string text = "---\n";
    for (std::uint8_t code = 1; EnvironmentName(code) != nullptr; ++code) text += std::string(EnvironmentName(code)) + "\n";
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    if (!written) {
      ::unlink(path_.c_str());
      path_.clear();
    }
  }
  ~EnvironmentFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  EnvironmentFile(const EnvironmentFile&) = delete;
  EnvironmentFile& operator=(const EnvironmentFile&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A global-change mask as its view shows it, with the mask's own markers: "***" (the field
// takes no part) and "---". The view formats the record's values, so the mask is shown as the
// record it would make, and a column shows "***" where its field is "any": the columns of a
// field are those whose cells change when the field alone is set.
void AppendMask(std::string* out, const MethodPlugin& plugin, Views& views, std::uint8_t family,
                std::uint8_t* record) {
  const FieldTable* table = plugin.Table(family);
  if (table == nullptr) return views.AppendText(out, family, MODE_GLOBAL, record);
  std::uint8_t* block = record + kItemEntered;
  std::vector<const FieldDesc*> any;
  for (unsigned i = 0; i < table->count; ++i) {
    const FieldDesc& f = table->fields[i];
    std::uint8_t* p = block + f.offset;
    switch (FieldKindOf(f.type)) {
      case FieldKind::List:
        if (*p == 0) any.push_back(&f);
        else *p = static_cast<std::uint8_t>(*p - 1);  // a mask's list byte is the record's + 1
        break;
      case FieldKind::Byte:
        if (*p == kByteAny) any.push_back(&f), *p = kByteNotApplicable;
        break;
      case FieldKind::Word:
        if (bytes::get_u16(p, 0) == kWordAny) any.push_back(&f), bytes::put_u16(p, 0, kWordNotApplicable);
        break;
      case FieldKind::Dword:
        if (bytes::get_u32(p, 0) == kDwordAny) any.push_back(&f), bytes::put_u32(p, 0, kDwordNotApplicable);
        break;
      case FieldKind::Float:
        if (bytes::get_f32(p, 0) == kFloatAny) any.push_back(&f), bytes::put_f32(p, 0, kFloatNotApplicable);
        break;
      default: break;
    }
  }
  std::vector<std::string> cells = views.Cells(family, MODE_GLOBAL, record);
  for (const FieldDesc* f : any) {
    std::array<std::uint8_t, kBlockSize> saved;
    std::memcpy(saved.data(), block, kBlockSize);
    const FieldKind kind = FieldKindOf(f->type);
    if (kind == FieldKind::Float) bytes::put_f32(block, f->offset, 1.0f);
    else if (kind == FieldKind::Word) bytes::put_u16(block, f->offset, 1);
    else if (kind == FieldKind::Dword) bytes::put_u32(block, f->offset, 1);
    else block[f->offset] = 1;
    const std::vector<std::string> set = views.Cells(family, MODE_GLOBAL, record);
    std::memcpy(block, saved.data(), kBlockSize);
    for (std::size_t c = 0; c < cells.size() && c < set.size(); ++c)
      if (set[c] != views.Cells(family, MODE_GLOBAL, record)[c]) cells[c] = " ***";
  }
  views.AppendCells(out, family, MODE_GLOBAL, cells);
}

}  // namespace

int EditLine(const MethodPlugin& plugin, const MethodPlugin& importer, const HostLibrary* library,
             const PredictOptions& options, std::uint8_t mode, const std::string& line, std::FILE* out) {
  std::array<std::uint8_t, kItemDescriptionSize> desc{};
  bytes::put_u16(desc.data(), kItemDescQuantity, 1);
  desc[kItemDescDefaultEnvironment] = options.environment;
  bytes::put_f32(desc.data(), kItemDescDefaultTemperature, options.temperature);
  std::array<std::uint8_t, kItemRecordSize> item{};
  std::int16_t connType = kConnTypeNone, pins = 0;
  if (importer.import(desc.data(), item.data(), line.c_str(), &connType, &pins) == RC_LINE_TOO_SHORT) {
    std::fprintf(stderr, "zenhost: the line is shorter than 5 characters\n");
    return kExitUsage;
  }
  std::uint8_t family = desc[kItemDescFamily];
  // A line of joints alone (CONN and PINS, no device) is the connections item of its pins,
  // as predict makes it at the end of a list.
  const std::uint16_t quantity = bytes::get_u16(desc.data(), kItemDescQuantity);
  const std::int64_t joints = static_cast<std::int64_t>(pins) * quantity;
  if (family == 0 && joints > 0 && joints <= 32767 && connType >= 0 && static_cast<std::size_t>(connType) < kConnectionCounts) {
    std::array<std::int16_t, kConnectionCounts> counts{};
    counts[static_cast<std::size_t>(connType)] = static_cast<std::int16_t>(joints);
    (void)importer.connFill(item.data(), counts.data());
    family = kFamilyConnection;
    desc[kItemDescClass] = kClassElectronic;
    desc[kItemDescFamily] = family;
    bytes::put_u16(desc.data(), kItemDescQuantity, 1);
  }
  if (family == 0) {
    std::fprintf(stderr, "zenhost: the line names no part family (device code missing or unknown)\n");
    return kExitRefused;
  }

  std::string notCarried;
  if (&plugin != &importer) {
    DefaultsCache defaults(library, plugin.method);
    Carrier carrier(importer, plugin, defaults);
    const Carried& carried = carrier.Carry(family, item.data() + kItemEntered);
    notCarried = carried.notCarried;
    if (carried.refused) {
      if (!notCarried.empty()) std::fprintf(stderr, "zenhost: not carried: %s\n", notCarried.c_str());
      for (const std::string& m : carried.messages) std::fprintf(stderr, "zenhost: %s\n", m.c_str());
      return kExitRefused;
    }
    std::memcpy(item.data() + kItemEntered, carried.entered.data(), kBlockSize);
  }

  // The record: the item as predict builds it, then the description from its class on.
  std::array<std::uint8_t, kEditRecordSize> record{};
  const std::uint8_t own = desc[kItemDescEnvironment];
  record[kItemEnvironment] = own != 0 ? own : options.environment;
  record[kItemMethod] = plugin.method;
  record[kItemClass] = kClassElectronic;
  record[kItemFamily] = family;
  bytes::put_f32(record.data(), kItemTemperature, options.temperature + bytes::get_f32(desc.data(), kItemDescRise));
  std::memcpy(record.data() + kItemEntered, item.data() + kItemEntered, kBlockSize);
  std::memcpy(record.data() + kDescClass, desc.data() + kItemDescClass, kEditRecordSize - kDescClass);

  const EnvironmentFile env;
  if (env.path().empty()) {
    std::fprintf(stderr, "zenhost: no room for the environment list\n");
    return kExitUsage;
  }
  int rc = 0;
  ClearMessageBoxLog();
  {
    const ui::TerminalUi terminal;  // installed only when a person is at the terminal
    rc = plugin.edit(0, mode, 0, env.path().c_str(), record.data());
  }
  if (rc != 1) {
    // What the dialog said: the check's messages, a refused value, a family it does not have.
    std::string said;
    for (const MessageBoxRecord& box : MessageBoxLog())
      for (const std::string& line : MessageLines(box.text)) said += "zenhost: " + line + "\n";
    std::fputs(said.c_str(), stderr);
    std::fprintf(stderr, "zenhost: the edit was %s\n", said.empty() ? "cancelled" : "cancelled or the item refused");
    return kExitRefused;
  }
  if (!notCarried.empty()) std::fprintf(out, "not carried: %s\n", notCarried.c_str());
  if (mode == MODE_ITEM) {
    ReportItem(plugin, library, options, record.data(), Field(record.data(), kDescRefDes, kDescRefDesSize),
               Field(record.data(), kDescPartName, kDescKeySize), bytes::get_u16(record.data(), kDescQuantity), out);
    return kExitOk;
  }
  // The view of a block shows the resolved one (GETFIELD in MODE_BLOCK); the edit was of the
  // entered block.
  if (mode == MODE_BLOCK) std::memcpy(record.data() + kItemResolved, record.data() + kItemEntered, kBlockSize);
  Views views(plugin);
  std::string text = FamilyName(family) + (mode == MODE_BLOCK ? " parameter block\n" : " global change\n");
  if (mode == MODE_GLOBAL) AppendMask(&text, plugin, views, family, record.data());
  else views.AppendText(&text, family, mode, record.data());
  std::fwrite(text.data(), 1, text.size(), out);
  return kExitOk;
}

}  // namespace zenhost
