// Carrying imported blocks into another method's dialog, and the library defaults.
#include "host/zenhost/carry.h"

#include <cstring>

#include "host/zenhost/dialog_player.h"
#include "host/zenhost/predict.h"
#include "platform/bytes.h"
#include "platform/ui/scripted.h"
#include "plugins/framework/item_description.h"

namespace zenhost {
namespace {

using namespace framework;
using EditRecord = std::array<std::uint8_t, kEditRecordSize>;

// Bound on the results Carrier::Carry keeps. Reaching it empties the whole cache instead of
// evicting single entries.
constexpr std::size_t kCarriedMax = 4096;

// A new item of the family as the dialog of `method` takes it.
EditRecord NewRecord(std::uint8_t method, std::uint8_t family) {
  // Every byte not set below stays zero, the entered block included: Read and Play fill the block
  // before they open a dialog, while ProbeDialog opens on the zero block. Class and family are
  // written both to the item and to its description so the two agree.
  EditRecord r{};
  r[kItemClass] = r[kDescClass] = kClassElectronic;
  r[kItemFamily] = r[kDescFamily] = family;
  r[kItemEnvironment] = 1;
  r[kItemMethod] = method;
  bytes::put_f32(r.data(), kItemTemperature, 25.0f);
  return r;
}

void Collect(void* ctx, long, const std::string& what) { static_cast<Carried*>(ctx)->messages.push_back(what); }

}  // namespace

const Block& DefaultsCache::Get(std::uint8_t family, std::uint8_t type, std::uint8_t subType,
                                const FieldTable& table) {
  // Packs the three bytes into one number: family 3, Type 2, SubType 1 gives 0x030201. The field
  // table is not part of the key, so a caller must pass the same table for a family every time.
  const std::uint32_t key = (static_cast<std::uint32_t>(family) << 16) | (type << 8) | subType;
  if (const auto it = cache_.find(key); it != cache_.end()) return it->second;
  constexpr std::size_t kMost = 4096;
  // References into the map stay valid as it grows. Once it holds 4096 entries, new keys share
  // scratch_, so such a result lasts only until the next uncached Get and is fetched again each
  // time.
  Block& d = cache_.size() < kMost ? cache_[key] : scratch_;
  // The order matters: scratch_ may hold an earlier result, the markers go over the cleared bytes,
  // and the library comes last so that its values replace the markers.
  d.fill(0);
  SetFieldsNotApplicable(table, d.data());
  if (library_ != nullptr) (void)library_->getDflt(0, method_, kClassElectronic, family, type, subType, d.data());
  return d;
}

Carrier::Shown Carrier::Read(std::uint8_t family, const std::uint8_t* block) const {
  // The dialog works on a local record and is closed with Cancel, so the caller's block is only
  // read. If no dialog opens, the callback does not run and Shown stays empty.
  EditRecord r = NewRecord(source_.method, family);
  std::memcpy(r.data() + kItemEntered, block, kBlockSize);
  Shown shown;
  ui::ScriptedUi ui;
  ui.Inspect([&shown](HWND dialog) {
      const std::vector<LabelledControl> controls = LabelledControls(dialog);
      for (std::size_t i = 0; i < controls.size(); ++i) {
        const LabelledControl& c = controls[i];
        const std::string value = ShownValue(c);
        if (value.empty() || IsWindowVisible(c.control) == FALSE) continue;
        if (GetDlgCtrlID(c.control) == kTypeCombo) {
          shown.type = value;
          continue;
        }
        // A label the dialog shows more than once goes to the control of the same rank.
        int occurrence = 0;
        // Earlier controls count even when they were empty or hidden, so the rank is the one in
        // the dialog itself: with the same label at indexes 2 and 5, the later one gets 1 although
        // the first had no value.
        for (std::size_t k = 0; k < i; ++k) occurrence += controls[k].label == c.label ? 1 : 0;
        shown.values.push_back({0, c.label, value, occurrence});
      }
    }).Click(IDCANCEL);
  (void)source_.edit(0, MODE_BLOCK, 0, "", r.data());
  return shown;
}

// The entries of a list after its "---".
static std::vector<std::string> ListEntries(HWND combo) {
  std::vector<std::string> entries;
  const LRESULT count = combo != 0 ? SendMessage(combo, CB_GETCOUNT, 0, 0) : 0;
  // Entry 0 is the "---", so the result's index 0 is list position 1. A missing combo, or a
  // negative count from a failed message, gives an empty list.
  for (LRESULT i = 1; i < count; ++i) entries.push_back(ComboText(combo, i));
  return entries;
}

DialogProbe ProbeDialog(const MethodPlugin& plugin, std::uint8_t family) {
  DialogProbe t;
  EditRecord r = NewRecord(plugin.method, family);
  ui::ScriptedUi ui;
  ui.Inspect([&t](HWND dialog) {
      t.exists = true;
      t.types = ListEntries(GetDlgItem(dialog, kTypeCombo));
      for (const LabelledControl& c : LabelledControls(dialog)) {
        const int id = GetDlgCtrlID(c.control);
        if (id == kTypeCombo || (id >= kHeaderFirst && id <= kHeaderLast)) continue;
        t.controls.push_back({c.address, c.kind, c.kind == WindowKind::ComboBox ? ListEntries(c.control)
                                                                                 : std::vector<std::string>{}});
      }
    }).Click(IDCANCEL);
  (void)plugin.edit(0, MODE_BLOCK, 1, "", r.data());
  // Only the callback sets `exists`, so it is still false when the plug-in returned without
  // opening a dialog. Its first recorded message then serves as the reason, with a general text if
  // it gave none.
  if (!t.exists)
    t.refusal = ui.Recorded().empty() ? "no dialog for " + FamilyName(family) : RecordedText(ui.Recorded().front());
  return t;
}

std::string DialogTypeName(const MethodPlugin& plugin, std::uint8_t family, std::uint8_t type) {
  const std::vector<std::string> types = ProbeDialog(plugin, family).types;
  if (types.empty()) return "";
  // Types count from 1: Type 3 is types[2]. Type 0 and numbers past the list fall through to "Type
  // N".
  if (type >= 1 && type <= types.size()) return types[type - 1u];
  return "Type " + std::to_string(type);
}

const Carrier::Target& Carrier::Probe(std::uint8_t family) {
  Target& t = targets_[family];
  if (t.probed) return t;
  // Assigns only the DialogProbe part, leaving `probed` to be set after it. A family without a
  // dialog is remembered too, so the plug-in is asked once per family.
  static_cast<DialogProbe&>(t) = ProbeDialog(target_, family);
  t.probed = true;
  return t;
}

void Carrier::Play(std::uint8_t family, const Shown& shown, Carried* carried) {
  const Target& target = Probe(family);
  const FieldTable* table = target_.Table(family);
  if (!target.exists || table == nullptr) {
    carried->refused = true;
    carried->messages.push_back(target.exists ? "no parameter block for " + FamilyName(family) : target.refusal);
    return;
  }
  PlayScript script;
  script.name = script.family = FamilyName(family);
  script.lenient = true;
  std::uint8_t type = 0;
  // Position i in the list is Type i + 1. Type 0 means no match: the shown text is then reported
  // as skipped and the other values are still played.
  for (std::size_t i = 0; i < target.types.size() && !shown.type.empty(); ++i)
    if (target.types[i] == shown.type) type = static_cast<std::uint8_t>(i + 1);
  std::vector<std::string> skipped;
  if (!shown.type.empty() && type == 0) skipped.push_back("Type = " + shown.type);
  script.values = shown.values;

  // The dialog opens on the defaults of the Type; an existing block keeps its Type.
  EditRecord r = NewRecord(target_.method, family);
  std::uint8_t* block = r.data() + kItemEntered;
  SetFieldsNotApplicable(*table, block);
  block[kBlockType] = type;
  const Block& defaults = defaults_.Get(family, type, 0, *table);
  Block merged;
  std::memcpy(merged.data(), block, kBlockSize);
  MergeFieldDefaults(*table, defaults.data(), block, merged.data());
  std::memcpy(block, merged.data(), kBlockSize);
  // Written again after the merge, so that the dialog opens on the matched Type whatever the merge
  // left in this byte.
  block[kBlockType] = type;

  ui::ScriptedUi ui;
  BlockPlayer player(ui, script, Collect, carried);
  ui.Inspect([&player](HWND dialog) { player.Start(dialog); });
  const std::int16_t rc = target_.edit(0, MODE_BLOCK, 0, "", r.data());
  skipped.insert(skipped.end(), player.Skipped().begin(), player.Skipped().end());
  for (const std::string& s : skipped) carried->notCarried += (carried->notCarried.empty() ? "" : "; ") + s;
  if (player.Refused()) {
    carried->refused = true;
    return;
  }
  // A script that never started, or a dialog left by anything but OK, is a refusal as well.
  // `entered` is copied only past this point, so a refused block keeps it all zero.
  if (!player.Started() || rc != IDOK) {
    carried->refused = true;
    carried->messages.push_back(ui.Recorded().empty() ? "the dialog refused the values"
                                                      : RecordedText(ui.Recorded().front()));
    return;
  }
  std::memcpy(carried->entered.data(), block, kBlockSize);
}

const Carried& Carrier::Carry(std::uint8_t family, const std::uint8_t* block) {
  // The key is the family byte followed by the raw block, so blocks that differ in a single byte
  // are carried separately.
  key_.assign(1, static_cast<char>(family));
  key_.append(reinterpret_cast<const char*>(block), kBlockSize);
  if (const auto it = cache_.find(key_); it != cache_.end()) return it->second;
  // Clearing destroys the entries behind references returned earlier, so a caller must not hold a
  // Carried across another Carry call.
  if (cache_.size() >= kCarriedMax) cache_.clear();
  Carried& carried = cache_[key_];
  Play(family, Read(family, block), &carried);
  return carried;
}

}  // namespace zenhost
