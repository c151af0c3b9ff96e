// The library defaults a host resolves an entered block with, and the blocks of the methods
// without a parts-list import (6 and 19) made from ZENPR20's by the methods' own dialogs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/zenhost/dialog_player.h"
#include "host/zenhost/modules.h"
#include "plugins/framework/fieldtable.h"
#include "plugins/framework/item_record.h"

namespace zenhost {

using Block = std::array<std::uint8_t, framework::kBlockSize>;

// The library defaults of a family, Type and SubType for one method, fetched once:
// not-applicable markers where the library holds none, as the dialog presets them before GetDflt.
class DefaultsCache {
 public:
  DefaultsCache(const HostLibrary* library, std::uint8_t method) : library_(library), method_(method) {}

  const Block& Get(std::uint8_t family, std::uint8_t type, std::uint8_t subType, const framework::FieldTable& table);

 private:
  const HostLibrary* library_;
  std::uint8_t method_;
  std::unordered_map<std::uint32_t, Block> cache_;
  Block scratch_{};
};

// A family's dialog of a method as it opens on a new block (MODE_BLOCK): whether there is one
// (else the plug-in's refusal), its Type list and its controls by the labels a defaults file uses.
struct DialogControl {
  std::string address;
  WindowKind kind;
  std::vector<std::string> entries;  // a list's texts after "---"
};
struct DialogProbe {
  bool exists = false;
  std::string refusal;
  std::vector<std::string> types;
  std::vector<DialogControl> controls;
};
DialogProbe ProbeDialog(const MethodPlugin& plugin, std::uint8_t family);
// The Type `type` of a family as the method's dialog lists it; empty where it has no Type list.
std::string DialogTypeName(const MethodPlugin& plugin, std::uint8_t family, std::uint8_t type);

// What became of one block carried into the method's dialog.
struct Carried {
  bool refused = false;
  std::vector<std::string> messages;  // why the method's dialog refused the values
  std::string notCarried;             // "label = value; ..." of what its dialog does not have
  Block entered{};                    // the method's entered block
};

// Carries ZENPR20's entered blocks into another method's by the dialogs, in MODE_BLOCK: every
// field the ZENPR20 dialog shows with a value is played, by its label and its list text, into
// the method's dialog of the family (the Type by the text of the Type list), which opens on the
// method's library defaults for that Type, so that its exchange, range checks and CHEK_ITEM
// judge the block the item will have. What the method's dialog does not have is skipped and
// named. The entered block is the one the dialog's OK leaves: the defaults and the values.
class Carrier {
 public:
  Carrier(const MethodPlugin& source, const MethodPlugin& target, DefaultsCache& defaults)
      : source_(source), target_(target), defaults_(defaults) {}

  // `block` is ZENPR20's entered block of an item of `family`.
  const Carried& Carry(std::uint8_t family, const std::uint8_t* block);

 private:
  struct Shown {
    std::string type;
    std::vector<PlayValue> values;
  };
  // The method's dialog of a family: its Type list, or why it has none.
  struct Target : DialogProbe {
    bool probed = false;
  };
  Shown Read(std::uint8_t family, const std::uint8_t* block) const;
  const Target& Probe(std::uint8_t family);
  void Play(std::uint8_t family, const Shown& shown, Carried* carried);

  const MethodPlugin& source_;
  const MethodPlugin& target_;
  DefaultsCache& defaults_;
  std::array<Target, 256> targets_{};
  std::unordered_map<std::string, Carried> cache_;
  std::string key_;
};

}  // namespace zenhost
