// The Type lists of the family dialogs zenhost names, trimmed.
#include "host/zenhost/dialog_labels.h"

#include <iterator>

namespace zenhost {
namespace {

// Resistors: the Style combo box is the family's Type.
constexpr const char* kResistorStyles[] = {
    "RC",    "RCR",   "RZ",    "RBR",   "RB",    "RD",    "RE",    "RE60",  "RE65",  "RE70",  "RE75",  "RE77",
    "RE80",  "RER",   "RER40", "RER45", "RER50", "RER60", "RER65", "RER70", "RER75", "RL",    "RLR",   "RN",
    "RNR",   "RW",    "RW10",  "RW11",  "RW12",  "RW13",  "RW14",  "RW15",  "RW16",  "RW20",  "RW21",  "RW22",
    "RW23",  "RW24",  "RW29",  "RW30",  "RW31",  "RW32",  "RW33",  "RW34",  "RW35",  "RW36",  "RW37",  "RW38",
    "RW39",  "RW47",  "RW55",  "RW56",  "RW67",  "RW68",  "RW69",  "RW70",  "RW74",  "RW78",  "RW79",  "RW80",
    "RW81",  "RWR",   "RWR71", "RWR74", "RWR78", "RWR80", "RWR81", "RWR82", "RWR84", "RWR89", "RTH",   "RTH06",
    "RTH08", "RTH10", "RTH12", "RTH14", "RTH16", "RTH18", "RTH20", "RTH22", "RTH24", "RTH26", "RTH28", "RTH30",
    "RTH32", "RTH34", "RTH36", "RTH38", "RTH39", "RTH40", "RTH42", "RNC",   "RNN",   "RM",
};
static_assert(std::size(kResistorStyles) == 94);
constexpr const char* kIcDigitalTypes[] = {"Gate/Logic Arrays",         "PLA & PAL", "Microprocessor",
                                           "VHSIC & VLSI Logic & Custom", "VHSIC & VLSI Gate Array", "GaAs"};
constexpr const char* kLfDiodeStyles[] = {"DIODE_SI", "DIODE_GE", "THYRISTOR", "SCR"};
constexpr const char* kLfTransistorStyles[] = {"NPN_SI",      "NPN_GE",      "PNP_SI",     "PNP_GE",
                                               "FET_SI_MOSF", "FET_SI_JFET", "UNIJUNCTION"};
constexpr const char* kHfDiodeStyles[] = {"SI IMPATT", "GUNN/BULK EFFECT", "TUNNEL & BACK", "PIN",
                                          "SCHOTTKY BARRIER & POINT CONTACT", "VARACTOR", "STEP RECOVERY"};

}  // namespace

ListTexts FamilyTypeTexts(std::uint8_t family) {
  switch (family) {
    case 3: return kIcDigitalTypes;
    case 5: return kResistorStyles;
    case 11: return kLfDiodeStyles;
    case 12: return kLfTransistorStyles;
    case 13: return kHfDiodeStyles;
    default: return {};
  }
}

}  // namespace zenhost
