// The parts-list import: framing of the line, the header keywords, the routing of the part
// number, the descriptive keywords, CONN_FILL_IMPORT, and the resistor and IC digital parsers
// with the temperature rule.
#include "plugins/mil217f-stress/import.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "plugins/framework/fieldtable.h"
#include "plugins/mil217f-stress/connection.h"
#include "plugins/mil217f-stress/ic_digital.h"
#include "plugins/mil217f-stress/resistor.h"
#include "plugins/mil217f-stress/tests/import_fixture.h"

namespace zenpr20 {
namespace {

using namespace framework;
using testing::Import;
using testing::Imported;
using testing::kUnset;

constexpr std::uint8_t kFills[] = {0x00, 0xFF};

TEST(Import, TheWorkedLine) {
  // Byte 262 = GB and +268 = 25.0: GB is not written, the rise is 40 - 25.
  const Imported r = Import("4K7,x,DEVI=RN,QUAN=3,CREF=R12,ENVI=GB,TEMP=40,DESC=carbon,");
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.Class(), 1);
  EXPECT_EQ(r.Family(), 5);
  EXPECT_EQ(r.Quantity(), 3);
  EXPECT_EQ(r.RefDes(), "R12");
  EXPECT_EQ(r.Environment(), 0);
  EXPECT_FLOAT_EQ(r.Rise(), 15.0f);
  EXPECT_EQ(r.Description(), "carbon");
  EXPECT_EQ(r.GenericName(), "4K7");
  EXPECT_EQ(r.PartName(), "");
  EXPECT_EQ(r.connType, kConnTypeNone);
  EXPECT_EQ(r.pins, 0);
  // Not applicable throughout, then the RN preset: style 3 (RZ).
  EXPECT_EQ(r.Byte(0), 0);
  EXPECT_EQ(r.Byte(kResStyle), 3);
  EXPECT_EQ(r.Byte(kResQuality), 0);
  EXPECT_EQ(r.Byte(3), kByteNotApplicable);
  EXPECT_EQ(r.Real(kResPsr), FLT_MAX);
  EXPECT_EQ(r.Byte(57), kByteNotApplicable);
}

TEST(Import, ShortLineWritesNothing) {
  for (std::uint8_t fill : kFills) {
    for (const char* line : {"", "R1,x", "DEVI"}) {
      SCOPED_TRACE(line);
      Imported want = Import("", fill);  // the buffers as they were handed over
      const Imported r = Import(line, fill);
      EXPECT_EQ(r.result, RC_LINE_TOO_SHORT);
      EXPECT_EQ(r.desc, want.desc);
      EXPECT_EQ(r.item, want.item);
      EXPECT_EQ(r.connType, kUnset);
      EXPECT_EQ(r.pins, kUnset);
    }
  }
  EXPECT_EQ(Import("R1,x,").result, 0);
}

TEST(Import, Framing) {
  const std::string pad(250, 'p');
  struct Case {
    std::string line;
    const char* generic;
    const char* description;
    std::uint8_t family;
  };
  const Case cases[] = {
      // The part number keeps 21 characters.
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234,x,DEVI=DI", "ABCDEFGHIJKLMNOPQRSTU", "", 3},
      // No comma at all: the whole line is the part number; nothing else.
      {"ABCDEFG", "ABCDEFG", "", 0},
      // No second comma: field 2 runs to the end.
      {"ABCDEFG,DEVI=DI", "ABCDEFG", "", 0},
      // A value without a closing comma ends at the end of the line.
      {"P1,x,DEVI=DI,DESC=carbon film", "P1", "carbon film", 3},
      {"P1,x,DEVI=DI", "P1", "", 3},
      // The line is cut to 240 characters: a keyword behind them is never seen, a value
      // across them ends there.
      {"P1,x,DEVI=DI," + pad + ",DESC=late", "P1", "", 3},
      {"P1,x,DEVI=DI,DESC=" + pad, "P1", "pppppppppppppppppppppppppppppppppppppppppp", 3},
      {"P1,x,DEVI=DI," + std::string(219, 'q') + ",DESC=abcdefgh", "P1", "ab", 3},
      // The header's keyword skip stops at the end of the line.
      {"P1,x,DEVI", "P1", "", 0},
      {"P1,x,DEVI=", "P1", "", 0},
      {"P1,x,DEV", "P1", "", 0},
      {"P1,x,DEVI=D", "P1", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Imported r = Import(c.line);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.GenericName(), c.generic);
    EXPECT_EQ(r.Description(), c.description);
    EXPECT_EQ(r.Family(), c.family);
  }
  // The working copy is cut in its own buffer: the caller's line is not written.
  std::string line = "P1,x,DEVI=DI," + pad;
  const std::string before = line;
  Imported r;
  std::int16_t conn = 0, pins = 0;
  EXPECT_EQ(ImportItemComp(r.desc.data(), r.item.data(), line.c_str(), &conn, &pins), 0);
  EXPECT_EQ(line, before);
}

TEST(Import, HeaderKeywords) {
  struct Case {
    const char* line;
    std::uint16_t quantity;
    const char* refdes;
    std::uint8_t environment;  // byte 261; 0 = not written
    float rise;                // 0 = not written
  };
  const Case cases[] = {
      {"P,x,QUAN=12", 12, "", 0, 0},
      {"P,x,QUAN=12abc", 12, "", 0, 0},
      {"P,x,QUAN=abc", 0, "", 0, 0},
      {"P,x,QUAN=0", 0, "", 0, 0},          // outside 1..9999 as the line gives it
      {"P,x,QUAN=70000", 4464, "", 0, 0},   // read wide, then the low 16 bits
      {"P,x,QUAN=-1", 65535, "", 0, 0},
      {"P,x,QUAN:7", 7, "", 0, 0},          // any one separator character
      {"P,x,CREF=R1234567890123", 0, "R1234567890", 0, 0},  // 11 characters
      {"P,x,ENVI=AIF", 0, "", 16, 0},
      {"P,x,ENVI=AUCX", 0, "", 17, 0},      // the value begins with the name
      {"P,x,ENVI=GB", 0, "", 0, 0},         // the host's environment: not written
      {"P,x,ENVI=XYZ", 0, "", 0, 0},
      {"P,x,ENVI=A", 0, "", 0, 0},
      {"P,x,ENVI=NUU", 0, "", 8, 0},
      {"P,x,TEMP=40", 0, "", 0, 15.0f},
      {"P,x,TEMP=25", 0, "", 0, 0},         // the host's temperature: no rise
      {"P,x,TEMP=-15.5", 0, "", 0, -40.5f},
      {"P,x,TEMP=4e1", 0, "", 0, 15.0f},
      {"P,x,TEMP=abc", 0, "", 0, -25.0f},   // no digits reads 0
      {"P,x,TEMP= 40x", 0, "", 0, 15.0f},   // leading digits count
      {"P,x,TEMP=nan", 0, "", 0, 0},        // decimal syntax only: left as it was
      {"P,x,TEMP=inf", 0, "", 0, 0},
      {"P,x,TEMP=0x20", 0, "", 0, 0},
      {"P,x,TEMP=1e39", 0, "", 0, 0},       // beyond the float range
      {"P,x,TEMP=1e-999", 0, "", 0, -25.0f},
      // Five header fields at most; an unknown keyword ends the header.
      {"P,x,QUAN=1,QUAN=2,QUAN=3,QUAN=4,QUAN=5,QUAN=6", 5, "", 0, 0},
      {"P,x,QUAN=2,XXXX=1,QUAN=3", 2, "", 0, 0},
      {"P,x,QUAN=2,CREF=U7,ENVI=NS,TEMP=30", 2, "U7", 7, 5.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Imported r = Import(c.line);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.Quantity(), c.quantity);
    EXPECT_EQ(r.RefDes(), c.refdes);
    EXPECT_EQ(r.Environment(), c.environment);
    EXPECT_FLOAT_EQ(r.Rise(), c.rise);
    EXPECT_EQ(r.desc[kItemDescRefDes + kItemDescRefDesLen], 0);
  }
}

TEST(Import, DeviceCodesAndRouting) {
  struct Case {
    const char* line;
    std::uint8_t cls, family;
    const char *partName, *military, *generic;
  };
  const Case cases[] = {
      {"RCR07,x,DEVI=FR", 1, 5, "RCR07", "", ""},
      {"M55342,x,DEVI=FR", 1, 5, "", "M55342", ""},
      {"4K7,x,DEVI=FR", 1, 5, "", "", "4K7"},
      {"RJ24,x,DEVI=VR", 1, 6, "RJ24", "", ""},
      {"CK05,x,DEVI=FC", 1, 7, "CK05", "", ""},
      {"M39014,x,DEVI=FC", 1, 7, "", "M39014", ""},
      {"RX10,x,DEVI=FC", 1, 7, "", "", "RX10"},
      {"R8051,x,DEVI=DM", 1, 3, "", "", "R8051"},  // other families: the generic name
      {"M8051,x,DEVI=DM", 1, 3, "", "", "M8051"},
      {"R1,x,DEVI=ZZ", 0, 0, "", "", "R1"},        // unknown code: no family
      {"R1,x,DEVI=FRX", 1, 5, "R1", "", ""},       // the first two characters count
      {"R1,x,DEVI=EF", 1, 31, "", "", "R1"},
      {"F1,x,DEVI=FS", 1, 25, "", "", "F1"},
      {"R1,x,DEVI=NS", 0, 0, "", "", "R1"},        // a given failure rate: no family
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Imported r = Import(c.line);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.Class(), c.cls);
    EXPECT_EQ(r.Family(), c.family);
    EXPECT_EQ(r.PartName(), c.partName);
    EXPECT_EQ(r.MilitaryNumber(), c.military);
    EXPECT_EQ(r.GenericName(), c.generic);
  }
  // No family, no block: the item's entered block stays as the host gave it.
  for (const char* line : {"R1,x,DEVI=ZZ", "R1,x,DEVI=NS,FAIL=0.25", "R1,x,QUAN=2"}) {
    for (std::uint8_t fill : kFills) {
      const Imported r = Import(line, fill);
      for (std::size_t i = 0; i < kBlockSize; ++i) ASSERT_EQ(r.Byte(i), fill) << line;
    }
  }
}

TEST(Import, GivenFailureRate) {
  struct Case {
    const char* line;
    std::uint8_t flag;
    float rate;
  };
  const Case cases[] = {
      {"X1,x,DEVI=NS,FAIL=0.25", 1, 0.25f},
      {"X1,x,DEVI=NS,DESC=given,FAIL=1.5e-3,QUAL=S", 1, 0.0015f},
      {"X1,x,DEVI=NS,FAIL=abc", 1, 0.0f},
      {"X1,x,DEVI=NS,FAIL=nan", 0, 0.0f},  // no rate read: neither flag nor rate
      {"X1,x,DEVI=NS,FAIL", 0, 0.0f},
      {"X1,x,DEVI=FR,FAIL=0.25", 0, 0.0f}, // only device code NS gives a rate
      {"X1,x,FAIL=0.25", 0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Imported r = Import(c.line);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.desc[kItemDescRateGiven], c.flag);
    EXPECT_FLOAT_EQ(bytes::get_f32(r.desc.data(), kItemDescGivenRate), c.rate);
  }
}

TEST(Import, DescriptiveKeywords) {
  struct Case {
    const char* line;
    const char* description;  // nullptr: not written
    std::int16_t connType, pins;
  };
  const Case cases[] = {
      {"P,x,DEVI=DI,CONN=SMT", nullptr, 11, 0},
      {"P,x,DEVI=DI,CONN=CLIPS", nullptr, 5, 0},
      {"P,x,DEVI=DI,CONN=XYZ", nullptr, kConnTypeNone, 0},
      {"P,x,DEVI=DI,CONN=HAND,PINS=14", nullptr, 0, 14},
      {"P,x,DEVI=DI,PINS=14,CONN=RESOLDER", nullptr, 6, 14},
      {"P,x,DEVI=DI,CONN=TERM,PINS=70000", nullptr, 8, 4464},
      {"P,x,DEVI=DI,PINS=-2", nullptr, kConnTypeNone, -2},
      // Where a field begins only: a value holding a keyword is that value.
      {"P,x,DEVI=DI,DESC=CONNECTOR", "CONNECTOR", kConnTypeNone, 0},
      {"P,x,DEVI=DI,DESC=PINS=5", "PINS=5", kConnTypeNone, 0},
      {"P,x,DEVI=DI,XDESC=abc,XCONN=SMT", nullptr, kConnTypeNone, 0},
      // The first field counts, and its own "=" only.
      {"P,x,DEVI=DI,DESC=a,DESC=b", "a", kConnTypeNone, 0},
      {"P,x,DEVI=DI,DESC,x=abc", nullptr, kConnTypeNone, 0},
      {"P,x,DEVI=DI,DESC:abc=def", "def", kConnTypeNone, 0},
      {"P,x,DEVI=DI,PINS", nullptr, kConnTypeNone, 0},
      {"P,x,DEVI=DI,DESC=", "", kConnTypeNone, 0},
      // 42 characters of a description.
      {"P,x,DEVI=DI,DESC=123456789012345678901234567890123456789012345",
       "123456789012345678901234567890123456789012", kConnTypeNone, 0},
      // A descriptive keyword ends the header like any field that is no header keyword.
      {"P,x,DESC=first,DEVI=DI", "first", kConnTypeNone, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Imported r = Import(c.line, 0xFF);
    EXPECT_EQ(r.result, 0);
    if (c.description != nullptr) {
      EXPECT_EQ(r.Description(), c.description);
      EXPECT_EQ(r.desc[kItemDescDescription + kItemDescDescriptionLen], 0);
    } else {
      EXPECT_EQ(r.desc[kItemDescDescription], 0xFF);
    }
    EXPECT_EQ(r.connType, c.connType);
    EXPECT_EQ(r.pins, c.pins);
  }
  EXPECT_EQ(Import("P,x,DESC=first,DEVI=DI").Family(), 0);
}

TEST(Import, ConnFillImport) {
  for (std::uint8_t fill : kFills) {
    std::array<std::uint8_t, kItemRecordSize> item;
    item.fill(fill);
    const std::int16_t counts[kConnectionCounts] = {100, 10, 3, 4, 5, 6, 700, 8, -1};
    EXPECT_EQ(ConnFillImport(item.data(), counts), 0);
    // The block: SubType and Type not chosen, the nine counts as 16-bit values at 2..18.
    const std::uint8_t want[] = {0, 0, 100, 0, 10, 0, 3, 0, 4, 0, 5, 0, 6, 0, 0xBC, 0x02, 8, 0, 0xFF, 0xFF};
    const std::uint8_t* b = item.data() + kItemEntered;
    for (std::size_t i = 0; i < std::size(want); ++i) EXPECT_EQ(b[i], want[i]) << i;
    // The field table ends with the last count: nothing behind it, nothing outside the block.
    for (std::size_t i = 0; i < kItemRecordSize; ++i) {
      if (i < kItemEntered || i >= kItemEntered + std::size(want)) {
        ASSERT_EQ(item[i], fill) << i;
      }
    }
  }
}

// ---- Resistor parser ----

TEST(ImportResistor, KeywordsAndSubTypes) {
  constexpr float kNa = FLT_MAX;
  struct Case {
    const char* line;
    std::uint8_t style, quality;
    float psr;
  };
  const Case cases[] = {
      {"R1,x,DEVI=FR", 7, 0, kNa},          // FR presets RE
      {"R1,x,DEVI=RN", 3, 0, kNa},          // RN presets RZ
      {"R1,x,DEVI=TH", 71, 0, kNa},         // TH presets RTH
      {"R1,x,DEVI=FR,STYL=RNC", 92, 0, kNa},
      {"R1,x,DEVI=FR,STYL=RN", 24, 0, kNa}, // RN is the first row that begins with RN
      {"R1,x,DEVI=FR,STYL=RC", 1, 0, kNa},
      {"R1,x,DEVI=FR,STYL=RWR", 62, 0, kNa},
      {"R1,x,DEVI=FR,STYL=RX", 7, 0, kNa},  // no row: the preset stays
      {"R1,x,DEVI=FR,STYL=", 5, 0, kNa},    // an empty value begins every row: RB
      {"R1,x,DEVI=FR,STYL", 7, 0, kNa},     // no "=": no value
      {"R1,x,DEVI=RN,STYL=RC", 3, 0, kNa},  // STYL with FR only
      {"R1,x,DEVI=FR,QUAL=COMM", 7, 6, kNa},
      {"R1,x,DEVI=RN,QUAL=NER", 3, 5, kNa},
      {"R1,x,DEVI=RN,QUAL=M", 3, 4, kNa},
      {"R1,x,DEVI=FR,QUAL=comm", 7, 0, kNa}, // case matters
      {"R1,x,DEVI=FR,QUAL=COMMERCIAL", 7, 0, kNa},  // the whole word
      {"R1,x,DEVI=FR,QUAL=LOW", 7, 0, kNa},
      {"R1,x,DEVI=TH,QUAL=LOW", 71, 6, kNa},
      {"R1,x,DEVI=TH,QUAL=S", 71, 0, kNa},
      {"R1,x,DEVI=FR,POWE=50", 7, 0, 0.5f},  // percent
      {"R1,x,DEVI=FR,POWE=nan", 7, 0, kNa},
      {"R1,x,DEVI=RN,POWE=50", 3, 0, kNa},   // POWE with FR only
      {"R1,x,DEVI=FR,QUAL=S,STYL=RCR,POWE=25,MODE=1,THJC=5,JTMP=3,POWR=2,THCA=1,XXXX=9", 2, 1, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Imported r = Import(c.line);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.Byte(kResStyle), c.style);
    EXPECT_EQ(r.Byte(kResQuality), c.quality);
    EXPECT_FLOAT_EQ(r.Real(kResPsr), c.psr);
    // The keywords that the resistor reads and ignores leave the rest not applicable.
    for (std::size_t off : {kResDeltaT, kResPoper, kResPrat, kResT1, kResS1, kResT2, kResS2})
      EXPECT_EQ(r.Real(off), FLT_MAX) << off;
  }
}

TEST(ImportResistor, CaseTemperature) {
  struct Case {
    const char* line;
    float rise;  // the host is at 25 C; 0 = not written (the buffers start at 0)
  };
  const Case cases[] = {
      {"R1,x,DEVI=FR,CTMP=60", 35.0f},
      {"R1,x,DEVI=RN,CTMP=60", 35.0f},
      {"R1,x,DEVI=TH,CTMP=60", 0.0f},             // thermistors: no rise
      {"R1,x,DEVI=TH,TEMP=40,CTMP=60", 15.0f},     // the header's TEMP still counts
      {"R1,x,DEVI=FR,TEMP=40,CTMP=60", 35.0f},     // CTMP comes later
      {"R1,x,DEVI=FR,TEMP=40,CTMP=nan", 15.0f},    // an unread CTMP is not given
      {"R1,x,DEVI=FR,TEMP=40", 15.0f},
      {"R1,x,DEVI=FR,CTMP=50,CTMP=25", 0.0f},      // the last one given counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_FLOAT_EQ(Import(c.line).Rise(), c.rise);
  }
}

// ---- IC digital parser ----

TEST(ImportIcDigital, KeywordsAndSubTypes) {
  constexpr std::uint16_t kNaWord = 0xFFFF;
  constexpr std::uint32_t kNaLong = 0xFFFFFFFFu;
  constexpr float kNa = FLT_MAX;
  struct Case {
    const char* line;
    std::uint8_t type, tech, package, quality, manufacture;
    std::uint16_t pins, bits;
    std::uint32_t gates;
    float years, area, feature, vth;
  };
  const Case cases[] = {
      {"U1,x,DEVI=DI", 1, 0, 0, 0, 0, kNaWord, kNaWord, kNaLong, kNa, kNa, kNa, kNa},
      {"U1,x,DEVI=DM", 3, 0, 0, 0, 0, kNaWord, kNaWord, kNaLong, kNa, kNa, kNa, kNa},
      {"U1,x,DEVI=GD", 6, 0, 0, 0, 0, kNaWord, kNaWord, kNaLong, kNa, kNa, kNa, kNa},
      {"U1,x,DEVI=PL", 2, 0, 0, 0, 0, kNaWord, kNaWord, kNaLong, kNa, kNa, kNa, kNa},
      {"U1,x,DEVI=VH", 5, 0, 0, 0, 0, kNaWord, kNaWord, kNaLong, kNa, kNa, kNa, kNa},
      // VH: PINS, AREA, FSIZ, ESDS, MFG and TYPE; ACTC, YEAR and TRAS are not its keywords.
      {"U1,x,DEVI=VH,ACTC=40,YEAR=3,TRAS=9,PINS=64,AREA=0.5,FSIZ=0.8,ESDS=2000,MFG=QPL,TYPE=LOGI",
       4, 0, 0, 0, 1, 64, kNaWord, kNaLong, kNa, 0.5f, 0.8f, 2000.0f},
      {"U1,x,DEVI=VH,TYPE=GATE,MFG=OTHR", 5, 0, 0, 0, 2, kNaWord, kNaWord, kNaLong, kNa, kNa, kNa, kNa},
      {"U1,x,DEVI=DI,TYPE=LOGI,MFG=QML,PINS=8,AREA=1", 1, 0, 0, 0, 0, kNaWord, kNaWord, kNaLong, kNa, kNa, kNa, kNa},
      // DM: BITS taken, TRAS not.
      {"U1,x,DEVI=DM,BITS=16,TRAS=5000,ACTC=40,YEAR=2.5", 3, 0, 0, 0, 0, 40, 16, kNaLong, 2.5f, kNa, kNa, kNa},
      {"U1,x,DEVI=DI,BITS=16,GATS=250", 1, 0, 0, 0, 0, kNaWord, kNaWord, 250, kNa, kNa, kNa, kNa},
      {"U1,x,DEVI=DI,TRAS=5000000000", 1, 0, 0, 0, 0, kNaWord, kNaWord, 705032704u, kNa, kNa, kNa, kNa},
      {"U1,x,DEVI=PL,TRAS=300,ACTC=70000", 2, 0, 0, 0, 0, 4464, kNaWord, 300, kNa, kNa, kNa, kNa},
      // TECH: the first row that begins with the whole value; not for GaAs.
      {"U1,x,DEVI=DI,TECH=TTL", 1, 1, 0, 0, 0, kNaWord, kNaWord, kNaLong, kNa, kNa, kNa, kNa},
      {"U1,x,DEVI=DI,TECH=LS", 1, 12, 0, 0, 0, kNaWord, kNaWord, kNaLong, kNa, kNa, kNa, kNa},
      {"U1,x,DEVI=DI,TECH=CMOS", 1, 17, 0, 0, 0, kNaWord, kNaWord, kNaLong, kNa, kNa, kNa, kNa},
      {"U1,x,DEVI=DI,TECH=XYZ", 1, 0, 0, 0, 0, kNaWord, kNaWord, kNaLong, kNa, kNa, kNa, kNa},
      {"U1,x,DEVI=DI,TECH=", 1, 6, 0, 0, 0, kNaWord, kNaWord, kNaLong, kNa, kNa, kNa, kNa},
      {"U1,x,DEVI=GD,TECH=TTL", 6, 0, 0, 0, 0, kNaWord, kNaWord, kNaLong, kNa, kNa, kNa, kNa},
      // PACK: the first four characters.
      {"U1,x,DEVI=DI,PACK=NSMTX", 1, 0, 7, 0, 0, kNaWord, kNaWord, kNaLong, kNa, kNa, kNa, kNa},
      {"U1,x,DEVI=DI,PACK=HCAN", 1, 0, 9, 0, 0, kNaWord, kNaWord, kNaLong, kNa, kNa, kNa, kNa},
      {"U1,x,DEVI=DI,PACK=SMT", 1, 0, 0, 0, 0, kNaWord, kNaWord, kNaLong, kNa, kNa, kNa, kNa},
      // QUAL: listed words exactly.
      {"U1,x,DEVI=DI,QUAL=B-1", 1, 0, 0, 3, 0, kNaWord, kNaWord, kNaLong, kNa, kNa, kNa, kNa},
      {"U1,x,DEVI=DI,QUAL=COMM", 1, 0, 0, 5, 0, kNaWord, kNaWord, kNaLong, kNa, kNa, kNa, kNa},
      {"U1,x,DEVI=DI,QUAL=C", 1, 0, 0, 0, 0, kNaWord, kNaWord, kNaLong, kNa, kNa, kNa, kNa},
      {"U1,x,DEVI=DI,QUAL=s", 1, 0, 0, 0, 0, kNaWord, kNaWord, kNaLong, kNa, kNa, kNa, kNa},
      // Reals: decimal only.
      {"U1,x,DEVI=DI,YEAR=0x10", 1, 0, 0, 0, 0, kNaWord, kNaWord, kNaLong, kNa, kNa, kNa, kNa},
      {"U1,x,DEVI=DI,YEAR=abc", 1, 0, 0, 0, 0, kNaWord, kNaWord, kNaLong, 0.0f, kNa, kNa, kNa},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Imported r = Import(c.line);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.Byte(kIcdType), c.type);
    EXPECT_EQ(r.Byte(kIcdTechnology), c.tech);
    EXPECT_EQ(r.Byte(kIcdPackage), c.package);
    EXPECT_EQ(r.Byte(kIcdQuality), c.quality);
    EXPECT_EQ(r.Byte(kIcdManufacture), c.manufacture);
    EXPECT_EQ(r.Word(kIcdPins), c.pins);
    EXPECT_EQ(r.Word(kIcdBits), c.bits);
    EXPECT_EQ(r.Long(kIcdGates), c.gates);
    EXPECT_FLOAT_EQ(r.Real(kIcdYears), c.years);
    EXPECT_FLOAT_EQ(r.Real(kIcdDieArea), c.area);
    EXPECT_FLOAT_EQ(r.Real(kIcdFeatureSize), c.feature);
    EXPECT_FLOAT_EQ(r.Real(kIcdVth), c.vth);
  }
}

TEST(ImportIcDigital, TemperatureRule) {
  constexpr float kNa = FLT_MAX;
  struct Case {
    const char* line;
    float deltaT, theta, power, rise;  // rise 0 = not written; the host is at 25 C
  };
  const Case cases[] = {
      {"U1,x,DEVI=DI,MODE=1,THJC=20,POWR=0.5,CTMP=60", kNa, 20.0f, 0.5f, 35.0f},
      {"U1,x,DEVI=DI,MODE=2,THJC=20,POWR=0.5,CTMP=60", kNa, 20.0f, 0.5f, 35.0f},
      {"U1,x,DEVI=DI,CTMP=60,POWR=0.5,THJC=20,MODE=3", kNa, 20.0f, 0.5f, 35.0f},
      {"U1,x,DEVI=DI,MODE=1,THJC=20,POWR=0.5", kNa, kNa, kNa, 0.0f},
      {"U1,x,DEVI=DI,MODE=1,THJC=20,CTMP=60", kNa, kNa, kNa, 0.0f},
      {"U1,x,DEVI=DI,MODE=1,THJC=nan,POWR=0.5,CTMP=60", kNa, kNa, kNa, 0.0f},
      // 4: the difference CTMP - JTMP as the rule has it, and the rise.
      {"U1,x,DEVI=DI,MODE=4,CTMP=60,JTMP=85", -25.0f, kNa, kNa, 35.0f},
      {"U1,x,DEVI=DI,MODE=4,CTMP=60", kNa, kNa, kNa, 0.0f},
      {"U1,x,DEVI=DI,MODE=4,JTMP=85", kNa, kNa, kNa, 0.0f},
      // 5: the difference and theta.
      {"U1,x,DEVI=DI,MODE=5,CTMP=60,JTMP=85,THJC=20,POWR=0.5", -25.0f, 20.0f, kNa, 35.0f},
      {"U1,x,DEVI=DI,MODE=5,CTMP=60,JTMP=85", kNa, kNa, kNa, 0.0f},
      // 6: the difference from the line's TEMP; the rise is the header's.
      {"U1,x,DEVI=DI,TEMP=70,MODE=6,JTMP=90", -20.0f, kNa, kNa, 45.0f},
      {"U1,x,DEVI=DI,MODE=6,JTMP=90,CTMP=60", kNa, kNa, kNa, 0.0f},
      {"U1,x,DEVI=DI,TEMP=70,MODE=6", kNa, kNa, kNa, 45.0f},
      // Other modes, and no mode, do nothing.
      {"U1,x,DEVI=DI,MODE=7,THJC=20,POWR=0.5,CTMP=60,JTMP=85", kNa, kNa, kNa, 0.0f},
      {"U1,x,DEVI=DI,MODE=0,THJC=20,POWR=0.5,CTMP=60,JTMP=85", kNa, kNa, kNa, 0.0f},
      {"U1,x,DEVI=DI,THJC=20,POWR=0.5,CTMP=60,JTMP=85", kNa, kNa, kNa, 0.0f},
      {"U1,x,DEVI=DI,MODE,THJC=20,POWR=0.5,CTMP=60", kNa, kNa, kNa, 0.0f},
      // MODE is a 16-bit integer: 65537 is 1.
      {"U1,x,DEVI=DI,MODE=65537,THJC=20,POWR=0.5,CTMP=60", kNa, 20.0f, 0.5f, 35.0f},
      // A difference beyond the float range is not stored.
      {"U1,x,DEVI=DI,MODE=4,CTMP=3e38,JTMP=-3e38", kNa, kNa, kNa, 3e38f - 25.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Imported r = Import(c.line);
    EXPECT_FLOAT_EQ(r.Real(kIcdDeltaTjc), c.deltaT);
    EXPECT_FLOAT_EQ(r.Real(kIcdTheta), c.theta);
    EXPECT_FLOAT_EQ(r.Real(kIcdPower), c.power);
    EXPECT_FLOAT_EQ(r.Rise(), c.rise);
  }
}

}  // namespace
}  // namespace zenpr20
