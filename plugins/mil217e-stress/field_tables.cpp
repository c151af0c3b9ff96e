// The field tables of ZENPR06. A family built in a file of its own keeps its descriptors
// there; the others stand here, each with its block's fields in offset order.
#include "plugins/mil217e-stress/field_tables.h"

#include <array>
#include <span>

#include "plugins/mil217e-stress/resistor.h"

namespace zenpr06 {
namespace {

using framework::FieldDesc;
using framework::FieldTable;
using namespace framework::field_desc;

// Families 1 and 2 share a layout: lists, learning factor, pins, bits or transistors (signed
// 32-bit), Vdd, Vcc, theta, P, dTjc, and the range list used when the count is not given.
constexpr FieldDesc kIcMemory[] = {L(0), L(1), L(2), L(3), L(4), L(5), W(6), W(8),
                                   I(10), F(14), F(18), F(22), F(26), F(30), L(34)};
// The extra entry at 10 moves what follows two bytes on from its place in kIcMemory: the floats at
// 14..30 there stand at 16..32 here. The two tables cannot be exchanged.
constexpr FieldDesc kIcDigital[] = {L(0),  L(1),  L(2),  L(3),  L(4),  L(5),  W(6),  W(8), W(10),
                                    D(12), F(16), F(20), F(24), F(28), F(32), L(36), L(37)};
// Fields are packed without padding: the 32-bit one at 14 and the floats from 18 are not on
// multiples of four. A plain struct would shift them, so such blocks are read by byte offset.
constexpr FieldDesc kBubbleMemory[] = {L(0), L(1), B(2), L(3),  L(4),  B(5),  W(6),
                                       W(8), W(10), W(12), I(14), F(18), F(22), F(26)};
// Eleven floats run from 8 to 48, so the block takes 52 bytes.
constexpr FieldDesc kVariableResistor[] = {L(0),  L(1),  L(2),  L(3),  L(4),  B(5),  W(6),  F(8),  F(12),
                                           F(16), F(20), F(24), F(28), F(32), F(36), F(40), F(44), F(48)};
// The entry at 7 fills the last byte before the floats, which start at 8.
constexpr FieldDesc kCapacitor[] = {L(0), L(1), L(2),  L(3),  L(4),  L(5),  L(6),
                                    B(7), F(8), F(12), F(16), F(20), F(24), F(28)};
constexpr FieldDesc kSwitch[] = {L(0), L(1), L(2), L(3), L(4), B(5), F(6), F(10), F(14), F(18), F(22)};
// The same offsets as kSwitch, but byte 5 has another kind of descriptor, so the two stay
// separate.
constexpr FieldDesc kRelay[] = {L(0), L(1), L(2), L(3), L(4), L(5), F(6), F(10), F(14), F(18), F(22)};
// The offsets must agree with the kCon constants in connector.h. Bytes 5 and 16..19 are described
// although CalcItemConnector reads neither, so the table covers all 20 bytes of the block.
constexpr FieldDesc kConnector[] = {L(0), L(1), L(2), L(3), L(4), B(5), W(6), F(8), F(12), F(16)};
constexpr FieldDesc kLfDiode[] = {L(0), L(1), L(2), L(3), L(4), B(5), F(6), F(10), F(14), F(18), F(22), F(26), F(30)};
constexpr FieldDesc kLfTransistor[] = {L(0), L(1), L(2), L(3), F(4), F(8), F(12), F(16), F(20), F(24), F(28)};
constexpr FieldDesc kHfDiode[] = {L(0), L(1), L(2), L(3), F(4), F(8), F(12), F(16)};
// Six single bytes and eleven floats from 6 to 46 make a block of 50 bytes.
constexpr FieldDesc kHfTransistor[] = {L(0),  L(1),  L(2),  L(3),  L(4),  B(5),  F(6),  F(10), F(14),
                                       F(18), F(22), F(26), F(30), F(34), F(38), F(42), F(46)};
constexpr FieldDesc kOptoelectronic[] = {L(0), L(1), L(2), L(3), B(4), B(5), F(6), F(10), F(14)};
constexpr FieldDesc kGasLaser[] = {L(0), L(1), B(2), B(3), F(4), F(8), F(12), F(16), F(20)};
constexpr FieldDesc kSolidStateLaser[] = {L(0),  L(1),  L(2),  L(3),  B(4),  B(5),  F(6),
                                          F(10), F(14), F(18), F(22), F(26), F(30), F(34)};
constexpr FieldDesc kInductive[] = {L(0), L(1), L(2), L(3), L(4), L(5), F(6), F(10)};
// The seven counts follow the rule 4 + 2k of connection.h, from 4 for hand solder to 16 for reflow
// solder. The float at 18 has no control in that dialog but still belongs to the block, which ends
// at 22.
constexpr FieldDesc kConnection[] = {L(0), L(1), L(2), L(3), W(4), W(6), W(8), W(10), W(12), W(14), W(16), F(18)};
constexpr FieldDesc kPrintedWiringBoard[] = {L(0), L(1), L(2), L(3), B(4), B(5), W(6), W(8), F(10)};
constexpr FieldDesc kRotatingDevice[] = {L(0), L(1), B(2), B(3), F(4), F(8), F(12), F(16), F(20)};
constexpr FieldDesc kQuartzCrystal[] = {L(0), L(1), L(2), B(3), F(4), F(8)};
constexpr FieldDesc kCircuitBreaker[] = {L(0), L(1), L(2), L(3), L(4), L(5)};
constexpr FieldDesc kMeter[] = {L(0), L(1), L(2), L(3), L(4), B(5), F(6)};
// One float over the SubType and Type bytes: the presets write its marker over bytes 0..3.
constexpr FieldDesc kFuse[] = {F(0)};
constexpr FieldDesc kSemiconductorLaser[] = {L(0), L(1), L(2), L(3), F(4), F(8), F(12), F(16), F(20), F(24), F(28)};
constexpr FieldDesc kSurfaceAcousticWave[] = {L(0), L(1), L(2), B(3), F(4)};
constexpr FieldDesc kLamp[] = {L(0), L(1), L(2), B(3), F(4), F(8), F(12)};
constexpr FieldDesc kMiscellaneous[] = {L(0), L(1), L(2), B(3), F(4), F(8)};
constexpr FieldDesc kTube[] = {L(0), L(1), L(2), L(3), F(4), F(8), F(12), F(16), F(20)};
constexpr FieldDesc kFilter[] = {L(0), L(1), L(2), L(3), F(4)};
// Five 16-bit fields from 6 to 14 end at 16, where the four floats begin.
constexpr FieldDesc kHybridSubstrate[] = {L(0),  L(1),  L(2),  L(3),  L(4),  L(5),  W(6), W(8),
                                          W(10), W(12), W(14), F(16), F(20), F(24), F(28)};

}  // namespace

// The position is the family code less one: the connector, code 10, is the tenth entry and the
// connection, code 19, the nineteenth. Codes 1 and 2 both take kIcMemory. The order must match the
// family codes used in families.cpp; a swapped pair would still compile, and each of the two
// families would be read by the other's layout.
const std::array<FieldTable, framework::kFamilyCount> kFieldTables = {{
    Table(kIcMemory),        Table(kIcMemory),         Table(kIcDigital),          Table(kBubbleMemory),
    Table(kResistorFieldDescs), Table(kVariableResistor), Table(kCapacitor),       Table(kSwitch),
    Table(kRelay),           Table(kConnector),        Table(kLfDiode),            Table(kLfTransistor),
    Table(kHfDiode),         Table(kHfTransistor),     Table(kOptoelectronic),     Table(kGasLaser),
    Table(kSolidStateLaser), Table(kInductive),        Table(kConnection),         Table(kPrintedWiringBoard),
    Table(kRotatingDevice),  Table(kQuartzCrystal),    Table(kCircuitBreaker),     Table(kMeter),
    Table(kFuse),            Table(kSemiconductorLaser), Table(kSurfaceAcousticWave), Table(kLamp),
    Table(kMiscellaneous),   Table(kTube),             Table(kFilter),             Table(kHybridSubstrate),
}};

// The range is tested before FieldTableOf is called; code 0 and codes above kFamilyCount give
// null, which callers must expect.
const framework::FieldTable* FindFieldTable(std::uint8_t code) {
  if (code < 1 || code > framework::kFamilyCount) return nullptr;
  return FieldTableOf(code);
}

// For an unknown code *out is left untouched and nothing else reports the failure, so a caller
// should set it to null beforehand to notice.
void GetScrInfo(std::uint8_t code, const framework::FieldTable** out) {
  const framework::FieldTable* table = FindFieldTable(code);
  if (table != nullptr) *out = table;
}

}  // namespace zenpr06
