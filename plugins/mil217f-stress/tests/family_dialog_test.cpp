// The family dialogs of ZENPR20 under a scripted user, run as EDIT_ITEM runs them, in this
// program that carries ZENPR20's identity and templates: the templates' lists, the Type
// handler, which controls wait for a Type, and what a library part loads.
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/bytes.h"
#include "platform/ui/scripted.h"
#include "plugins/framework/edit_item.h"
#include "plugins/framework/exchange.h"
#include "plugins/framework/fieldtable.h"
#include "plugins/framework/method_app.h"
#include "plugins/framework/plugin_exports.h"
#include "plugins/framework/tests/dialog_reading.h"
#include "plugins/framework/tests/real_hostlnk.h"
#include "plugins/mil217f-stress/conventions.h"
#include "plugins/mil217f-stress/hybrid_substrate.h"
#include "plugins/mil217f-stress/ic_digital.h"
#include "plugins/mil217f-stress/resistor.h"
#include "plugins/mil217f-stress/tests/family_kit.h"

namespace zenpr20 {
namespace {

using namespace framework;
using namespace framework::testing;
using EditRecord = std::array<std::uint8_t, kEditRecordSize>;

const FieldTable& TableOf(std::uint8_t code) {
  const FieldTable* t = nullptr;
  kPlugin.scr_info(code, &t);
  return *t;
}

constexpr int kResistorParameters[] = {IDC_RES_QUALITY, IDC_RES_POPER, IDC_RES_PSR,     IDC_RES_PRAT,
                                       IDC_RES_S1,      IDC_RES_S2,    IDC_RES_T1,      IDC_RES_T2,
                                       IDC_RES_DELTA_T, IDC_LEAD_CONFIGURATION, IDC_DISTANCE};

using FamilyDialog = testing::ScriptedEdit;

// A new resistor: the template's lists; nothing but the Style until one is chosen; "---" asks
// for it again; the stress ratio's range.
TEST_F(FamilyDialog, ResistorWaitsForItsStyle) {
  Record(5);
  ui_.Dialog(kResistorTemplate)
      .Inspect([](HWND d) {
        EXPECT_EQ(Caption(d), "Resistor   MIL-HDBK-217FN2");
        EXPECT_EQ(Count(d, IDC_TYPE), 95);
        EXPECT_EQ(Entry(d, IDC_TYPE, 1), "RC   ");
        EXPECT_EQ(Entry(d, IDC_TYPE, 15), "RER40");
        EXPECT_EQ(Entry(d, IDC_TYPE, 92), "RNC  ");
        EXPECT_EQ(Entry(d, IDC_TYPE, 93), "RNN");
        EXPECT_EQ(Entry(d, IDC_TYPE, 94), "RM");
        EXPECT_EQ(Count(d, IDC_RES_QUALITY), 7);
        EXPECT_EQ(Entry(d, IDC_RES_QUALITY, 6), "Commercial or Unknown");
        EXPECT_EQ(Entry(d, IDC_LEAD_CONFIGURATION, 4), "Gull Wind");
        EXPECT_EQ(Text(d, IDC_RES_PSR), "---");
        ExpectEnabled(d, kResistorParameters, false);
        EXPECT_TRUE(Enabled(d, IDC_TYPE));
      })
      .Select(IDC_TYPE, 1)
      .Inspect([](HWND d) { ExpectEnabled(d, kResistorParameters, true); })
      .Select(IDC_TYPE, 0)
      .Answer(IDOK, testing::kNoTypeMessage)
      .Inspect([](HWND d) {
        ExpectEnabled(d, kResistorParameters, false);
        EXPECT_TRUE(Enabled(d, IDC_TYPE));
      })
      .Select(IDC_TYPE, 94)
      .Type(IDC_RES_PSR, "1.5")
      .Click(IDOK)
      .Answer(IDOK, "Number entered is invalid.\nNumber must be between 0. and 1..")  // the bound shows its point
      .Click(IDCANCEL);
  EXPECT_EQ(Edit(MODE_ITEM, 1), IDCANCEL);
  ASSERT_EQ(MessageBoxLog().size(), 2u);
  EXPECT_EQ(MessageBoxLog()[0].caption, testing::kPluginCaption);
  EXPECT_EQ(MessageBoxLog()[1].caption, "Dialog Validation");
}

// A global change needs no Style: every control is open and "---" asks nothing.
TEST_F(FamilyDialog, ResistorMaskTakesAnyStyle) {
  Record(5);
  ui_.Dialog(kResistorTemplate)
      .Inspect([](HWND d) {
        EXPECT_EQ(Entry(d, IDC_TYPE, 0), "***");
        ExpectEnabled(d, kResistorParameters, true);
      })
      .Select(IDC_TYPE, 1)  // "---" below "***"
      .Select(IDC_RES_QUALITY, 5)
      .Click(IDOK);
  ASSERT_EQ(Edit(MODE_GLOBAL, 0), IDOK);
  EXPECT_TRUE(MessageBoxLog().empty());
  std::uint8_t want[kBlockSize];
  std::memset(want, 0x5A, sizeof want);
  SetFieldsAny(TableOf(5), want);
  want[kResStyle] = 1;
  want[kResQuality] = 5;  // the mask holds index + 1: M
  EXPECT_EQ(0, std::memcmp(E(), want, kBlockSize));
}

// A part named in the header brings its library fields; the operating values typed for this
// item stay, and OK stores the twelve fields over the old block.
TEST_F(FamilyDialog, ResistorLibraryPartKeepsTheOperatingValues) {
  RealHostlnk host(HOSTLNK_DIR, HOSTLNK_PATH);
  Record(5);
  std::uint8_t* e = E();
  e[kResStyle] = 1;
  e[kResQuality] = 6;
  const std::pair<std::size_t, float> entered[] = {{kResDeltaT, 5}, {kResPoper, 0.25f}, {kResPrat, 1}, {kResT1, 70},
                                                   {kResS1, 100},   {kResT2, 130},      {kResS2, 0},   {kResPsr, 0.5f},
                                                   {kSmtDistance, 30}};
  for (const auto& [off, v] : entered) bytes::put_f32(e, off, v);
  e[kSmtLeadConfig] = 2;
  std::uint8_t part[kBlockSize];
  std::memcpy(part, e, sizeof part);
  part[kResStyle] = 2;  // RCR, M
  part[kResQuality] = 4;
  const std::pair<std::size_t, float> library[] = {{kResDeltaT, 9}, {kResPoper, 9},   {kResPrat, 2},  {kResT1, 60},
                                                   {kResS1, 90},    {kResT2, 120},    {kResS2, 10},   {kResPsr, 0.9f},
                                                   {kSmtDistance, 99}};
  for (const auto& [off, v] : library) bytes::put_f32(part, off, v);
  part[kSmtLeadConfig] = 4;
  ASSERT_EQ(host.put_to_lib(0, 20, kClassElectronic, 5, "RCR-1K", part), 0);
  const EditRecord before = rec_;

  ui_.Dialog(kResistorTemplate)
      .Type(IDC_GENERIC_NAME, "RCR-1K")
      .Type(IDC_REF_DES, "R7")  // leaving the name looks it up
      .Inspect([](HWND d) {
        EXPECT_EQ(Selection(d, IDC_TYPE), 2);
        EXPECT_EQ(Selection(d, IDC_RES_QUALITY), 4);
        EXPECT_EQ(Text(d, IDC_RES_PRAT), "2.");
        EXPECT_EQ(Text(d, IDC_RES_S2), "10.");
        EXPECT_EQ(Text(d, IDC_RES_POPER), "0.25");
        EXPECT_EQ(Text(d, IDC_RES_PSR), "0.5");
        EXPECT_EQ(Text(d, IDC_RES_DELTA_T), "5.");
        EXPECT_EQ(Selection(d, IDC_LEAD_CONFIGURATION), 2);
        EXPECT_EQ(Text(d, IDC_DISTANCE), "30.");
        ExpectEnabled(d, kResistorParameters, true);
      })
      .Click(IDOK);
  ASSERT_EQ(Edit(MODE_ITEM, 0), IDOK);

  // Bytes 0, 3, 36..57 and 59 are the old block's.
  std::uint8_t want[kBlockSize];
  std::memcpy(want, before.data() + kItemEntered, sizeof want);
  want[kResStyle] = 2;
  want[kResQuality] = 4;
  for (const std::size_t off : {kResPrat, kResT1, kResS1, kResT2, kResS2})
    std::memcpy(want + off, part + off, sizeof(float));
  EXPECT_EQ(0, std::memcmp(E(), want, kBlockSize));
  EXPECT_EQ(0, std::memcmp(rec_.data() + kItemResolved, want, kBlockSize));  // nothing "---" to resolve
  EXPECT_STREQ(reinterpret_cast<const char*>(rec_.data() + kDescGenericName), "RCR-1K");
}

// Every family control but the Type waits for a Type, in each family's template.
TEST_F(FamilyDialog, ParametersWaitForAType) {
  constexpr int kIcDigital[] = {IDC_ICD_TECHNOLOGY, IDC_ICD_GATES, IDC_ICD_GATE_RANGE, IDC_ICD_BITS,
                                IDC_ICD_BIT_RANGE, IDC_ICD_PACKAGE, IDC_ICD_PINS, IDC_ICD_MANUFACTURE,
                                IDC_ICD_DIE_AREA, IDC_ICD_FEATURE_SIZE, IDC_ICD_VTH, IDC_ICD_YEARS,
                                IDC_ICD_DELTA_TJC, IDC_ICD_THETA, IDC_ICD_POWER, IDC_ICD_QUALITY,
                                1062, 1063, 1064, 1065, 1066, 1067, 1068, 1069, 1070, 1071, 1073, 1074,
                                IDC_LEAD_CONFIGURATION, IDC_DISTANCE};
  constexpr int kHybridSubstrate[] = {IDC_HYB_QUALITY, 1062, 1063, 1064, 1065, 1066, 1067, 1068, 1069, 1070, 1071,
                                      1073, 1074, IDC_HYB_CHIP_ATTACH, IDC_HYB_INSULATING, IDC_HYB_LAYERS,
                                      IDC_HYB_SUBSTRATE, IDC_HYB_SUBSTRATE_ATTACH, IDC_HYB_CASE, IDC_HYB_YEARS};
  struct Case {
    std::uint8_t code;
    UINT tmpl;
    const char* caption;
    std::span<const int> parameters;
  };
  const Case cases[] = {
      {3, kIcDigitalTemplate, "IC Digital   MIL-HDBK-217FN2", kIcDigital},
      {32, kHybridSubstrateTemplate, "Substrate Information   MIL-HDBK-217FN2", kHybridSubstrate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    Record(c.code);
    ui_.Dialog(c.tmpl)
        .Inspect([&](HWND d) {
          EXPECT_EQ(Caption(d), c.caption);
          ExpectEnabled(d, c.parameters, false);
          EXPECT_TRUE(Enabled(d, IDC_TYPE));
        })
        .Select(IDC_TYPE, 1)
        .Inspect([&](HWND d) { ExpectEnabled(d, c.parameters, true); })
        .Click(IDCANCEL);
    EXPECT_EQ(Edit(MODE_BLOCK, 1), IDCANCEL);
  }
}

// What a library part brings (L), what stays the item's own (the rest), and the bytes the
// dialog never writes (K): a block of 0x00 loaded in full, then one of 0x11 from the library,
// stored over 0xEE.
TEST_F(FamilyDialog, LibraryFieldsAndUntouchedBytes) {
  struct Case {
    std::uint8_t code;
    std::vector<testing::ByteRange> library, kept;
  };
  const Case cases[] = {
      {5, {{1, 2}, {12, 31}}, {{0, 0}, {3, 3}, {36, 57}, {59, 59}}},
      {3, {{1, 3}, {5, 5}, {18, 18}, {20, 51}}, {{0, 0}, {4, 4}, {19, 19}, {59, 59}}},
      {32, {{1, 2}}, {{0, 0}, {26, 63}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.code));
    testing::ExpectLibraryFields(c.code, c.library, c.kept);
  }
}

// The templates' lists keep their padding and their order.
TEST_F(FamilyDialog, TemplateLists) {
  struct Case {
    std::uint8_t code;
    int id, count, index;
    const char* text;
  };
  const Case cases[] = {
      {3, IDC_TYPE, 7, 4, "VHSIC & VLSI Logic & Custom"},
      {3, IDC_ICD_TECHNOLOGY, 19, 6, "ALSTTL"},
      {3, IDC_ICD_TECHNOLOGY, 19, 15, "NMOS "},
      {3, IDC_ICD_GATE_RANGE, 13, 1, "        1 to 100  "},
      {3, IDC_ICD_GATE_RANGE, 13, 12, ">60000"},
      {3, IDC_ICD_BIT_RANGE, 4, 1, "up to 8 "},
      {3, IDC_ICD_PACKAGE, 10, 2, "DIP Nonherm "},
      {3, IDC_ICD_MANUFACTURE, 3, 2, "Non QML OR Non QPL"},
      {3, IDC_ICD_QUALITY, 6, 5, "Commerc/Unknown Screen."},
      {3, 1073, 3, 2, "Yes"},  // screen 11
      {3, IDC_LEAD_CONFIGURATION, 5, 1, "No SMT"},
      {32, IDC_TYPE, 6, 5, "Power"},
      {32, IDC_HYB_QUALITY, 6, 1, "S  "},
      {32, IDC_HYB_QUALITY, 6, 5, "Commerc./Unknown Screen."},
      {32, 1062, 3, 1, "No"},  // screen 1
      {32, IDC_HYB_CHIP_ATTACH, 5, 4, "Epoxy (Conductive)"},
      {32, IDC_HYB_INSULATING, 2, 1, "Thick Film Dielectric"},
      {32, IDC_HYB_SUBSTRATE, 3, 2, "Beryllium Oxide"},
      {32, IDC_HYB_SUBSTRATE_ATTACH, 3, 2, "Epoxy (Dielectric)"},
      {32, IDC_HYB_CASE, 4, 3, "Copper"},
  };
  for (const std::uint8_t code : {3, 32}) {
    Record(code);
    ui_.Dialog(code == 3 ? kIcDigitalTemplate : kHybridSubstrateTemplate)
        .Inspect([&](HWND d) {
          for (const Case& c : cases) {
            if (c.code != code) continue;
            SCOPED_TRACE(c.text);
            EXPECT_EQ(Count(d, c.id), c.count);
            EXPECT_EQ(Entry(d, c.id, 0), "---");
            EXPECT_EQ(Entry(d, c.id, c.index), c.text);
          }
        })
        .Click(IDCANCEL);
    EXPECT_EQ(Edit(MODE_BLOCK, 1), IDCANCEL);
  }
}

}  // namespace
}  // namespace zenpr20
