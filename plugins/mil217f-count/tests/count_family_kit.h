// What the parts-count family tests share: the host's environment codes, a part with its list
// bytes, a calculation checked against rates worked by hand, the cells of both views, the
// lists of a dialog template, and the split of a block into library and operating fields.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/mfc/afxwin.h"
#include "plugins/framework/family.h"
#include "plugins/framework/item_record.h"
#include "plugins/mil217f-count/conventions.h"
#include "plugins/mil217f-stress/tests/family_test_kit.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"
#include "plugins/mil217f-stress/tests/view_fixture.h"

namespace zenpr19::testing {

using zenpr20::testing::Item;

// Host environment codes, in the host's order.
enum : std::uint8_t { kGB = 1, kGMS, kGF, kGM, kMP, kNSB, kNS, kNU, kNH, kNUU, kARW, kAIC, kAIT, kAIB, kAIA, kAIF,
                      kAUC, kAUT, kAUB, kAUA, kAUF, kSF, kMFF, kMFA, kUSL, kML, kCL };

inline constexpr const char* kNotValidMessage =
    " This type is not valid for this method. See 217F Notice2 Part Stress\n";

// A part of `family` in host environment `env` with the list bytes 1, 2, 3 in both blocks.
inline Item ListPart(std::uint8_t family, std::uint8_t env, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3,
                     std::uint8_t fill = 0) {
  Item it(family, fill);
  it.Environment(env);
  it.Choice(1, b1);
  it.Choice(2, b2);
  it.Choice(3, b3);
  return it;
}

// `w` computes `it`: RC_DONE without a message, lambda_g, piQ at +8 where the factor block has
// it (0 where the family writes none), lambda = lambda_g x piQ (lambda_g without a piQ), the
// failure rate `rate` (lambda when negative), and the bytes past the factor block untouched.
inline void ExpectComputed(const framework::FamilyWorkers& w, Item it, float lambdaG, float piQ,
                           std::size_t factorBytes, float rate = -1.0f) {
  const std::uint8_t past = it.E()[factorBytes];
  ASSERT_EQ(w.calc(it.rec.data(), &it.msg), framework::RC_DONE) << it.Messages();
  EXPECT_EQ(it.Messages(), "");
  EXPECT_FLOAT_EQ(it.F(kFactorLambdaG), lambdaG);
  const float lambda = piQ == 0.0f ? lambdaG : lambdaG * piQ;
  EXPECT_NEAR(it.F(kFactorLambda), lambda, lambda * 1e-6f);
  if (factorBytes > kFactorFirst) {
    EXPECT_NEAR(it.F(kFactorFirst), piQ, 1e-6f);
  }
  const float want = rate < 0.0f ? lambda : rate;
  EXPECT_NEAR(it.Rate(), want, want * 1e-6f);
  EXPECT_EQ(it.E()[factorBytes], past);
}

// The input view of `it` shows `input`; when `results` is not empty, the result view after the
// calculation shows them.
inline void ExpectViewCells(const framework::FamilyWorkers& w, Item it, const std::vector<std::string>& input,
                            const std::vector<std::string>& results) {
  zenpr20::testing::view_kit::ExpectCells(w, it, framework::MODE_ITEM, input);
  if (results.empty()) return;
  ASSERT_EQ(w.calc(it.rec.data(), &it.msg), framework::RC_DONE) << it.Messages();
  it.MoveFactorsToResults();
  zenpr20::testing::view_kit::ExpectCells(w, it, framework::MODE_RESULTS, results);
}

// A dialog template of this plug-in: its caption, and of its control `controlId` the number of
// list entries (unchecked when negative) and some entries by index.
struct TemplateList {
  UINT id;
  const char* caption;
  int controlId;
  int count;
  std::vector<std::pair<int, const char*>> entries;
};
inline void ExpectTemplateLists(std::initializer_list<TemplateList> lists) {
  for (const TemplateList& l : lists) {
    SCOPED_TRACE(l.caption);
    const DialogTemplate* t = AfxFindDialogTemplate(l.id);
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->caption, l.caption);
    const DialogItem* control = nullptr;
    for (const DialogItem& item : t->items)
      if (item.id == l.controlId) control = &item;
    ASSERT_NE(control, nullptr) << l.controlId;
    if (l.count >= 0) {
      EXPECT_EQ(control->items.size(), static_cast<std::size_t>(l.count));
    }
    for (const auto& [index, text] : l.entries) {
      ASSERT_LT(static_cast<std::size_t>(index), control->items.size());
      EXPECT_STREQ(control->items[static_cast<std::size_t>(index)], text) << index;
    }
  }
}

// The dialog of `code` takes the `library` byte ranges from a library part and keeps the
// `operating` ones; it writes nothing else.
inline void ExpectLibraryFields(std::uint8_t code, std::initializer_list<zenpr20::testing::ByteRange> library,
                                std::initializer_list<zenpr20::testing::ByteRange> operating = {}) {
  SCOPED_TRACE(int{code});
  const std::vector<zenpr20::testing::ByteRange> lib(library), op(operating);
  EXPECT_EQ(zenpr20::testing::LibraryLoadImage(code), zenpr20::testing::ExpectedLoadImage(lib, op));
}

}  // namespace zenpr19::testing
