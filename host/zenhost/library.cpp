// `defaults show`, `library put` and `library get`: blocks of HOSTLNK shown through the
// plug-in's input view and their field table.
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "host/zenhost/carry.h"
#include "host/zenhost/commands.h"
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
  char buf[48];
  switch (FieldKindOf(f.type)) {
    case FieldKind::Byte:
      if (block[f.offset] == kByteNotApplicable) return kTextNotApplicable;
      return std::to_string(block[f.offset]);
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
  std::array<std::uint8_t, kItemRecordSize> item{};
  item[kItemClass] = kClassElectronic;
  item[kItemFamily] = family;
  std::memcpy(item.data() + kItemResolved, block, kBlockSize);
  views.AppendText(out, family, MODE_BLOCK, item.data());
  const FieldTable* table = plugin.Table(family);
  if (table == nullptr) return;
  *out += kViewIndent;
  *out += "fields:";
  for (unsigned i = 0; i < table->count; ++i) {
    const FieldDesc& f = table->fields[i];
    // The bytes without a control hold only markers: not worth a mention.
    if (FieldKindOf(f.type) == FieldKind::Byte && block[f.offset] == kByteNotApplicable) continue;
    *out += " +" + std::to_string(f.offset) + "=" + FieldText(f, block);
  }
  *out += "\n";
}

struct Stored {
  std::uint8_t family, type, subType;
  Block block;
};

struct Listing {
  std::uint8_t method;
  std::vector<Stored> defaults;
};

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
    text = FamilyName(s.family) + (type.empty() ? "" : ": " + type) + "  (Type " + std::to_string(s.type) +
           ", SubType " + std::to_string(s.subType) + ")\n";
    AppendBlock(&text, plugin, views, s.family, s.block.data());
    std::fputs(text.c_str(), out);
  }
  if (listing.defaults.empty()) std::fprintf(out, "no defaults stored for method %u\n", plugin.method);
  return kExitOk;
}

int LibraryPut(const MethodPlugin& plugin, const MethodPlugin& importer, const HostLibrary& library,
               const std::string& name, const std::string& line, std::FILE* out) {
  std::array<std::uint8_t, kItemDescriptionSize> desc{};
  std::array<std::uint8_t, kItemRecordSize> item{};
  desc[kItemDescDefaultEnvironment] = 1;
  bytes::put_f32(desc.data(), kItemDescDefaultTemperature, 25.0f);
  std::int16_t connType = 0, pins = 0;
  if (importer.import(desc.data(), item.data(), line.c_str(), &connType, &pins) != RC_IMPORTED ||
      desc[kItemDescFamily] == 0) {
    std::fprintf(stderr, "zenhost: the line names no part family\n");
    return kExitRefused;
  }
  const std::uint8_t family = desc[kItemDescFamily];
  const std::uint8_t* block = item.data() + kItemEntered;
  DefaultsCache defaults(&library, plugin.method);
  Carrier carrier(importer, plugin, defaults);
  if (&plugin != &importer) {
    const Carried& carried = carrier.Carry(family, block);
    if (!carried.notCarried.empty()) std::fprintf(out, "not carried: %s\n", carried.notCarried.c_str());
    if (carried.refused) {
      for (const std::string& m : carried.messages) std::fprintf(stderr, "zenhost: %s\n", m.c_str());
      return kExitRefused;
    }
    block = carried.entered.data();
  }
  if (library.putToLib(0, plugin.method, kClassElectronic, family, name.c_str(), block) != 0) {
    std::fprintf(stderr, "zenhost: the library did not store %s: %s\n", name.c_str(), library.LastError().c_str());
    return kExitRefused;
  }
  std::fprintf(out, "stored %s: %s\n", name.c_str(), FamilyName(family).c_str());
  return kExitOk;
}

int LibraryGet(const MethodPlugin& plugin, const HostLibrary& library, const std::string& familyText,
               const std::string& name, std::FILE* out) {
  const std::uint8_t family = FamilyCode(familyText);
  if (family == 0) {
    std::fprintf(stderr, "zenhost: no family \"%s\"\n", familyText.c_str());
    return kExitUsage;
  }
  char key[hostlnk::kKeyLen + 1] = {};
  char generic[hostlnk::kGenericNameLen + 1] = {};
  bytes::put_text(generic, hostlnk::kGenericNameLen, name.c_str());
  Block block{};
  if (library.getFromLib(hostlnk::kKeyGenericName, 0, plugin.method, kClassElectronic, family, key, generic,
                         block.data()) != 1) {
    std::fprintf(stderr, "zenhost: no part %s of %s in the library\n", name.c_str(), FamilyName(family).c_str());
    return kExitRefused;
  }
  Views views(plugin);
  std::string text = std::string(generic) + ": " + FamilyName(family) + "\n";
  AppendBlock(&text, plugin, views, family, block.data());
  std::fputs(text.c_str(), out);
  return kExitOk;
}

}  // namespace zenhost
