// `zenhost codes`: the parts-list reference, made from the running plug-ins: the device codes,
// environments and connection types as ZENPR20's import reads them, each family keyword with
// the field it fills as the family's dialog shows it, and each method's families, Types and
// dialog labels for a defaults file.
#include <array>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/zenhost/carry.h"
#include "host/zenhost/commands.h"
#include "host/zenhost/keywords.h"
#include "host/zenhost/predict.h"
#include "host/zenhost/views.h"
#include "platform/bytes.h"
#include "platform/ui/scripted.h"
#include "plugins/framework/item_description.h"

namespace zenhost {
namespace {

using namespace framework;

// MIL-HDBK-217F N2, 3.0 (Table 3-1 columns): the column each of the 27 environments of
// 217E takes; the 217F methods index their 14-column tables so.
constexpr const char* kColumns[27] = {"GB", "GB", "GF", "GM",  "GM",  "NS",  "NS",  "NU",  "NU",
                                      "NU", "ARW", "AIC", "AIC", "AIC", "AIF", "AIF", "AUC", "AUC",
                                      "AUC", "AUF", "AUF", "SF", "MF",  "MF",  "ML",  "ML",  "CL"};
constexpr const char* kConnectionNames[] = {"HAND", "CRIM", "WELD", "SOLW", "WRAS", "CLIP", "RESO", "SPRI",
                                            "TERM", "INTA", "SMT",  "HYB",  "USR1", "USR2"};
constexpr const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Everything one parts-list line leaves behind. The defaults matter: what the import does not
// write stays zero or kConnTypeNone, and the code below reads that as "not recognised".
struct Imported {
  std::array<std::uint8_t, kItemDescriptionSize> desc{};
  std::array<std::uint8_t, kItemRecordSize> item{};
  std::int16_t connType = kConnTypeNone, pins = 0;
};

// The import's return value is dropped; callers judge a line by the fields it filled. Quantity 1
// and 25 degrees are preset before each call, so two results differ only through their lines.
Imported Import(const MethodPlugin& importer, const std::string& line) {
  Imported r;
  bytes::put_u16(r.desc.data(), kItemDescQuantity, 1);
  bytes::put_f32(r.desc.data(), kItemDescDefaultTemperature, 25.0f);
  (void)importer.import(r.desc.data(), r.item.data(), line.c_str(), &r.connType, &r.pins);
  return r;
}

// Compares the whole description but only the entered block of the item. Connection type and pins
// are left out, so a line that changes nothing else counts as the same.
bool Same(const Imported& a, const Imported& b) {
  return a.desc == b.desc && std::memcmp(a.item.data() + kItemEntered, b.item.data() + kItemEntered, kBlockSize) == 0;
}

// What a family's dialog shows of a block: its labelled controls that show a value.
std::map<std::string, std::string> Shown(const MethodPlugin& plugin, std::uint8_t family, const std::uint8_t* block) {
  // Opens the dialog on a scratch record and cancels it, so the block passed in is not changed.
  // Without a dialog the map stays empty.
  std::array<std::uint8_t, kEditRecordSize> r{};
  r[kItemClass] = r[kDescClass] = kClassElectronic;
  r[kItemFamily] = r[kDescFamily] = family;
  r[kItemEnvironment] = 1;
  r[kItemMethod] = plugin.method;
  std::memcpy(r.data() + kItemEntered, block, kBlockSize);
  std::map<std::string, std::string> shown;
  ui::ScriptedUi ui;
  ui.Inspect([&shown](HWND dialog) {
      for (const LabelledControl& c : LabelledControls(dialog)) {
        const std::string value = ShownValue(c);
        // Hidden controls are left out, so a field that a Type hides is absent from the map rather
        // than present with a stale value. The address is the key, which keeps equal labels in
        // different groups apart.
        if (!value.empty() && IsWindowVisible(c.control) != FALSE)
          shown[Utf8(c.address)] = Utf8(value);
      }
    }).Click(IDCANCEL);
  (void)plugin.edit(0, MODE_BLOCK, 0, "", r.data());
  return shown;
}

struct DeviceCode {
  std::string code;
  std::uint8_t family;
  Imported base;
};

// The device codes the import knows, of one family (0: of every family).
std::vector<DeviceCode> DeviceCodes(const MethodPlugin& importer, std::uint8_t only = 0) {
  // Tries all 676 two-letter codes against the import instead of keeping a table, so the list
  // follows what the plug-in accepts. Each code kept carries its own import result as the base
  // that later lines are compared with.
  std::vector<DeviceCode> codes;
  for (const char a : std::string_view(kLetters))
    for (const char b : std::string_view(kLetters)) {
      const std::string code{a, b};
      Imported r = Import(importer, "X,x,DEVI=" + code);
      if (only != 0 && r.desc[kItemDescFamily] != only) continue;
      // A code counts if it sets a family or the given-rate flag. The second import with FAIL=1
      // finds codes such as NS, which name no family and show an effect only once a rate is given.
      // A filter on one family has already dropped these codes above.
      if (r.desc[kItemDescFamily] != 0 || r.desc[kItemDescRateGiven] != 0 ||
          Import(importer, "X,x,DEVI=" + code + ",FAIL=1").desc[kItemDescRateGiven] != 0)
        codes.push_back({code, r.desc[kItemDescFamily], r});
    }
  // Family 0 sorts as 255, which puts the codes without a family last. The sort is stable, so
  // codes of one family keep the alphabetical order in which they were tried.
  std::stable_sort(codes.begin(), codes.end(), [](const DeviceCode& x, const DeviceCode& y) {
    return (x.family == 0 ? 255 : x.family) < (y.family == 0 ? 255 : y.family);
  });
  return codes;
}

std::string Join(const std::vector<std::string>& parts, const char* with) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i == 0 ? "" : with) + parts[i];
  return out;
}

// What one KEY=value does to the item beside the device code's own: the dialog's changed
// values, the part's temperature and quantity.
std::string Effect(const MethodPlugin& importer, const DeviceCode& d, const Imported& r,
                   const std::map<std::string, std::string>& before) {
  std::vector<std::string> parts;
  // `before` is the same dialog on the device code's own block. Labels that are new or have
  // another value are reported; a label that disappears is not.
  const std::map<std::string, std::string> after = Shown(importer, d.family, r.item.data() + kItemEntered);
  for (const auto& [label, value] : after) {
    const auto it = before.find(label);
    if (it == before.end() || it->second != value) parts.push_back(label + ": " + value);
  }
  // The rise is kept relative to the 25 degrees Import presets, so a rise of 25 prints as 50 °C.
  // The cast drops the fraction: 24.9 prints as 49.
  const float rise = bytes::get_f32(r.desc.data(), kItemDescRise);
  if (rise != bytes::get_f32(d.base.desc.data(), kItemDescRise))
    parts.push_back("the part's temperature " + std::to_string(static_cast<int>(25.0f + rise)) + " \u00b0C");
  const std::uint16_t q = bytes::get_u16(r.desc.data(), kItemDescQuantity);
  if (q != bytes::get_u16(d.base.desc.data(), kItemDescQuantity)) parts.push_back("quantity x" + std::to_string(q));
  // The caller has already found a difference with Same, so an empty list here means the change is
  // in a byte that neither the dialog nor the checks above show.
  if (parts.empty()) parts.push_back("a field the dialog does not show");
  return Join(parts, ", ");
}

// Splits at any run of blanks; an empty string gives no words, and its keyword then gets no row.
std::vector<std::string> Words(const char* values) {
  std::vector<std::string> words;
  std::istringstream in(values);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

void AppendFormat(std::string* out) {
  *out +=
      "# The parts-list format\n\n"
      "This reference is printed by `zenhost codes` from the running plug-ins; `docs/parts-list.md` is\n"
      "its output. `zenhost predict` and `zenhost edit` read one part (or a group of equal parts) a line:\n\n"
      "    PART,description,DEVI=FR,QUAN=8,CREF=R1-R8,STYL=RCR,QUAL=R,POWE=20,DESC=4.7k pull-ups,CONN=RESO,PINS=2\n\n"
      "- Fields are separated by commas, with no blanks around them; keywords are written in capitals\n"
      "  and take their value after \"=\". The import reads the first 240 characters of a line.\n"
      "- Field 1 is the part number (21 characters are kept); field 2 is a description the import\n"
      "  skips: it must be there, even empty (`R1,,DEVI=FR`).\n"
      "- Then up to five header fields in any order: `DEVI=` the device code (its two letters name\n"
      "  the family, below), `QUAN=` the quantity (1..9999; none is 1), `CREF=` the reference\n"
      "  designator (11 characters), `ENVI=` the part's own environment, `TEMP=` the part's own\n"
      "  temperature in \u00b0C. The header ends at the first other field; a header keyword after it\n"
      "  is not read.\n"
      "- The rest, in any order: `DESC=` a description (42 characters), `FAIL=` a given failure rate\n"
      "  in failures per 10^6 hours (with `DEVI=NS` only), `CONN=` the connection type of the part's\n"
      "  pins and `PINS=` their number (the joints become one connections item), and the family's\n"
      "  keywords below. A word is compared exactly (case matters); a keyword or word the family\n"
      "  does not know changes nothing and is named in the item's report (\"ignored: LOAD=RES\").\n"
      "- The microcircuits and discrete semiconductors take the temperature rule: `MODE=1`, `2` or `3`\n"
      "  with `THJC=` (junction-to-case thermal resistance), `POWR=` (power, W) and `CTMP=` (case\n"
      "  temperature) give the junction temperature; `MODE=4` with `CTMP=` and `JTMP=` the junction\n"
      "  rise; `MODE=5` with `CTMP=`, `JTMP=` and `THJC=`; `MODE=6` with `JTMP=` and `TEMP=`.\n"
      "- A line beginning with \";\" or \"#\" is a comment. A line that yields no item is reported\n"
      "  with why; what the line does not give comes from the library defaults (a defaults file,\n"
      "  `zenhost defaults load`, by the dialog labels listed at the end).\n\n";
}

void AppendDevices(std::string* out, const std::vector<DeviceCode>& codes, const MethodPlugin& importer) {
  *out += "## Device codes (DEVI=)\n\n| DEVI | family | the dialog shows |\n|---|---|---|\n";
  for (const DeviceCode& d : codes) {
    std::string shows;
    // Family 0 has no dialog to open, so its last column stays empty.
    if (d.family != 0) {
      std::vector<std::string> parts;
      for (const auto& [label, value] : Shown(importer, d.family, d.base.item.data() + kItemEntered))
        parts.push_back(label + ": " + value);
      shows = Join(parts, ", ");
    }
    *out += "| " + d.code + " | " +
            (d.family != 0 ? FamilyName(d.family) + " (" + std::to_string(d.family) + ")"
                           : std::string("a part with a given failure rate (FAIL=)")) +
            " | " + shows + " |\n";
  }
  *out += "\n";
}

void AppendEnvironments(std::string* out, const MethodPlugin& importer) {
  *out += "## Environments\n\n`--env` takes a name or its code. 217F (methods 20 and 19) reads each in one of its 14\n"
          "columns; 217E (method 6) reads all 27. `ENVI=` on a line takes a name that begins with one of\n"
          "its 14 217F names.\n\n| code | --env | 217F column | ENVI= reads it as |\n|---|---|---|---|\n";
  // Codes run from 1 to 27 while kColumns starts at 0, hence the code - 1 below.
  for (std::uint8_t code = 1; code <= 27; ++code) {
    const std::string name = EnvironmentName(code);
    // Feeds the full name back through the import, so the last column shows what a line would
    // really get, which may be another code than the one in the row. Zero means the import set no
    // environment.
    const std::uint8_t read = Import(importer, "X,x,ENVI=" + name).desc[kItemDescEnvironment];
    *out += "| " + std::to_string(code) + " | " + name + " | " + kColumns[code - 1] + " | " +
            (read != 0 ? std::string(EnvironmentName(read)) + " (" + std::to_string(read) + ")" : "not read") + " |\n";
  }
  *out += "\n## Connection types (CONN=)\n\n| CONN= | joints counted as |\n|---|---|\n";
  for (const char* name : kConnectionNames) {
    // The type counts from 0 and the printed count from 1, so type 0 reads "count 1".
    // kConnTypeNone and types at or above kConnectionCounts must not be taken as an index into the
    // counts.
    const std::int16_t type = Import(importer, std::string("X,x,CONN=") + name).connType;
    *out += std::string("| ") + name + " | " +
            (type >= 0 && static_cast<std::size_t>(type) < kConnectionCounts
                 ? "count " + std::to_string(type + 1) + " of the connections item"
                 : std::string("not counted (no count of the connections item)")) +
            " |\n";
  }
  *out += "\n";
}

void AppendKeywords(std::string* out, const std::vector<DeviceCode>& codes, const MethodPlugin& importer) {
  *out += "## Family keywords\n\nEach keyword and word as the import takes it, the device codes that take it and what the\n"
          "family's dialog (method 20) then shows. A number is shown with the value 50.\n";
  // A heading and table start whenever the family changes from one entry to the next, so
  // KeywordTries must keep the entries of a family together; otherwise its heading would be
  // printed again.
  std::uint8_t family = 0;
  for (const KeywordTry& k : KeywordTries()) {
    if (k.family != family) {
      family = k.family;
      *out += "\n### " + FamilyName(family) + "\n\n| keyword | device codes | sets |\n|---|---|---|\n";
    }
    for (const std::string& word : Words(k.values)) {
      // "#" stands for any number and is tried as 50, while the row prints "number". Other words
      // are tried and printed as they are.
      const std::string value = word == "#" ? "50" : word;
      // The device codes with the same effect share a row.
      std::vector<std::pair<std::string, std::vector<std::string>>> effects;
      for (const DeviceCode& d : codes) {
        if (d.family != family) continue;
        // Keywords are tried with each device code separately because the code fixes the starting
        // block: the same word may change one code's item and leave another's as it was.
        const Imported r = Import(importer, "X,x,DEVI=" + d.code + "," + k.keyword + "=" + value);
        // An unchanged item means that this code does not take the word, or already has that
        // value. Neither makes a row, and a word that no code takes leaves no trace in the table.
        if (Same(r, d.base)) continue;
        const std::string e = Effect(importer, d, r, Shown(importer, family, d.base.item.data() + kItemEntered));
        // A vector searched in order, not a map, keeps the rows in the order the effects were
        // first met. If FR and FC gave the same text, they would share one row reading "FR FC" or
        // "FC FR", as the codes are sorted.
        auto it = std::find_if(effects.begin(), effects.end(), [&e](const auto& x) { return x.first == e; });
        if (it == effects.end()) it = effects.insert(effects.end(), {e, {}});
        it->second.push_back(d.code);
      }
      for (const auto& [effect, by] : effects)
        *out += std::string("| ") + k.keyword + "=" + (word == "#" ? "number" : word) + " | " + Join(by, " ") +
                " | " + effect + " |\n";
    }
  }
  *out += "\n";
}

void AppendDialogs(std::string* out, const MethodPlugin& plugin) {
  *out += std::string("## Defaults files and library parts, method ") + std::to_string(plugin.method) + " (" +
          MethodName(plugin.method) + ")\n\n"
          "A section `[Family: Type]` (`[Family]` where the family has no Type list) of `label = value`\n"
          "lines; a label shown twice in a dialog is written with its group (`COILS / Quality:`), a\n"
          "control without a label of its own by the label before it and its kind (`Resistance (list):`).\n"
          "`zenhost library get` takes the same family names.\n";
  // Each family is probed for each method, so a family that this method refuses still gets its
  // heading, followed by the plug-in's own reason in place of the tables.
  for (std::uint8_t family = 1; family <= kFamilyCount; ++family) {
    const DialogProbe d = ProbeDialog(plugin, family);
    *out += "\n### " + FamilyName(family) + " (" + std::to_string(family) + ")\n\n";
    if (!d.exists) {
      *out += "No dialog: " + Utf8(d.refusal) + "\n";
      continue;
    }
    *out += d.types.empty() ? std::string("No Type list: the section is `[") + FamilyName(family) + "]`.\n\n"
                            : "Types: " + Utf8(Join(d.types, ", ")) + ".\n\n";
    *out += "| label | takes |\n|---|---|\n";
    // A list prints its entries without the leading "---", as ProbeDialog collected them; other
    // kinds of control are described as taking a number.
    for (const DialogControl& c : d.controls)
      *out += "| " + Utf8(c.address) + ": | " +
              (c.kind == WindowKind::ComboBox ? Utf8(Join(c.entries, ", ")) : std::string("a number, or ---")) + " |\n";
  }
  *out += "\n";
}

// The labels of the dialog values that differ between two shows.
std::vector<std::string> Changed(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after) {
  // Like Effect, it goes through `after` only: labels that are new or changed are returned, those
  // that vanished are not.
  std::vector<std::string> labels;
  for (const auto& [label, value] : after)
    if (const auto it = before.find(label); it == before.end() || it->second != value) labels.push_back(label);
  return labels;
}

}  // namespace

std::map<std::string, std::string> KeywordsByLabel(const MethodPlugin& importer, std::uint8_t family) {
  std::map<std::string, std::string> by;
  // Several device codes usually yield the same keyword for a label, so one already found in the
  // label's text is not added again. Different ones are joined, as in "STYL= or QUAL=".
  const auto note = [&by](const std::vector<std::string>& labels, const std::string& keyword) {
    for (const std::string& l : labels)
      if (by[l].find(keyword) == std::string::npos) by[l] += (by[l].empty() ? "" : " or ") + keyword;
  };
  for (const DeviceCode& d : DeviceCodes(importer, family)) {
    // Taken once per device code, as the starting block differs between codes; tryLine compares
    // each of its lines with this one show.
    const std::map<std::string, std::string> before = Shown(importer, family, d.base.item.data() + kItemEntered);
    const auto tryLine = [&](const std::string& fields, const std::string& keyword) {
      const Imported r = Import(importer, "X,x,DEVI=" + d.code + "," + fields);
      // The dialog is opened for the changed block only when the import really altered something,
      // which spares a dialog for each word the code does not take.
      if (!Same(r, d.base)) note(Changed(before, Shown(importer, family, r.item.data() + kItemEntered)), keyword);
    };
    for (const KeywordTry& k : KeywordTries())
      if (k.family == family)
        for (const std::string& word : Words(k.values))
          tryLine(std::string(k.keyword) + "=" + (word == "#" ? "50" : word), std::string(k.keyword) + "=");
    // The temperature rule needs several fields on one line, which the single KEY=value tries
    // above cannot provide. These two lines supply them together and note the whole combination as
    // the keyword.
    tryLine("MODE=1,THJC=20,POWR=0.5,CTMP=50", "MODE= with THJC=, POWR= and CTMP=");
    tryLine("MODE=4,CTMP=50,JTMP=60", "MODE= with CTMP= and JTMP=");
  }
  return by;
}

// The keyword sections come from `importer` alone, while the dialog sections are made for each
// entry of `methods` in the given order. The pointers are dereferenced without a check, so none
// may be null.
int PrintCodes(const MethodPlugin& importer, const std::vector<const MethodPlugin*>& methods, std::FILE* out) {
  std::string text;
  AppendFormat(&text);
  // Built once and shared by the device and keyword sections, since finding the codes takes
  // hundreds of imports.
  const std::vector<DeviceCode> codes = DeviceCodes(importer);
  AppendDevices(&text, codes, importer);
  AppendEnvironments(&text, importer);
  AppendKeywords(&text, codes, importer);
  for (const MethodPlugin* m : methods) AppendDialogs(&text, *m);
  std::fwrite(text.data(), 1, text.size(), out);
  return kExitOk;
}

}  // namespace zenhost
