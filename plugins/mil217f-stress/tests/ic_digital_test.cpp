// Digital microcircuits: the model against MIL-HDBK-217F section 5 worked by hand, the
// activation energies, the refusals, the check's limits and the view cells.
#include "plugins/mil217f-stress/ic_digital.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <string>
#include <vector>

#include "plugins/framework/fieldtable.h"
#include "plugins/framework/item_record.h"
#include "plugins/mil217f-stress/semiconductor.h"
#include "plugins/mil217f-stress/tests/item_fixture.h"

namespace zenpr20 {
namespace {

using namespace framework;
using testing::Item;

// Stored (1-based) list values.
constexpr std::uint8_t kGateArray = 1, kPla = 2, kMicro = 3, kVhsicLogic = 4, kVhsicGateArray = 5, kGaAs = 6;
constexpr std::uint8_t kTTL = 1, kALSTTL = 6, kLTTL = 9, kSTTL = 10, kBiCMOS = 11, kLSTTL = 12, kIIL = 13, kNMOS = 15,
                       kCMOS = 17;
constexpr std::uint8_t kDipHermetic = 1, kDipGlass = 3, kSmtHermetic = 6;
constexpr std::uint8_t kQualityB = 2, kCustom = 4;
constexpr std::uint8_t kNo = 1, kYes = 2;

// The CMOS gate array of the worked example: 250 gates, DIP with glass seal, 24 pins,
// Tj = 40 + 10, AIC, custom screening with screens 1 and 3B (50 + 30 = 80 points), 3 years.
Item Example() {
  // Item type 3. The model, refusal and check tests start here and change a few inputs, so a value
  // altered in this function moves many expected numbers.
  Item it(3);
  it.Environment(12);
  it.Temperature(40.0f);
  it.Choice(kIcdType, kGateArray);
  it.Choice(kIcdTechnology, kCMOS);
  it.Choice(kIcdPackage, kDipGlass);
  it.Choice(kIcdQuality, kCustom);
  for (std::size_t i = 0; i < kScreens; ++i) it.Choice(kIcdScreens + i, kNo);
  it.Choice(kIcdScreens + 0, kYes);
  it.Choice(kIcdScreens + 2, kYes);
  it.Choice(kIcdManufacture, 1);
  it.BothU16(kIcdPins, 24);
  // 0xFFFF marks the bit count as not entered: a microprocessor is sized by bits, a gate array by
  // its gates.
  it.BothU16(kIcdBits, 0xFFFF);
  it.BothU32(kIcdGates, 250);
  it.Both(kIcdYears, 3.0f);
  it.Both(kIcdDeltaTjc, 10.0f);
  // The rise is given, so theta and power are left not entered. Die area, feature size and Vth are
  // inputs of the VHSIC types, whose tests fill them in.
  for (std::size_t off : {kIcdTheta, kIcdPower, kIcdDieArea, kIcdFeatureSize, kIcdVth}) it.Both(off, FLT_MAX);
  return it;
}

struct ModelCase {
  const char* name;
  std::function<void(Item&)> setup;
  float piT, piE, c1, c2, piL, piQ, lambdaP;
};

// In these rows lambdaP = (C1 x piT + C2 x piE) x piL x piQ. For the first one that is (0.02 x
// 0.287184 + 0.0109235 x 4) x 3.0875 = (0.0057437 + 0.0436940) x 3.0875 = 0.15264.
TEST(IcDigital, ModelWorkedByHand) {
  // 60000 gates lie in the last band, with C1 = 0.29. Range 12 begins above it, so C1 is 0 and the
  // calculation goes on with the package term, 4 x 0.0109235 x 3.0875 = 0.1349. Refusing that
  // range for a gate array is left to the check.
  const ModelCase cases[] = {
      // piT = 0.1 exp(-0.35 x 11604.97 x (1/323 - 1/298)) = 0.287184; C1 MOS 101..1000 = 0.02;
      // C2 = 0.00009 x 24^1.51 = 0.0109235; piE AIC 4.0; piQ = 87/80 + 2 = 3.0875.
      {"CMOS gate array", [](Item&) {}, 0.287184f, 4.0f, 0.02f, 0.0109235f, 1.0f, 3.0875f, 0.15264f},
      // Bipolar TTL at Tj 25: piT 0.1; 1000 gates 0.005, 1001 gates 0.01; B, GB, DIP hermetic
      // 0.00028 x 24^1.08 = 0.0086654.
      {"TTL 1000 gates",
       [](Item& it) {
         // With the rise at 0 the junction is at 298 K, the reference temperature, so piT is 0.1
         // whatever the activation energy. Only C1 moves between this row and the next: one gate
         // more doubles it from 0.005 to 0.01.
         it.Choice(kIcdTechnology, kTTL), it.Choice(kIcdPackage, kDipHermetic), it.Choice(kIcdQuality, kQualityB);
         it.Environment(1), it.Temperature(25.0f), it.Both(kIcdDeltaTjc, 0.0f), it.BothU32(kIcdGates, 1000);
       },
       0.1f, 0.5f, 0.005f, 0.0086654f, 1.0f, 1.0f, (0.1f * 0.005f + 0.5f * 0.0086654f)},
      {"TTL 1001 gates",
       [](Item& it) {
         it.Choice(kIcdTechnology, kTTL), it.Choice(kIcdPackage, kDipHermetic), it.Choice(kIcdQuality, kQualityB);
         it.Environment(1), it.Temperature(25.0f), it.Both(kIcdDeltaTjc, 0.0f), it.BothU32(kIcdGates, 1001);
       },
       0.1f, 0.5f, 0.01f, 0.0086654f, 1.0f, 1.0f, (0.1f * 0.01f + 0.5f * 0.0086654f)},
      {"MOS 60000 gates", [](Item& it) { it.BothU32(kIcdGates, 60000); }, 0.287184f, 4.0f, 0.29f, 0.0109235f, 1.0f,
       3.0875f, (0.287184f * 0.29f + 4.0f * 0.0109235f) * 3.0875f},
      {"gates by range 12", [](Item& it) { it.BothU32(kIcdGates, 0xFFFFFFFF), it.Choice(kIcdGateRange, 12); },
       0.287184f, 4.0f, 0.0f, 0.0109235f, 1.0f, 3.0875f, 4.0f * 0.0109235f * 3.0875f},
      // PLA, bipolar TTL (0.4 eV at Tj 50: piT 0.333896), range 3 (201..500): 2100 hundred-thousandths.
      {"PLA by range",
       [](Item& it) {
         it.Choice(kIcdType, kPla), it.Choice(kIcdTechnology, kTTL), it.BothU32(kIcdGates, 0xFFFFFFFF);
         it.Choice(kIcdGateRange, 3);
       },
       0.333896f, 4.0f, 0.021f, 0.0109235f, 1.0f, 3.0875f, (0.333896f * 0.021f + 4.0f * 0.0109235f) * 3.0875f},
      // NMOS microprocessor by bit range 2 (up to 16): 0.28; 1 year: piL = 0.01 exp(5.0).
      {"microprocessor by range",
       [](Item& it) {
         // Example's 250 gates remain in the item but play no part: a microprocessor takes C1 from
         // its bits, here from range 2 since no bit count is entered.
         it.Choice(kIcdType, kMicro), it.Choice(kIcdTechnology, kNMOS), it.Choice(kIcdBitRange, 2);
         it.Both(kIcdYears, 1.0f);
       },
       0.287184f, 4.0f, 0.28f, 0.0109235f, 1.484132f, 3.0875f, (0.287184f * 0.28f + 4.0f * 0.0109235f) * 1.484132f * 3.0875f},
      // GaAs at Tj 150 against 423 K: piT 0.1; 500 gates: 25; GB, B, DIP hermetic.
      {"GaAs 150 C",
       [](Item& it) {
         // GaAs needs no technology, so 0 is accepted here although a gate array is refused with
         // it.
         it.Choice(kIcdType, kGaAs), it.Choice(kIcdTechnology, 0), it.Choice(kIcdPackage, kDipHermetic);
         it.Choice(kIcdQuality, kQualityB), it.Environment(1), it.Temperature(140.0f), it.BothU32(kIcdGates, 500);
       },
       0.1f, 0.5f, 25.0f, 0.0086654f, 1.0f, 1.0f, 2.5043327f},
      // On a substrate: piQ = piL = 1, C2 = 0; neither quality nor years are read.
      {"on a substrate",
       [](Item& it) {
         // Off a substrate each of these two would be a refusal, as the rows "quality ---" and
         // "years ---" further down show. What remains of the rate is 0.02 x 0.287184 = 0.0057437.
         it.OnSubstrate(), it.Choice(kIcdQuality, 0), it.Both(kIcdYears, FLT_MAX);
       },
       0.287184f, 4.0f, 0.02f, 0.0f, 1.0f, 1.0f, 0.0057437f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh item for each row, because the calculation writes into the record and the setups
    // must not add up.
    Item it = Example();
    c.setup(it);
    ASSERT_EQ(CalcItemIcDigital(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
    EXPECT_EQ(it.Messages(), "");
    EXPECT_NEAR(it.F(kIcdPiT), c.piT, c.piT * 1e-5f);
    EXPECT_FLOAT_EQ(it.F(kIcdPiE), c.piE);
    EXPECT_NEAR(it.F(kIcdC1), c.c1, c.c1 * 1e-6f);
    EXPECT_NEAR(it.F(kIcdC2), c.c2, c.c2 * 1e-5f);
    EXPECT_NEAR(it.F(kIcdPiL), c.piL, 1e-5f);
    EXPECT_NEAR(it.F(kIcdPiQ), c.piQ, 1e-6f);
    EXPECT_NEAR(it.F(kIcdLambdaP), c.lambdaP, c.lambdaP * 1e-4f);
    EXPECT_EQ(it.Rate(), it.F(kIcdLambdaP));
    EXPECT_EQ(it.F(kIcdSubstrateTheta), FLT_MAX);
  }
}

// For the VHSIC types the rate is lambda_BD x piMFG x piT x piCD + lambda_BP x piE x piQ x piPT +
// lambda_EOS. Here 0.16 x 0.55 x 0.1 x 1.0 = 0.0088, 0.0026128 x 0.5 = 0.0013064 and 0.0436251 add
// up to 0.0537315.
TEST(IcDigital, VhsicModelWorkedByHand) {
  // VHSIC logic at Tj 25: piT 0.1; lambda_BD 0.16, QML 0.55, piCD = (0.21 x 4.7619) x (2/2)^2 x
  // 0.64 + 0.36 = 1.0; lambda_EOS = -ln(1 - 0.00057 exp(-0.4)) x 114.155 = 0.0436251;
  // lambda_BP = 0.0022 + 0.0000172 x 24 = 0.0026128, piPT DIP hermetic 1.0, piE GB 0.5, B.
  const auto vhsicLogic = [] {
    // Keeps Example's 24 pins and 250 gates. The VHSIC model does not use the gate count, so it
    // computes a rate although the check asks for at least 60000.
    Item it = Example();
    it.Choice(kIcdType, kVhsicLogic);
    it.Choice(kIcdPackage, kDipHermetic);
    it.Choice(kIcdQuality, kQualityB);
    it.Environment(1);
    it.Temperature(25.0f);
    it.Both(kIcdDeltaTjc, 0.0f);
    it.Both(kIcdDieArea, 0.21f);
    it.Both(kIcdFeatureSize, 2.0f);
    it.Both(kIcdVth, 2000.0f);
    return it;
  };
  Item it = vhsicLogic();
  ASSERT_EQ(CalcItemIcDigital(it.rec.data(), &it.msg), RC_DONE) << it.Messages();
  EXPECT_NEAR(it.F(kIcdPiT), 0.1f, 1e-6f);
  EXPECT_FLOAT_EQ(it.F(kIcdLambdaBD), 0.16f);
  EXPECT_FLOAT_EQ(it.F(kIcdPiMFG), 0.55f);
  EXPECT_NEAR(it.F(kIcdPiCD), 1.0f, 1e-6f);
  EXPECT_NEAR(it.F(kIcdLambdaEOS), 0.0436251f, 1e-6f);
  EXPECT_NEAR(it.F(kIcdLambdaBP), 0.0026128f, 1e-8f);
  EXPECT_FLOAT_EQ(it.F(kIcdPiPT), 1.0f);
  EXPECT_EQ(it.F(kIcdC1), 0.0f);
  EXPECT_NEAR(it.Rate(), 0.0537315f, 1e-6f);

  // The model has no learning factor: the same part without years computes the same rate, as a
  // parts-list line that gives none.
  Item noYears = vhsicLogic();
  // The same marker is a refusal for a gate array, so years may be demanded only after the type
  // has been looked at.
  noYears.Both(kIcdYears, FLT_MAX);
  ASSERT_EQ(CalcItemIcDigital(noYears.rec.data(), &noYears.msg), RC_DONE) << noYears.Messages();
  EXPECT_EQ(noYears.Messages(), "");
  EXPECT_NEAR(noYears.Rate(), 0.0537315f, 1e-6f);

  // A gate array, non-QML: 0.24 and 2.0.
  Item ga = Example();
  // Example's environment, temperature and custom quality stay, and only the constants picked by
  // type, manufacture and package are compared, not the rate. Manufacture 2 is the non-QML choice,
  // which replaces 0.55 by 2.0.
  ga.Choice(kIcdType, kVhsicGateArray);
  ga.Choice(kIcdPackage, kSmtHermetic);
  ga.Choice(kIcdManufacture, 2);
  ga.Both(kIcdDieArea, 0.21f);
  ga.Both(kIcdFeatureSize, 2.0f);
  ga.Both(kIcdVth, 2000.0f);
  ASSERT_EQ(CalcItemIcDigital(ga.rec.data(), &ga.msg), RC_DONE) << ga.Messages();
  EXPECT_FLOAT_EQ(ga.F(kIcdLambdaBD), 0.24f);
  EXPECT_FLOAT_EQ(ga.F(kIcdPiMFG), 2.0f);
  EXPECT_FLOAT_EQ(ga.F(kIcdPiPT), 4.7f);
}

// Mend: the activation energies of MIL-HDBK-217F 5.8 (ALSTTL 0.4, LTTL and STTL 0.45 eV).
TEST(IcDigital, ActivationEnergyByTechnology) {
  struct Case {
    std::uint8_t technology;
    float piT;  // 0.1 exp(-Ea x 11604.97 x (1/348 - 1/298)) at Tj 75
  };
  // At Tj 75 the exponent is 5.59524 x Ea: 0.4 eV gives 0.1 exp(2.238) = 0.9375 and 0.6 eV gives
  // 0.1 exp(3.357) = 2.8707. Technologies with the same energy share a value.
  constexpr Case kCases[] = {{kTTL, 0.937545f},   {kALSTTL, 0.937545f}, {kLTTL, 1.240198f}, {kSTTL, 1.240198f},
                             {kBiCMOS, 1.640552f}, {kLSTTL, 1.640552f}, {kIIL, 2.870702f},  {kCMOS, 0.708750f}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(int(c.technology));
    Item it = Example();
    it.Choice(kIcdTechnology, c.technology);
    // 65 plus Example's rise of 10 makes 75 C. At 25 C each technology would give 0.1 and the test
    // could not tell them apart.
    it.Temperature(65.0f);
    ASSERT_EQ(CalcItemIcDigital(it.rec.data(), &it.msg), RC_DONE);
    EXPECT_NEAR(it.F(kIcdPiT), c.piT, c.piT * 1e-5f);
  }
}

// Mend: an unknown Type computes nothing and writes neither lambda_p nor the failure rate; the
// factor fields of the result view are cleared whatever the refusal.
TEST(IcDigital, Refusals) {
  struct Case {
    const char* name;
    std::function<void(Item&)> setup;
    const char* message;
  };
  // An input counts only for the type that uses it: 250 gates do not help a microprocessor without
  // bits, whose bit range is then missing, and a missing package is a refusal for VHSIC but not
  // for a gate array. Unknown types end without text.
  const Case cases[] = {
      {"Type ---", [](Item& it) { it.Choice(kIcdType, 0); }, ""},
      {"Type 7", [](Item& it) { it.Choice(kIcdType, 7); }, ""},
      {"environment 30", [](Item& it) { it.Environment(30); }, " Illegal environment code 30\n"},
      {"quality ---", [](Item& it) { it.Choice(kIcdQuality, 0); }, " Quality not defined\n"},
      {"technology ---", [](Item& it) { it.Choice(kIcdTechnology, 0); }, " Tech not defined\n"},
      {"technology 19", [](Item& it) { it.Choice(kIcdTechnology, 19); }, " Tech not defined\n"},
      {"years ---", [](Item& it) { it.Both(kIcdYears, FLT_MAX); }, " Years in production not defined\n"},
      // A VHSIC part's package rate and factor need a package of the list: refused, no rate.
      {"VHSIC package ---",
       [](Item& it) { it.Choice(kIcdType, kVhsicGateArray), it.Choice(kIcdPackage, 0); },
       " This package is not valid for this type \n"},
      {"VHSIC package 10",
       [](Item& it) { it.Choice(kIcdType, kVhsicLogic), it.Choice(kIcdPackage, 10); },
       " This package is not valid for this type \n"},
      {"pins ---", [](Item& it) { it.BothU16(kIcdPins, 0xFFFF); }, " # of Pins not defined\n"},
      {"no rise", [](Item& it) { it.Both(kIcdDeltaTjc, FLT_MAX); }, " Delta Tjc not defined\n"},
      {"gates --- and no range", [](Item& it) { it.BothU32(kIcdGates, 0xFFFFFFFF); }, " Range not defined\n"},
      {"bits --- and no range", [](Item& it) { it.Choice(kIcdType, kMicro); }, " Range not defined\n"},
      {"VHSIC feature size 0",
       [](Item& it) {
         // piCD divides by the feature size, in the term (2 / feature size) squared, so 0 has to
         // be caught before the division.
         it.Choice(kIcdType, kVhsicLogic), it.Both(kIcdDieArea, 0.2f), it.Both(kIcdFeatureSize, 0.0f);
         it.Both(kIcdVth, 2000.0f);
       },
       " FeatureSize = 0\n"},
      {"VHSIC Vth ---",
       [](Item& it) { it.Choice(kIcdType, kVhsicLogic), it.Both(kIcdDieArea, 0.2f), it.Both(kIcdFeatureSize, 1.0f); },
       " Vth not defined\n"},
      {"VHSIC Vth far below zero: no finite rate",
       [](Item& it) {
         // The exponent is -0.0002 x Vth, so -1.0e6 gives exp(200). Then 1 - 0.00057 exp(200) is
         // far below zero and has no real logarithm, and the part is refused without text.
         it.Choice(kIcdType, kVhsicLogic), it.Both(kIcdDieArea, 0.2f), it.Both(kIcdFeatureSize, 1.0f);
         it.Both(kIcdVth, -1.0e6f);
       },
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Example();
    c.setup(it);
    // Done after the setup, so the refusal has to rest on R(), and a 0 found in a factor was put
    // there by the calculation.
    std::memset(it.E(), 0xAB, kBlockSize);
    it.Rate(-7.0f);
    EXPECT_EQ(CalcItemIcDigital(it.rec.data(), &it.msg), RC_MESSAGES);
    EXPECT_EQ(it.Messages(), c.message);
    EXPECT_TRUE(it.PointerAtEnd());
    EXPECT_EQ(it.Rate(), -7.0f);
    EXPECT_EQ(bytes::get_u32(it.E(), kIcdLambdaP), 0xABABABABu);
    // Walks the float fields from lambda_BD up to the substrate theta in steps of 4 bytes. piA
    // lies among them and is passed over. lambda_p has to lie outside this stretch, as it keeps
    // its 0xAB.
    for (std::size_t off = kIcdLambdaBD; off < kIcdSubstrateTheta; off += 4) {
      if (off == kIcdPiA) continue;
      EXPECT_EQ(it.F(off), 0.0f) << off;
    }
    EXPECT_EQ(it.F(kIcdSubstrateTheta), FLT_MAX);
  }
}

// Pins serve only C2, so without a package a missing pin count is no obstacle. The die term is
// left, 0.287184 x 0.02 x 3.0875 = 0.01773, and it is stored although the call returns
// RC_MESSAGES. A VHSIC part with package 0 is refused instead.
TEST(IcDigital, UnknownPackageLeavesC2AtZeroAndGoesOn) {
  Item it = Example();
  it.Choice(kIcdPackage, 0);
  it.BothU16(kIcdPins, 0xFFFF);  // not needed without a package
  EXPECT_EQ(CalcItemIcDigital(it.rec.data(), &it.msg), RC_MESSAGES);
  EXPECT_EQ(it.Messages(), "");
  EXPECT_EQ(it.F(kIcdC2), 0.0f);
  EXPECT_NEAR(it.Rate(), 0.287184f * 0.02f * 3.0875f, 1e-6f);
}

TEST(IcDigital, CheckLimits) {
  struct Case {
    const char* name;
    std::function<void(Item&)> setup;
    const char* message;
  };
  // Takes the count out of both blocks, so the range is all the check can go by.
  const auto gatesByRange = [](Item& it, std::uint8_t range) {
    it.BothU32(kIcdGates, 0xFFFFFFFF);
    it.Choice(kIcdGateRange, range);
  };
  // Example's glass seal and 250 gates would both fail for VHSIC, so this base has a hermetic DIP
  // and 60000 gates; its 24 pins are already the lowest number allowed. It has to run first in a
  // row, as it would overwrite a package or count set before it.
  const auto vhsic = [](Item& it) {
    it.Choice(kIcdType, kVhsicLogic), it.Choice(kIcdPackage, kDipHermetic), it.BothU32(kIcdGates, 60000);
  };
  // The upper limits are 60000 for a gate array, 5000 for a bipolar PLA, 20000 for a MOS one and
  // 10000 for GaAs; for VHSIC 60000 is the lower limit. So 60000 itself passes for both, while
  // range 11 suits a gate array and not VHSIC, and range 12 the other way round.
  const Case cases[] = {
      {"gate array 60000", [](Item& it) { it.BothU32(kIcdGates, 60000); }, ""},
      {"gate array 60001", [](Item& it) { it.BothU32(kIcdGates, 60001); }, " Number of elements may not exceed  60000\n"},
      {"gate array range 12", [&](Item& it) { gatesByRange(it, 12); }, " Number of elements may not exceed  60000\n"},
      {"gate array range 11", [&](Item& it) { gatesByRange(it, 11); }, ""},
      {"PLA bipolar 5001", [](Item& it) { it.Choice(kIcdType, kPla), it.Choice(kIcdTechnology, kTTL), it.BothU32(kIcdGates, 5001); },
       " Number of elements may not exceed  5000\n"},
      {"PLA bipolar range 8",
       [&](Item& it) { it.Choice(kIcdType, kPla), it.Choice(kIcdTechnology, kTTL), gatesByRange(it, 8); },
       " Number of elements may not exceed  5000\n"},
      {"PLA MOS 20000", [](Item& it) { it.Choice(kIcdType, kPla), it.BothU32(kIcdGates, 20000); }, ""},
      {"PLA MOS 20001", [](Item& it) { it.Choice(kIcdType, kPla), it.BothU32(kIcdGates, 20001); },
       " Number of elements may not exceed  20000\n"},
      {"GaAs 10001", [](Item& it) { it.Choice(kIcdType, kGaAs), it.BothU32(kIcdGates, 10001); },
       " Number of elements may not exceed  10000\n"},
      // Ranges 1..8 end at 10000 gates, and the GaAs C1 table has them; 9 begins above.
      {"GaAs range 3", [&](Item& it) { it.Choice(kIcdType, kGaAs), gatesByRange(it, 3); }, ""},
      {"GaAs range 8", [&](Item& it) { it.Choice(kIcdType, kGaAs), gatesByRange(it, 8); }, ""},
      {"GaAs range 9", [&](Item& it) { it.Choice(kIcdType, kGaAs), gatesByRange(it, 9); },
       " Number of elements may not exceed  10000\n"},
      {"VHSIC 24 pins, 60000 gates", vhsic, ""},
      {"VHSIC range 12", [&](Item& it) { vhsic(it), gatesByRange(it, 12); }, ""},
      {"VHSIC 23 pins", [&](Item& it) { vhsic(it), it.BothU16(kIcdPins, 23); },
       " Number of pins must be between  24 and 220\n"},
      {"VHSIC 221 pins", [&](Item& it) { vhsic(it), it.BothU16(kIcdPins, 221); },
       " Number of pins must be between  24 and 220\n"},
      {"VHSIC 59999 gates", [&](Item& it) { vhsic(it), it.BothU32(kIcdGates, 59999); },
       " Number of GATES must be greater then     60000\n"},
      {"VHSIC range 11", [&](Item& it) { vhsic(it), gatesByRange(it, 11); },
       " Number of GATES must be greater then     60000\n"},
      {"VHSIC glass seal", [&](Item& it) { vhsic(it), it.Choice(kIcdPackage, kDipGlass); },
       " This package is not valid for this type \n"},
      {"VHSIC flatpack", [&](Item& it) { vhsic(it), it.Choice(kIcdPackage, 8); },
       " This package is not valid for this type \n"},
      {"VHSIC package ---", [&](Item& it) { vhsic(it), it.Choice(kIcdPackage, 0); },
       " This package is not valid for this type \n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item it = Example();
    c.setup(it);
    // As a passing check stores 0 here, the 9 that survives a message shows that the check stopped
    // before writing it.
    it.R()[kIcdDeclared] = 9;
    const bool passes = *c.message == '\0';
    EXPECT_EQ(CheckItemIcDigital(&it.msg, it.rec.data()), passes ? RC_DONE : RC_MESSAGES);
    EXPECT_EQ(it.Messages(), c.message);
    EXPECT_TRUE(it.PointerAtEnd());
    EXPECT_EQ(it.R()[kIcdDeclared], passes ? 0 : 9);
  }
}

// A range chosen in E() goes before counts that came from the library: both are set to the marker
// in R(), which the calculation reads. If the 400 stayed there, it would be used instead of range
// 3. The bit count is treated the same way although a gate array does not use it.
TEST(IcDigital, CheckTakesTheRangeOverTheLibraryCount) {
  Item it = Example();
  bytes::put_u32(it.E(), kIcdGates, 0xFFFFFFFF);
  it.E()[kIcdGateRange] = 3;
  bytes::put_u16(it.E(), kIcdBits, 0xFFFF);
  it.E()[kIcdBitRange] = 1;
  bytes::put_u32(it.R(), kIcdGates, 400);  // the library's number
  bytes::put_u16(it.R(), kIcdBits, 8);
  EXPECT_EQ(CheckItemIcDigital(&it.msg, it.rec.data()), RC_DONE);
  EXPECT_EQ(bytes::get_u32(it.R(), kIcdGates), 0xFFFFFFFFu);
  EXPECT_EQ(bytes::get_u16(it.R(), kIcdBits), 0xFFFF);
}

TEST(IcDigital, Columns) {
  std::int16_t count = 0, columns[16] = {};
  EXPECT_EQ(GetViewFieldsIcDigital(MODE_ITEM, &count, columns), 0);
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count),
            (std::vector<std::int16_t>{2, 1, 7, 6, 3, 8, 4, 9, 10, 14, 15}));
  // The global view ends before 14 and 15, the two temperatures. Column 5, the manufacturing
  // process, is in neither list but still has a title and a cell.
  EXPECT_EQ(GetViewFieldsIcDigital(MODE_GLOBAL, &count, columns), 0);
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count), (std::vector<std::int16_t>{2, 1, 7, 6, 3, 8, 4, 9, 10}));
  EXPECT_EQ(GetViewFieldsIcDigital(MODE_RESULTS, &count, columns), 0);
  EXPECT_EQ(std::vector<std::int16_t>(columns, columns + count),
            (std::vector<std::int16_t>{1, 2, 3, 12, 6, 5, 7, 4, 8, 9, 11, 10}));

  std::int16_t width = 0;
  char title[64];
  EXPECT_EQ(GetFieldLengthIcDigital(MODE_ITEM, 7, &width), 0);
  EXPECT_EQ(width, 13);
  EXPECT_EQ(GetFieldTitleIcDigital(MODE_ITEM, title, 2, 5), 0);
  EXPECT_STREQ(title, "   Manufacturing       Process      ");
  EXPECT_EQ(GetFieldLengthIcDigital(MODE_RESULTS, 3, &width), 0);
  EXPECT_EQ(width, 11);
  EXPECT_EQ(GetFieldTitleIcDigital(MODE_RESULTS, title, 1, 12), 0);
  EXPECT_STREQ(title, " PI  q ");

  Item it = Example();
  const auto cell = [&](std::uint8_t mode, std::int16_t column) { return it.Cell(GetFieldIcDigital, mode, column); };
  EXPECT_EQ(cell(MODE_ITEM, 1), " GATE/LOGIC ARRAYS      ");
  EXPECT_EQ(cell(MODE_ITEM, 2), " CMOS  ");
  EXPECT_EQ(cell(MODE_ITEM, 3), " DIP Glas ");
  EXPECT_EQ(cell(MODE_ITEM, 4), " Custom ");
  EXPECT_EQ(cell(MODE_ITEM, 5), " QML or QPL       ");
  EXPECT_EQ(cell(MODE_ITEM, 6), " 24   ");
  EXPECT_EQ(cell(MODE_ITEM, 7), " 250         ");
  EXPECT_EQ(cell(MODE_ITEM, 8), "      3.0 ");
  EXPECT_EQ(cell(MODE_ITEM, 9), "   --- ");  // Delta Tjc entered: theta and P not shown
  EXPECT_EQ(cell(MODE_ITEM, 10), "      --- ");
  EXPECT_EQ(cell(MODE_ITEM, 14), "  40.0 ");
  EXPECT_EQ(cell(MODE_ITEM, 15), "  50.0 ");
  EXPECT_EQ(cell(MODE_ITEM, 16), std::string(127, '#'));
  // The size column shows an entered count first and otherwise the text of the range. Range 12,
  // which the check refuses for a gate array, shows as "---".
  bytes::put_u32(it.E(), kIcdGates, 0xFFFFFFFF);
  it.E()[kIcdGateRange] = 3;
  EXPECT_EQ(cell(MODE_ITEM, 7), "   201-500   ");
  it.E()[kIcdGateRange] = 12;
  EXPECT_EQ(cell(MODE_ITEM, 7), " ---         ");
  // For a microprocessor the same column turns to the bits. No bit count is entered yet, so range
  // 2 shows as "up to 16"; once 16 is written below, the number goes before the range.
  it.E()[kIcdType] = kMicro;
  it.E()[kIcdBitRange] = 2;
  EXPECT_EQ(cell(MODE_ITEM, 7), "  up to 16   ");
  bytes::put_u16(it.E(), kIcdBits, 16);
  EXPECT_EQ(cell(MODE_ITEM, 7), " 16          ");
  // A type past the list shows "---", unlike an unknown column number, which fills the cell with #
  // signs.
  it.E()[kIcdType] = 9;
  it.E()[kIcdTechnology] = 0;
  EXPECT_EQ(cell(MODE_ITEM, 1), " ---                    ");
  EXPECT_EQ(cell(MODE_ITEM, 2), " ---   ");

  Item done = Example();
  // Uses a fresh item, since the cell checks above altered the other one. The calculation must
  // succeed before the move, or there would be no factors to show.
  ASSERT_EQ(CalcItemIcDigital(done.rec.data(), &done.msg), RC_DONE);
  done.MoveFactorsToResults();
  const auto result = [&](std::int16_t column) { return done.Cell(GetFieldIcDigital, MODE_RESULTS, column); };
  // The VHSIC factors are cleared and not used for a gate array, so their columns show zeros.
  // Column 12 is piQ, 3.0875 rounded to 3.09.
  EXPECT_EQ(result(1), "    0.00   ");
  EXPECT_EQ(result(4), "   4.00 ");
  EXPECT_EQ(result(5), "    0.287 ");
  EXPECT_EQ(result(6), " 2.0E-002 ");  // below 0.05 with 3 decimals: the exponent form
  EXPECT_EQ(result(7), " 1.1E-002 ");
  EXPECT_EQ(result(8), "  1.0 ");
  EXPECT_EQ(result(9), "    0.0 ");  // 8 wide, cut to 6 by the format
  EXPECT_EQ(result(10), "  0.0   ");
  EXPECT_EQ(result(11), "   0.0 ");
  EXPECT_EQ(result(12), "  3.09 ");
}

TEST(IcDigital, FieldTable) {
  // Index 34 is the last entry, so the count has to hold before the entries are read. The checks
  // go by position, and a field inserted earlier would move them all.
  ASSERT_EQ(kIcDigitalFields.count, 35);
  EXPECT_EQ(kIcDigitalFields.fields[19].offset, kIcdDeclared);
  EXPECT_EQ(kIcDigitalFields.fields[22].type, FT_DWORD);
  EXPECT_EQ(kIcDigitalFields.fields[22].offset, kIcdGates);
  EXPECT_EQ(kIcDigitalFields.fields[31].offset, kIcdBitRange);
  EXPECT_EQ(kIcDigitalFields.fields[34].offset, 60);
}

}  // namespace
}  // namespace zenpr20
