// The Type lists of the family dialogs, trimmed.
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
constexpr const char* kSwitchTypes[] = {"Centrifugal", "Dual-In-line Package", "Limit",      "Liquid Level",
                                        "Microwave (Wavequide)", "Pressure", "Pushbutton", "Reed",
                                        "Rocker",      "Rotary",      "Sensitive", "Thermal", "Thumbwheel", "Toggle"};
static_assert(std::size(kSwitchTypes) == 14);
constexpr const char* kRelayTypes[] = {
    "DRY ARMATURE",                  "DRY REED",
    "DRY MERCURY WETTED",            "DRY MAGNETIC LATCHING",
    "DRY BALANCED ARMATURE",         "DRY SOLENOID",
    "GENERAL PURPOSE ARMATURE",      "GENERAL PURPOSE BALANCED ARMATURE",
    "GENERAL PURPOSE SOLENOID",      "SENSITIVE ARMATURE",
    "SENSITIVE MERCURY WETTED",      "SENSITIVE MAGNETIC LATCHING",
    "SENSITIVE METER MOVEMENT",      "SENSITIVE BALANCED ARMATURE",
    "POLARIZED ARMATURE",            "POLARIZED METER MOVEMENT",
    "VIBRATING DRY REED",            "VIBRATING MERCURY WETTED",
    "HIGH SPEED ARMATURE",           "HIGH DRY REED",
    "THERMAL TIME DELAY BIMETAL",    "ELECTRONIC TIME DELAY",
    "LATCHING MAGNETIC REED",        "LATCHING MERCURY WETTED",
    "LATCHING BALANCED ARMATURE",    "HIGH VOLTAGE VACUUM (GLASS)",
    "HIGH VOLTAGE VACUUM (CERAMIC)", "MEDIUM POWER ARMATURE",
    "MEDIUM POWER MERCURY WETTED",   "MEDIUM POWER MAGNETIC LATCHING",
    "MEDIUM POWER MECHANICAL LATCH", "MEDIUM POWER BALANCED ARMATURE",
    "MEDIUM POWER SOLENOID",         "CONTACTOR ARMATURE",
    "CONTACTOR MECHANICAL LATCHING", "CONTACTOR BALANCED ARMATURE",
    "CONTACTOR SOLENOID",            "SOLID STATE RELAY",
    "HYBRID TDR",                    "SOLID STATE TDR",
};
static_assert(std::size(kRelayTypes) == 40);
// Connectors: the Configuration combo box is the family's Type.
constexpr const char* kConnectorTypes[] = {"Circular",   "PCB",       "Hexagonal", "Rack|Panel", "Restangular",
                                           "Coaxial|rf", "Telephone", "Power",     "Triaxial",   "IC sockets"};

}  // namespace

ListTexts FamilyTypeTexts(std::uint8_t family) {
  switch (family) {
    case 3: return kIcDigitalTypes;
    case 5: return kResistorStyles;
    case 8: return kSwitchTypes;
    case 9: return kRelayTypes;
    case 10: return kConnectorTypes;
    default: return {};
  }
}

}  // namespace zenhost
