// The item, edit and column exports every method plug-in has (CALC_ITEM, CHEK_ITEM, EDIT_ITEM,
// GETVIEWFIELDS, GETFIELDSCOUNT, GETTITLELINESCOUNT, GETFIELDLENGTH, GETFIELDTITLE, GETFIELD,
// GETSCRINFO): their guards and the dispatch on the family code. What differs between the plug-ins (the
// family table, the column-count tables, the texts) comes from the running plug-in's identity.
// The object library plugin_exports compiles them into each module, whose version script
// exports them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "plugins/framework/edit_item.h"
#include "plugins/framework/family.h"
#include "plugins/framework/fieldtable.h"
#include "plugins/framework/item_record.h"

namespace framework {

// The column-count tables are indexed by family code 0..33 (entries 0 and 33 belong to no
// family); codes above 33 have no columns and no title lines.
constexpr std::size_t kCountCodes = 34;
using CountTable = std::array<std::int16_t, kCountCodes>;
// The workers by family code; entry 0 and the families not built are nullptr.
using FamilyTable = std::array<const FamilyWorkers*, kFamilyCount + 1>;
// The edit dialog of every family, entry FamilySlot(code).
using FamilyDialogTable = std::array<FamilyDialog, kFamilyCount>;

// Every family by identifier stem, in code order (its code is kFamily<Stem>): X(Stem). A plug-in
// names a family's workers k<Stem>Workers and its dialog class C<Stem>Dlg.
#define FRAMEWORK_FAMILIES(X) \
  X(IcMemory) \
  X(IcAnalog) \
  X(IcDigital) \
  X(BubbleMemory) \
  X(Resistor) \
  X(VariableResistor) \
  X(Capacitor) \
  X(Switch) \
  X(Relay) \
  X(Connector) \
  X(LfDiode) \
  X(LfTransistor) \
  X(HfDiode) \
  X(HfTransistor) \
  X(Optoelectronic) \
  X(GasLaser) \
  X(SolidStateLaser) \
  X(Inductive) \
  X(Connection) \
  X(PrintedWiringBoard) \
  X(RotatingDevice) \
  X(QuartzCrystal) \
  X(CircuitBreaker) \
  X(Meter) \
  X(Fuse) \
  X(SemiconductorLaser) \
  X(SurfaceAcousticWave) \
  X(Lamp) \
  X(Miscellaneous) \
  X(Tube) \
  X(Filter) \
  X(HybridSubstrate)

// The identifier stems of the family codes 1..32, entry FamilySlot(code).
#define FRAMEWORK_FAMILY_STEM(Stem) #Stem,
constexpr std::array<const char*, kFamilyCount> kFamilyStems = {FRAMEWORK_FAMILIES(FRAMEWORK_FAMILY_STEM)};
#undef FRAMEWORK_FAMILY_STEM
static_assert(kFamilyStems[FamilySlot(kFamilyHybridSubstrate)] != nullptr);

// A plug-in's dialog table from its templates by family code 1..32, no family with its class
// yet; the plug-in then fills in the factories of the classes it has.
constexpr FamilyDialogTable FamilyDialogs(const std::array<UINT, kFamilyCount>& templates) {
  FamilyDialogTable t{};
  for (std::size_t i = 0; i < t.size(); ++i)
    t[i] = {static_cast<std::uint8_t>(i + 1), kFamilyStems[i], templates[i], nullptr};
  return t;
}

// One family a plug-in builds: its workers and the factory of its dialog class.
struct FamilyEntry {
  std::uint8_t code;
  const FamilyWorkers* workers;
  CEditItemDlg* (*create)(UINT templateId, CWnd* parentWindow);
};

// The entry of the family `Stem` whose workers and dialog class the plug-in's namespace names
// after it (a class of another plug-in comes in by a using-declaration).
#define FRAMEWORK_FAMILY_ENTRY(Stem) \
  framework::FamilyEntry{framework::kFamily##Stem, &k##Stem##Workers, framework::CreateFamilyDialog<C##Stem##Dlg>},

// A plug-in's families: the workers by code and the dialog of every family code 1..32.
struct FamilyRegistry {
  FamilyTable families;
  FamilyDialogTable dialogs;
};

// The registry from the dialog templates by family code 1..32 and the families built; a code
// without an entry has no workers and no dialog class, so EDIT_ITEM refuses it.
template <std::size_t N>
constexpr FamilyRegistry RegisterFamilies(const std::array<UINT, kFamilyCount>& templates,
                                          const FamilyEntry (&built)[N]) {
  FamilyRegistry r{{}, FamilyDialogs(templates)};
  for (const FamilyEntry& e : built) {
    r.families[e.code] = e.workers;
    r.dialogs[FamilySlot(e.code)].create = e.create;
  }
  return r;
}

struct PluginDispatch {
  const FamilyTable* families;
  const CountTable* inputColumns;   // every mode but MODE_RESULTS
  const CountTable* resultColumns;  // MODE_RESULTS
  const CountTable* titleLines;
  const char* checkChildrenMessage;  // CHEK_ITEM's children guard
  const FamilyDialogTable* dialogs;
  bool editNoModelSilently;  // EDIT_ITEM refuses code 33 without the unsupported-code box
  // CHEK_ITEM: code 33 and a family without workers give " Illegal item code %d\n" (else
  // " Check for this item not implemented!\n").
  bool checkNoModelIllegal = false;
  // GETFIELD's result for a code without workers whose column count lets the column through.
  std::int16_t fieldNoFamilyResult = RC_OUT_OF_RANGE;
};

// The workers of family `code` 1..32 of the running plug-in, or nullptr.
const FamilyWorkers* FindFamily(std::uint8_t code);

// The edit dialog of family `code` 1..32 of the running plug-in, or nullptr.
const FamilyDialog* FindFamilyDialog(std::uint8_t code);

// CHEK_ITEM of the running plug-in, as its identity hands it to the framework's dialogs.
std::int16_t CheckItem(char* msg, std::uint8_t* item);

}  // namespace framework
