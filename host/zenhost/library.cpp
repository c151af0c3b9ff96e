// `defaults show`, `library put`, `library load` and `library get`: blocks of HOSTLNK shown through the
// plug-in's input view and their field table.
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "host/zenhost/carry.h"
#include "host/zenhost/commands.h"
#include "host/zenhost/line_check.h"
#include "host/zenhost/predict.h"
#include "host/zenhost/views.h"
#include "platform/bytes.h"
#include "plugins/framework/fieldtable.h"

namespace zenhost {
namespace {

using namespace framework;
using Block = std::array<std::uint8_t, kBlockSize>;

// One field of a block as text: its value, or "---" for the not-applicable marker.
std::string FieldText(const FieldDesc& f, const std::uint8_t* block) {
  // Large enough for %g, which prints at most six significant digits, so 1234567 comes out as
  // 1.23457e+06.
  char buf[48];
  switch (FieldKindOf(f.type)) {
    case FieldKind::Byte:
      if (block[f.offset] == kByteNotApplicable) return kTextNotApplicable;
      return std::to_string(block[f.offset]);
    // The number printed is the raw list byte, not the text of the entry it stands for; the marker
    // of a list is its own constant, not the one of a Byte field.
    case FieldKind::List:
      if (block[f.offset] == kListNotChosen) return kTextNotApplicable;
      return std::to_string(block[f.offset]);
    case FieldKind::Word: {
      const std::uint16_t v = bytes::get_u16(block, f.offset);
      return v == kWordNotApplicable ? kTextNotApplicable : std::to_string(v);
    }
    case FieldKind::Dword: {
      const std::uint32_t v = bytes::get_u32(block, f.offset);
      return v == kDwordNotApplicable ? kTextNotApplicable : std::to_string(v);
    }
    case FieldKind::Float: {
      const float v = bytes::get_f32(block, f.offset);
      // An exact float comparison is right here, because the marker is a stored constant and not
      // the result of arithmetic.
      if (v == kFloatNotApplicable) return kTextNotApplicable;
      std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
      return buf;
    }
    default: return "?";
  }
}

// The block's input view and its fields by offset, for a block of `family`.
void AppendBlock(std::string* out, const MethodPlugin& plugin, Views& views, std::uint8_t family,
                 const std::uint8_t* block) {
  // The view works on a whole item record, so a zeroed one is built around the block with just the
  // class and family set.
  std::array<std::uint8_t, kItemRecordSize> item{};
  item[kItemClass] = kClassElectronic;
  item[kItemFamily] = family;
  // The block goes into the resolved half of the record, because that is the half the view reads
  // in MODE_BLOCK; put at kItemEntered it would not be shown.
  std::memcpy(item.data() + kItemResolved, block, kBlockSize);
  views.AppendText(out, family, MODE_BLOCK, item.data());
  const FieldTable* table = plugin.Table(family);
  // A family without a field table gets its view text alone, with no "fields:" line.
  if (table == nullptr) return;
  *out += kViewIndent;
  *out += "fields:";
  // Offsets are decimal and count from the start of the block: a Byte field holding 3 at offset 12
  // adds " +12=3". Fields of the other kinds are listed even when they hold their marker, as
  // "---".
  for (unsigned i = 0; i < table->count; ++i) {
    const FieldDesc& f = table->fields[i];
    // The bytes without a control hold only markers: not worth a mention.
    if (FieldKindOf(f.type) == FieldKind::Byte && block[f.offset] == kByteNotApplicable) continue;
    *out += " +" + std::to_string(f.offset) + "=" + FieldText(f, block);
  }
  *out += "\n";
}

// One stored default, with its own copy of the block so that it can be used after the listing has
// ended.
struct Stored {
  std::uint8_t family, type, subType;
  Block block;
};

// What Collect works on through its context pointer: `method` is set beforehand as the filter,
// `defaults` grows in the order the library hands the entries over.
struct Listing {
  std::uint8_t method;
  std::vector<Stored> defaults;
};

// Callback for listDflt; `context` must point to a Listing. Entries of another method or class are
// passed over, and the result is 0 for those as for the ones kept, so a skipped entry does not
// look like a failure.
std::int16_t Collect(void* context, std::uint16_t method, std::uint16_t itemClass, std::uint16_t family,
                     std::uint16_t type, std::uint16_t subType, const void* block) {
  auto* listing = static_cast<Listing*>(context);
  if (method != listing->method || itemClass != kClassElectronic) return 0;
  Stored s{static_cast<std::uint8_t>(family), static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(subType), {}};
  std::memcpy(s.block.data(), block, kBlockSize);
  listing->defaults.push_back(s);
  return 0;
}

}  // namespace

// Gives names of the form "family: type", or the family alone where the dialog has no name for the
// type. A library that cannot be read gives an empty list, the same as one without defaults;
// ShowDefaults is the one that tells the two apart.
std::vector<std::string> StoredDefaults(const MethodPlugin& plugin, const HostLibrary& library) {
  Listing listing{plugin.method, {}};
  std::vector<std::string> names;
  if (library.listDflt(Collect, &listing) != 0) return names;
  for (const Stored& s : listing.defaults) {
    const std::string type = DialogTypeName(plugin, s.family, s.type);
    names.push_back(FamilyName(s.family) + (type.empty() ? "" : ": " + type));
  }
  return names;
}

int ShowDefaults(const MethodPlugin& plugin, const HostLibrary& library, std::FILE* out) {
  Listing listing{plugin.method, {}};
  if (library.listDflt(Collect, &listing) != 0) {
    std::fprintf(stderr, "zenhost: the library cannot be read\n");
    return kExitRefused;
  }
  Views views(plugin);
  std::string text;
  for (const Stored& s : listing.defaults) {
    const std::string type = DialogTypeName(plugin, s.family, s.type);
    // Assigning rather than appending starts the text afresh for each default; AppendBlock then
    // adds to this heading.
    text = FamilyName(s.family) + (type.empty() ? "" : ": " + type) + "  (Type " + std::to_string(s.type) +
           ", SubType " + std::to_string(s.subType) + ")\n";
    AppendBlock(&text, plugin, views, s.family, s.block.data());
    std::fputs(text.c_str(), out);
  }
  // Having no defaults is a valid answer, so it goes to `out` and the command still succeeds.
  if (listing.defaults.empty()) std::fprintf(out, "no defaults stored for method %u\n", plugin.method);
  return kExitOk;
}

namespace {

// The entered block of a parts-list line, carried into the plug-in's where it is another
// method's: false when the line names no family or the method's dialog refuses it, with why
// in *why. *name is the line's part number (the import keeps 21 characters of it).
bool LineBlock(const MethodPlugin& plugin, const MethodPlugin& importer, Carrier& carrier, const char* line,
               std::uint8_t* family, Block* block, std::string* name, std::string* notCarried,
               std::vector<std::string>* why) {
  std::array<std::uint8_t, kItemDescriptionSize> desc{};
  std::array<std::uint8_t, kItemRecordSize> item{};
  // The import expects a default environment and temperature. EditLine takes them from the
  // options; no options reach this function, so they are fixed.
  desc[kItemDescDefaultEnvironment] = 1;
  bytes::put_f32(desc.data(), kItemDescDefaultTemperature, 25.0f);
  std::int16_t connType = 0, pins = 0;
  // Stricter than EditLine: a line of joints alone, which has no family, is refused here and not
  // turned into a connections item.
  if (importer.import(desc.data(), item.data(), line, &connType, &pins) != RC_IMPORTED ||
      desc[kItemDescFamily] == 0) {
    why->push_back("the line names no part family");
    return false;
  }
  *family = desc[kItemDescFamily];
  // LibraryPut passes null, since its caller supplies the name to store under.
  if (name != nullptr) {
    // The import files the part number under one of these, by its family and first letter.
    for (const auto& [at, width] : {std::pair{kItemDescGenericName, kItemDescGenericNameLen},
                                   std::pair{kItemDescPartName, kItemDescKeyLen},
                                   std::pair{kItemDescMilitaryNumber, kItemDescKeyLen}}) {
      const char* text = reinterpret_cast<const char*>(desc.data() + at);
      *name = std::string(text, bytes::text_len(text, width));
      // The first field that holds text wins. When all three are empty the name stays empty, which
      // LibraryLoad reports as an error.
      if (!name->empty()) break;
    }
  }
  const std::uint8_t* entered = item.data() + kItemEntered;
  if (&plugin != &importer) {
    // Needed only between two methods; with the importer's own method the entered block already
    // has the right layout.
    const Carried& carried = carrier.Carry(*family, entered);
    *notCarried = carried.notCarried;
    if (carried.refused) {
      *why = carried.messages;
      return false;
    }
    // The copy below reads through this pointer after `carried` has gone out of scope, so the
    // result of Carry has to live on in the carrier until then.
    entered = carried.entered.data();
  }
  std::memcpy(block->data(), entered, kBlockSize);
  return true;
}

}  // namespace

int LibraryPut(const MethodPlugin& plugin, const MethodPlugin& importer, const HostLibrary& library,
               const std::string& name, const std::string& line, std::FILE* out) {
  DefaultsCache defaults(&library, plugin.method);
  Carrier carrier(importer, plugin, defaults);
  std::uint8_t family = 0;
  Block block{};
  std::string notCarried;
  std::vector<std::string> why;
  const bool made = LineBlock(plugin, importer, carrier, line.c_str(), &family, &block, nullptr, &notCarried, &why);
  // Printed before the outcome is checked, so that a refusal too shows what could not be carried.
  if (!notCarried.empty()) std::fprintf(out, "not carried: %s\n", notCarried.c_str());
  if (!made) {
    for (const std::string& m : why) std::fprintf(stderr, "zenhost: %s\n", m.c_str());
    return kExitRefused;
  }
  if (library.putToLib(0, plugin.method, kClassElectronic, family, name.c_str(), block.data()) != 0) {
    std::fprintf(stderr, "zenhost: the library did not store %s: %s\n", name.c_str(), library.LastError().c_str());
    return kExitRefused;
  }
  std::fprintf(out, "stored %s: %s\n", name.c_str(), FamilyName(family).c_str());
  return kExitOk;
}

// Works in two passes: every line is turned into a part first, then the whole list goes to the
// library in one call. A bad line does not end the reading, so one run reports all of them.
int LibraryLoad(const MethodPlugin& plugin, const MethodPlugin& importer, const HostLibrary& library,
                std::FILE* in, const std::string& fileName, std::FILE* out) {
  // The cache and the carrier are made once and serve all lines of the file.
  DefaultsCache defaults(&library, plugin.method);
  Carrier carrier(importer, plugin, defaults);
  std::vector<HskLibPart> parts;
  bool refused = false;
  char line[kLineBuffer];
  std::size_t length = 0;
  bool nul = false;
  // Comments and blank lines are counted too, so the number in a report is the line's place in the
  // file.
  for (long number = 1; ReadLine(in, line, sizeof line, &length, &nul); ++number) {
    // The NUL test comes first: a line with a NUL byte is refused even when the text before that
    // byte looks blank or like a comment.
    if (!nul && (IsCommentLine(line) || Blank(line))) continue;
    HskLibPart part{};
    std::uint8_t family = 0;
    Block block{};
    std::string name, notCarried;
    std::vector<std::string> why;
    if (nul) why.push_back("the line holds a NUL byte");
    else if (LineBlock(plugin, importer, carrier, line, &family, &block, &name, &notCarried, &why)) {
      if (name.empty()) why.push_back("the line names no part number");
    }
    if (!notCarried.empty()) std::fprintf(out, "line %ld: not carried: %s\n", number, notCarried.c_str());
    if (!why.empty()) {
      for (const std::string& m : why) std::fprintf(stderr, "zenhost: %s line %ld: %s\n", fileName.c_str(), number, m.c_str());
      refused = true;
      continue;
    }
    part.family = family;
    bytes::put_text(part.genericName, hostlnk::kGenericNameLen, name.c_str());
    std::memcpy(part.block, block.data(), kBlockSize);
    parts.push_back(part);
  }
  // ReadLine ends the loop on an error as well as at the end of the file, so this check must come
  // before anything is stored, or a list cut short would pass for a whole one.
  if (std::ferror(in)) {
    std::fprintf(stderr, "zenhost: %s could not be read to its end; nothing was stored\n", fileName.c_str());
    return kExitUsage;
  }
  // All or nothing: a list stored in part would have to be sorted out by hand.
  if (refused) {
    std::fprintf(stderr, "zenhost: nothing of %s was stored\n", fileName.c_str());
    return kExitRefused;
  }
  // A file of comments alone still gets here, with a count of 0.
  if (library.putManyToLib(plugin.method, kClassElectronic, parts.data(), static_cast<std::uint32_t>(parts.size())) !=
      0) {
    std::fprintf(stderr, "zenhost: the library did not store %s: %s\n", fileName.c_str(), library.LastError().c_str());
    return kExitRefused;
  }
  std::fprintf(out, "stored %zu parts of %s\n", parts.size(), fileName.c_str());
  return kExitOk;
}

int LibraryGet(const MethodPlugin& plugin, const HostLibrary& library, const std::string& familyText,
               const std::string& name, std::FILE* out) {
  const std::uint8_t family = FamilyCode(familyText);
  if (family == 0) {
    std::fprintf(stderr, "zenhost: no family \"%s\"\n", familyText.c_str());
    return kExitUsage;
  }
  // Both buffers have one byte more than their field and start zeroed, so even a name of full
  // length stays terminated.
  char key[hostlnk::kKeyLen + 1] = {};
  char generic[hostlnk::kGenericNameLen + 1] = {};
  bytes::put_text(generic, hostlnk::kGenericNameLen, name.c_str());
  Block block{};
  // Success is 1 here, while the two calls that store return 0 for it.
  if (library.getFromLib(hostlnk::kKeyGenericName, 0, plugin.method, kClassElectronic, family, key, generic,
                         block.data()) != 1) {
    std::fprintf(stderr, "zenhost: no part %s of %s in the library\n", name.c_str(), FamilyName(family).c_str());
    return kExitRefused;
  }
  Views views(plugin);
  // The heading shows the buffer after the lookup, not the name as typed, which may have been
  // longer than the field.
  std::string text = std::string(generic) + ": " + FamilyName(family) + "\n";
  AppendBlock(&text, plugin, views, family, block.data());
  std::fputs(text.c_str(), out);
  return kExitOk;
}

}  // namespace zenhost
