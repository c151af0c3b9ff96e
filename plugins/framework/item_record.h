// The records that cross the plug-in boundary: the host's 312-byte ItemRecord, the modes and
// results of the exports, and the export signatures the host binds by name.
//
// ItemRecord
// OFFSET SIZE FIELD
//   20    1   environment code 1..27 (host order)
//   21    1   method number of the item
//   22    1   item class (1 = electronic part)
//   23    1   family code 1..33
//   24    1   parent's class
//   25    1   parent's family code
//   26    1   parent flag
//   28    2   number of children (signed)
//   30    4   temperature, degrees Celsius (float)
//   66    1   status (3 after an accepted edit)
//   68    4   failure rate, failures per 10^6 hours (float)
//   72    4   multiplier applied to the children's sum (float)
//   76    4   addend applied to the children's sum (float)
//  120   64   resolved parameter block
//  184   64   entered parameter block; factor block in CALC_ITEM's working copy
//  248   64   result block: the factors of the last calculation
//
// EDIT_ITEM's record: the ItemRecord followed by the item's description
// OFFSET SIZE FIELD
//  312    1   item class
//  313    1   family code
//  316    2   quantity (unsigned)
//  320   12   reference designator (11 characters + NUL)
//  332   32   part name
//  364   32   military number
//  396   32   catalog number
//  428   22   generic name
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/framework/fieldtable.h"
#include "plugins/framework/item_description.h"

namespace framework {

constexpr std::size_t kItemRecordSize = 312;
constexpr std::size_t kBlockSize = 64;

constexpr std::size_t kItemEnvironment = 20;
constexpr std::size_t kItemMethod = 21;
constexpr std::size_t kItemClass = 22;
constexpr std::size_t kItemFamily = 23;
constexpr std::size_t kItemParentClass = 24;
constexpr std::size_t kItemParentFamily = 25;
constexpr std::size_t kItemParentFlag = 26;
constexpr std::size_t kItemChildren = 28;
constexpr std::size_t kItemTemperature = 30;
constexpr std::size_t kItemStatus = 66;
constexpr std::size_t kItemFailureRate = 68;
constexpr std::size_t kItemMultiplier = 72;
constexpr std::size_t kItemAddend = 76;
constexpr std::size_t kItemResolved = 120;
constexpr std::size_t kItemEntered = 184;
constexpr std::size_t kItemResults = 248;
static_assert(kItemResults + kBlockSize == kItemRecordSize);

// The ItemDescription's layout (item_description.h), 280 bytes further on.
constexpr std::size_t kDescClass = kEditDescriptionShift + kItemDescClass;
constexpr std::size_t kDescFamily = kEditDescriptionShift + kItemDescFamily;
constexpr std::size_t kDescQuantity = kEditDescriptionShift + kItemDescQuantity;
constexpr std::size_t kDescRefDes = kEditDescriptionShift + kItemDescRefDes;
constexpr std::size_t kDescRefDesSize = kItemDescRefDesLen + 1;
constexpr std::size_t kDescPartName = kEditDescriptionShift + kItemDescPartName;
constexpr std::size_t kDescMilNum = kEditDescriptionShift + kItemDescMilitaryNumber;
constexpr std::size_t kDescCatNum = kEditDescriptionShift + kItemDescCatalogNumber;
constexpr std::size_t kDescKeySize = kItemDescKeyLen + 1;  // part name, military and catalog numbers
constexpr std::size_t kDescGenericName = kEditDescriptionShift + kItemDescGenericName;
constexpr std::size_t kDescGenericNameSize = kItemDescGenericNameLen + 1;
static_assert(kDescClass == 312 && kDescGenericName == 428);
constexpr std::size_t kEditRecordSize = kDescGenericName + kDescGenericNameSize;
static_assert(kDescRefDes + kDescRefDesSize == kDescPartName && kDescPartName + kDescKeySize == kDescMilNum &&
              kDescMilNum + kDescKeySize == kDescCatNum && kDescCatNum + kDescKeySize == kDescGenericName);

constexpr std::uint8_t kClassElectronic = 1;
constexpr std::uint8_t kStatusEdited = 3;  // +66 after an accepted item edit

// The family codes as +23 holds them, the same in every plug-in and the host.
enum ItemFamily : std::uint8_t {
  kFamilyIcMemory = 1,
  kFamilyIcAnalog = 2,
  kFamilyIcDigital = 3,
  kFamilyBubbleMemory = 4,
  kFamilyResistor = 5,
  kFamilyVariableResistor = 6,
  kFamilyCapacitor = 7,
  kFamilySwitch = 8,
  kFamilyRelay = 9,
  kFamilyConnector = 10,
  kFamilyLfDiode = 11,
  kFamilyLfTransistor = 12,
  kFamilyHfDiode = 13,
  kFamilyHfTransistor = 14,
  kFamilyOptoelectronic = 15,
  kFamilyGasLaser = 16,
  kFamilySolidStateLaser = 17,
  kFamilyInductive = 18,
  kFamilyConnection = 19,
  kFamilyPrintedWiringBoard = 20,
  kFamilyRotatingDevice = 21,
  kFamilyQuartzCrystal = 22,
  kFamilyCircuitBreaker = 23,
  kFamilyMeter = 24,
  kFamilyFuse = 25,
  kFamilySemiconductorLaser = 26,
  kFamilySurfaceAcousticWave = 27,
  kFamilyLamp = 28,
  kFamilyMiscellaneous = 29,
  kFamilyTube = 30,
  kFamilyFilter = 31,
  kFamilyHybridSubstrate = 32,
  kFamilyNoModel = 33,  // known code with no dialog, check or columns
};
constexpr std::uint8_t kFamilyCount = 32;

// A table of the families 1..32 alone holds family `code` at this entry.
constexpr std::size_t FamilySlot(std::uint8_t code) { return code - 1u; }

// The two bytes that open every family's parameter block: list bytes of the SubType and the
// Type, as the library keys its defaults.
constexpr std::size_t kBlockSubType = 0;
constexpr std::size_t kBlockType = 1;

// A 1-based choice: a list byte of a block (0 = "---", "***" in a mask; the same number as the
// combo box's 0-based position, since every list opens with "---"), or a key kind. Slot() is
// the 0-based entry of the choice in a table that has no entry for "---"; for a choice only.
struct ListChoice {
  std::uint8_t value;
  constexpr bool Chosen() const { return value != 0; }
  constexpr std::size_t Slot() const { return value - 1u; }
};

// Modes of the column and edit exports.
constexpr std::uint8_t MODE_ITEM = 0;
constexpr std::uint8_t MODE_BLOCK = 1;
constexpr std::uint8_t MODE_GLOBAL = 2;
constexpr std::uint8_t MODE_RESULTS = 4;

// Results of the exports and family workers.
constexpr std::int16_t RC_MESSAGES = 1;      // messages appended
constexpr std::int16_t RC_REFUSED = 2;       // edit refused, or a warning with a result
constexpr std::int16_t RC_DONE = 3;          // computed, valid
constexpr std::int16_t RC_OUT_OF_RANGE = 12; // column, title line, kind or family out of range

// The exports as the host binds them. A BYTE argument travels in a 16-bit slot of which only
// the low byte is read.
extern "C" {
using CalcItemFn = std::int16_t (*)(char* msg, std::uint8_t* item);
using ChekItemFn = std::int16_t (*)(char* msg, std::uint8_t* item);
using GetViewFieldsFn = std::int16_t (*)(std::uint16_t kind, std::uint16_t code, std::uint16_t mode,
                                         std::int16_t* count, std::int16_t* columns);
using GetFieldsCountFn = std::int16_t (*)(std::int16_t unused, std::uint16_t code, std::uint16_t mode,
                                          std::int16_t* count);
using GetTitleLinesCountFn = std::int16_t (*)(std::int16_t unused, std::uint16_t code, std::int16_t* lines);
using GetFieldLengthFn = std::int16_t (*)(std::int16_t unused, std::uint16_t code, std::int16_t column,
                                          std::uint16_t mode, std::int16_t* width);
using GetFieldTitleFn = std::int16_t (*)(std::int16_t unused, std::uint16_t code, std::int16_t column,
                                         std::uint16_t mode, char* buffer, std::int16_t line);
using GetFieldFn = std::int16_t (*)(std::int16_t unused, std::uint16_t code, std::int16_t column,
                                    std::uint16_t mode, char* buffer, std::uint8_t* item);
using GetScrInfoFn = void (*)(std::uint16_t code, const FieldTable** out);
using CalcSubsFn = std::int16_t (*)(std::uint8_t* hybridBlock, float* theta);
using EditItemFn = std::int16_t (*)(std::uint16_t parent, std::uint16_t mode, std::int16_t bNew, const char* envFile,
                                    std::uint8_t* record);
}

constexpr std::uint8_t LowByte(std::uint16_t slot) { return static_cast<std::uint8_t>(slot & 0xFF); }

}  // namespace framework

// Marks the definition of an export of a plug-in module.
#define PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))
