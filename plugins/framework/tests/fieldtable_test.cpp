// Markers and block operations over a table that holds one field of every kind.
#include "plugins/framework/fieldtable.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "platform/bytes.h"

namespace framework {
namespace {

using Block = std::array<std::uint8_t, 64>;

// byte@0 short@2 word@4 long@6 dword@10 float@14 double@18 text5@26 text8@32 list@41,
// then two fields of ignored types; bytes 1 and 42..63 belong to no field.
constexpr FieldDesc kDescs[] = {
    {2, 0, 0}, {3, 0, 2}, {4, 0, 4}, {5, 0, 6}, {6, 0, 10}, {7, 0, 14}, {8, 0, 18},
    {9, 5, 26}, {17, 0, 32}, {15, 0, 41}, {0, 0, 42}, {25, 0, 43}};
// The count comes from the array itself, so an entry added to kDescs joins every whole-table test;
// the byte offsets written out below then have to follow.
constexpr FieldTable kTable = {static_cast<std::uint16_t>(std::size(kDescs)), kDescs};

// Each test starts from a known fill, so a byte that an operation leaves alone can still be
// recognised afterwards.
Block Filled(std::uint8_t b) {
  Block blk;
  blk.fill(b);
  return blk;
}

// Two fills are needed: over 0x00 a zero that was never written would pass unnoticed, while over
// 0xEE the zeros of the list and of the text tails must really be stored.
TEST(FieldTable, NotApplicableMarkersByType) {
  for (std::uint8_t fill : {0x00, 0xEE}) {
    Block b = Filled(fill);
    SetFieldsNotApplicable(kTable, b.data());
    // Indexes are block offsets in little-endian order, so 0xFF, 0x7F at 2 is the short 32767. The
    // double holds FLT_MAX widened, not DBL_MAX. Index 1 expects the fill because no field covers
    // it.
    const std::uint8_t want[42] = {
        0x7F, fill, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F,  // byte, gap, short, word, long
        0xFF, 0xFF, 0xFF, 0xFF,                                      // dword
        0xFF, 0xFF, 0x7F, 0x7F,                                      // float FLT_MAX
        0x00, 0x00, 0x00, 0xE0, 0xFF, 0xFF, 0xEF, 0x47,              // double FLT_MAX
        '-', '-', '-', 0, 0, 0,                                      // text of 5 + NUL
        '-', '-', '-', 0, 0, 0, 0, 0, 0,                             // text of 8 + NUL
        0x00};                                                       // list
    EXPECT_EQ(0, std::memcmp(b.data(), want, sizeof want));
    for (std::size_t i = 42; i < b.size(); ++i) EXPECT_EQ(b[i], fill) << i;
  }
}

// The image writes the bytes the loop writes and leaves the others, over either fill; a table
// reaching past the block (a text at 60 of 8 characters and its NUL) has none and still presets.
TEST(FieldTable, MarkerImageWritesWhatTheLoopWrites) {
  // The text takes 60..67 and its NUL 68, five bytes past the last offset, 63, of a 64-byte block.
  static constexpr FieldDesc kPastDescs[] = {{2, 0, 0}, {10, 8, 60}};
  constexpr FieldTable kPast = {2, kPastDescs};
  const MarkerImage image = NotApplicableImage(kTable);
  EXPECT_TRUE(image.fits);
  EXPECT_FALSE(NotApplicableImage(kPast).fits);
  // 0x00 and 0xFF are opposite in every bit, so an image that merged its bits with the old content
  // instead of replacing the byte would differ over one of them.
  for (std::uint8_t fill : {0x00, 0xFF, 0x5A}) {
    Block want = Filled(fill), got = Filled(fill);
    SetFieldsNotApplicable(kTable, want.data());
    ApplyMarkerImage(image, kTable, got.data());
    EXPECT_EQ(got, want) << int{fill};
    // The text ends at offset 68, so 69 bytes are needed; the remaining three show that neither
    // way writes beyond the NUL.
    std::array<std::uint8_t, 72> pastWant, pastGot;
    pastWant.fill(fill);
    pastGot.fill(fill);
    SetFieldsNotApplicable(kPast, pastWant.data());
    // The table goes in beside the image because an image that does not fit cannot supply the
    // markers; the result must still equal the loop's.
    ApplyMarkerImage(NotApplicableImage(kPast), kPast, pastGot.data());
    EXPECT_EQ(pastGot, pastWant) << int{fill};
  }
}

// Each integer any marker lies 10 below the not applicable one: 127 gives 117, 32767 gives 32757,
// 65535 gives 65525. The real ones are a hundredth of FLT_MAX, and texts take three asterisks with
// zeros up to and including the NUL.
TEST(FieldTable, AnyMarkersByType) {
  Block b = Filled(0xEE);
  SetFieldsAny(kTable, b.data());
  EXPECT_EQ(b[0], 117);
  EXPECT_EQ(bytes::get_i16(b.data(), 2), 32757);
  EXPECT_EQ(bytes::get_u16(b.data(), 4), 65525);
  EXPECT_EQ(bytes::get_i32(b.data(), 6), 2147483637);
  EXPECT_EQ(bytes::get_u32(b.data(), 10), 4294967285u);
  EXPECT_EQ(bytes::get_f32(b.data(), 14), 3.4028236e36f);
  EXPECT_EQ(bytes::get_f64(b.data(), 18), 3.4028234663852885e36);
  EXPECT_EQ(0, std::memcmp(b.data() + 26, "***\0\0\0", 6));
  EXPECT_EQ(0, std::memcmp(b.data() + 32, "***\0\0\0\0\0\0", 9));
  EXPECT_EQ(b[41], 0);  // a list has no any marker of its own
  EXPECT_EQ(b[42], 0xEE);
  EXPECT_EQ(b[43], 0xEE);
}

// dest starts as 0xCC, which is neither a marker nor a default used here, so bytes the merge skips
// stand out.
struct Blocks {
  Block defaults = Filled(0), entered = Filled(0), dest = Filled(0xCC);
};

// Every entered field starts as not applicable, so an unchanged fixture merges to the defaults
// alone. A test then overwrites single entered fields to see them win. The defaults differ from
// the markers, and "DEFAULTS" uses all 8 characters of its field.
Blocks MergeFixture() {
  Blocks m;
  SetFieldsNotApplicable(kTable, m.entered.data());
  m.defaults[0] = 5;
  bytes::put_i16(m.defaults.data(), 2, -7);
  bytes::put_u16(m.defaults.data(), 4, 400);
  bytes::put_i32(m.defaults.data(), 6, -100000);
  bytes::put_u32(m.defaults.data(), 10, 3000000000u);
  bytes::put_f32(m.defaults.data(), 14, 0.25f);
  bytes::put_f64(m.defaults.data(), 18, 2.5);
  bytes::put_text(reinterpret_cast<char*>(m.defaults.data() + 26), 5, "RC07");
  bytes::put_text(reinterpret_cast<char*>(m.defaults.data() + 32), 8, "DEFAULTS");
  m.defaults[41] = 3;
  return m;
}

TEST(FieldTable, MergeTakesDefaultsForNotApplicableOnly) {
  Blocks m = MergeFixture();
  MergeFieldDefaults(kTable, m.defaults.data(), m.entered.data(), m.dest.data());
  // Comparing byte by byte up to 41 also covers the zero tails of the texts, such as the two bytes
  // after "RC07".
  for (std::size_t i = 0; i < 42; ++i) {
    if (i != 1) {
      EXPECT_EQ(m.dest[i], m.defaults[i]) << i;
    }
  }
  EXPECT_EQ(m.dest[1], 0xCC);   // no field there
  EXPECT_EQ(m.dest[42], 0xCC);  // ignored types are not written
  EXPECT_EQ(m.dest[43], 0xCC);

  // Entered values win, the float any marker and 0.0 count as entered.
  m.entered[0] = 9;
  // 0xFFF5 is 65525, the any marker of a word: only the not applicable marker gives way to the
  // default, so this one is kept.
  bytes::put_u16(m.entered.data(), 4, 0xFFF5);
  bytes::put_f32(m.entered.data(), 14, 3.4028236e36f);
  bytes::put_f64(m.entered.data(), 18, 0.0);
  // An entered list counts as not applicable at 0 only; 1 therefore replaces the default 3.
  m.entered[41] = 1;
  MergeFieldDefaults(kTable, m.defaults.data(), m.entered.data(), m.dest.data());
  EXPECT_EQ(m.dest[0], 9);
  EXPECT_EQ(bytes::get_u16(m.dest.data(), 4), 0xFFF5);
  EXPECT_EQ(bytes::get_f32(m.dest.data(), 14), 3.4028236e36f);
  EXPECT_EQ(bytes::get_f64(m.dest.data(), 18), 0.0);
  EXPECT_EQ(m.dest[41], 1);

  // The float held the any marker in the merge above, so its zero needs a merge of its own; it
  // must not fall back to the default 0.25.
  bytes::put_f32(m.entered.data(), 14, 0.0f);
  MergeFieldDefaults(kTable, m.defaults.data(), m.entered.data(), m.dest.data());
  EXPECT_EQ(bytes::get_f32(m.dest.data(), 14), 0.0f);
}

// "---AB" starts with the three dashes and counts as not applicable, whatever follows, so "RC07"
// is taken. "--X" differs at the third character and is kept as entered. The compared lengths
// include the NUL, so the 0xCC of dest must be gone from the tails too.
TEST(FieldTable, MergeTextComparesOnlyThreeCharacters) {
  Blocks m = MergeFixture();
  bytes::put_text(reinterpret_cast<char*>(m.entered.data() + 26), 5, "---AB");
  bytes::put_text(reinterpret_cast<char*>(m.entered.data() + 32), 8, "--X");
  MergeFieldDefaults(kTable, m.defaults.data(), m.entered.data(), m.dest.data());
  EXPECT_EQ(0, std::memcmp(m.dest.data() + 26, "RC07\0\0", 6));
  EXPECT_EQ(0, std::memcmp(m.dest.data() + 32, "--X\0\0\0\0\0\0", 9));
}

// A table of one field: the mask cases below each read one field kind.
struct MaskCase {
  const char* name;
  FieldDesc desc;
  // Four bytes are enough because every case puts its field at offset 0 and none is wider than a
  // short.
  std::uint8_t mask[4];
  std::uint8_t record[4];
  bool match;
};

// A list mask is one higher than the record's value, which leaves 0 free for any: mask 3 matches
// record 2, and mask 1 matches record 0. The other kinds compare directly unless the mask is their
// any marker, as with 0x7FF5 = 32757 for the short. A byte mask of 127 has no special meaning here
// and fails against 3.
TEST(FieldTable, MatchAndApplyMasks) {
  const MaskCase cases[] = {
      {"list any matches everything", {15, 0, 0}, {0}, {7}, true},
      {"list 1 is not chosen", {15, 0, 0}, {1}, {0}, true},
      {"list 1 against a choice", {15, 0, 0}, {1}, {1}, false},
      {"list 3 is record 2", {15, 0, 0}, {3}, {2}, true},
      {"short any", {3, 0, 0}, {0xF5, 0x7F}, {0x34, 0x12}, true},
      {"short equal", {3, 0, 0}, {0x34, 0x12}, {0x34, 0x12}, true},
      {"short differs", {3, 0, 0}, {0x35, 0x12}, {0x34, 0x12}, false},
      {"byte any", {2, 0, 0}, {117}, {3}, true},
      {"byte not applicable is a value", {2, 0, 0}, {127}, {3}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FieldTable t = {1, &c.desc};
    EXPECT_EQ(MatchFieldsMask(t, c.mask, c.record), c.match ? 1 : 0);
  }

  const FieldDesc list = {15, 0, 0};
  const FieldTable lt = {1, &list};
  // The starting 9 is neither mask nor result: mask 3 must store 3 - 1 = 2, and mask 0 must then
  // leave that 2 alone.
  std::uint8_t rec = 9;
  std::uint8_t mask = 3;
  ApplyFieldsMask(lt, &mask, &rec);
  EXPECT_EQ(rec, 2);
  mask = 0;
  ApplyFieldsMask(lt, &mask, &rec);
  EXPECT_EQ(rec, 2);
}

// With any in every field the mask changes nothing and matches whatever the record holds. Once the
// float and the first text are set, only these two are copied, and the record matches again
// because it now holds the mask's values.
TEST(FieldTable, ApplyWritesOnlyFieldsThatTakePart) {
  Block mask = Filled(0), rec = Filled(0x11);
  SetFieldsAny(kTable, mask.data());
  const Block before = rec;
  ApplyFieldsMask(kTable, mask.data(), rec.data());
  EXPECT_EQ(rec, before);
  EXPECT_EQ(MatchFieldsMask(kTable, mask.data(), rec.data()), 1);

  bytes::put_f32(mask.data(), 14, 1.5f);
  bytes::put_text(reinterpret_cast<char*>(mask.data() + 26), 5, "AB");
  ApplyFieldsMask(kTable, mask.data(), rec.data());
  EXPECT_EQ(bytes::get_f32(rec.data(), 14), 1.5f);
  // The record held 0x11 here, so the four zeros after "AB" show that the text is written to its
  // full length with the NUL.
  EXPECT_EQ(0, std::memcmp(rec.data() + 26, "AB\0\0\0\0", 6));
  EXPECT_EQ(rec[0], 0x11);
  EXPECT_EQ(MatchFieldsMask(kTable, mask.data(), rec.data()), 1);
  // One character turns "AB" into "AC", and a single differing field is enough to fail the whole
  // match.
  rec[27] = 'C';
  EXPECT_EQ(MatchFieldsMask(kTable, mask.data(), rec.data()), 0);
}

// The result is signed, so the dword marker 0xFFFFFFFF comes back as -1; FormatLongField below is
// given that same -1 for type 6.
TEST(FieldTable, NotApplicableValueOfIntegerTypes) {
  EXPECT_EQ(NotApplicableValue(1), 127);
  EXPECT_EQ(NotApplicableValue(2), 127);
  EXPECT_EQ(NotApplicableValue(3), 32767);
  EXPECT_EQ(NotApplicableValue(4), 65535);
  EXPECT_EQ(NotApplicableValue(5), 0x7FFFFFFF);
  EXPECT_EQ(NotApplicableValue(6), -1);
  EXPECT_EQ(NotApplicableValue(7), 0x7FFFFFFF);
  EXPECT_EQ(NotApplicableValue(12), 0x7FFFFFFF);  // only the six types above have their own
}

// The type decides which value prints as dashes: -1 does for type 6, while -5 in type 5 is an
// ordinary number. Short texts are padded with zeros to the width; 123456 in width 4 keeps its
// first four digits and returns 1.
TEST(FieldTable, FormatLongField) {
  struct Case {
    std::uint8_t type;
    std::int16_t width;
    std::int32_t value;
    const char* text;
    int bytes;  // width + 1 compared
    std::int16_t result;
  };
  const Case cases[] = {
      {4, 6, 65535, "---\0\0\0", 7, 0},
      {2, 4, 127, "---\0", 5, 0},
      {5, 4, 123456, "1234", 5, 1},
      {5, 6, -5, "-5\0\0\0\0", 7, 0},
      {6, 10, -1, "---\0\0\0\0\0\0\0", 11, 0},
      {4, 5, 9999, "9999\0", 6, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    char buf[16];
    // The 'x' fill shows both that the zero padding is written and that the byte after width + 1
    // is untouched.
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(FormatLongField(c.type, c.width, c.value, buf), c.result);
    EXPECT_EQ(0, std::memcmp(buf, c.text, static_cast<std::size_t>(c.bytes)));
    EXPECT_EQ(buf[c.bytes], 'x');
  }
}

}  // namespace
}  // namespace framework
