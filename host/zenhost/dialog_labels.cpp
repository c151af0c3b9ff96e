// The Type lists of the family dialogs zenhost names, trimmed.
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
// Adjacent string literals join when the comma between them is lost, so "RC" "RCR" would become
// one entry and move the later ones down a place. The count then drops to 93 and the build stops.
// Two swapped entries keep the count at 94, so the order has to be checked by eye.
static_assert(std::size(kResistorStyles) == 94);
// The texts carry no codes, so an entry's place is what ties it to a Type: "ROM" is at index 0 and
// "SRAM" at index 6. The same holds for the other tables, so insert or reorder nothing unless the
// dialog's own list changes the same way.
constexpr const char* kIcMemoryTypes[] = {"ROM", "PROM", "UVEPROM", "EEPROM", "EAPROM", "DRAM", "SRAM"};
constexpr const char* kIcAnalogTypes[] = {"Linear", "GaAs MMIC"};
// The numbered styles follow their stem, with "RP" at index 4 and "RP07", "RP11" and "RP16" at 5
// to 7, so "RQ" comes at 8.
constexpr const char* kVariableResistorStyles[] = {"RA", "RK", "RJ", "RJR", "RP", "RP07", "RP11",
                                                   "RP16", "RQ", "RR", "RT", "RTR", "RV", "RVC"};
// Not in alphabetical order: "CM" stands first and "CA" at index 19, and sorting the list would
// put texts in the places of others.
constexpr const char* kCapacitorStyles[] = {
    "CM", "CMR", "CB", "CK", "CKR", "CC", "CCR", "CDR", "CSR", "CWR", "CL", "CLR", "CRL", "CU", "CUR", "CE",
    "CP", "CZ", "CZR", "CA", "CH", "CHR", "CQ", "CQR", "CFR", "CRH", "CY", "CYR", "CV", "CT", "PC", "CG",
};
static_assert(std::size(kCapacitorStyles) == 32);
// The six transformers take indexes 0 to 5 and the coils 6 and 7. The commas in the coil names are
// inside the quotes and part of the text, so they separate nothing.
constexpr const char* kInductiveTypes[] = {
    "Transformer Flyback",    "Transformer audio",           "Transformer low power pulse",
    "Transformer high power", "Transformer high power pulse", "Transformer RF",
    "Coil, Fixed Inductor or Choke", "Coil, Variable Inductor",
};
constexpr const char* kIcDigitalTypes[] = {"Gate/Logic Arrays",         "PLA & PAL", "Microprocessor",
                                           "VHSIC & VLSI Logic & Custom", "VHSIC & VLSI Gate Array", "GaAs"};
// The bar in "Helium|Neon" is an ordinary character of one entry, so the list has five entries and
// not seven.
constexpr const char* kGasLaserTypes[] = {"Helium|Neon", "Helium|Cadm", "Argon", "CO2 sealed", "CO2 flowing"};
// Both variants of one rod come before the next rod starts, which puts "Ruby rod Xenon" at index
// 2.
constexpr const char* kSolidStateLaserTypes[] = {"Nd:Yag rod Xenon", "Nd:Yag rod Krypton", "Ruby rod Xenon",
                                                 "Ruby rod Krypton"};
constexpr const char* kHfTransistorStyles[] = {"LOW NOISE RF TRANSISTOR", "POWER MICROWAVE RF TRANSISTOR",
                                               "GaAs POWER FET",          "GaAs FET",
                                               "RF SI FET MOSFET",        "RF SI FET JFET"};
// The photodarlington isolators stand at indexes 10 and 11, after the other single and dual
// isolators at 4 to 9, so grouping the singles together would shift entries.
constexpr const char* kOptoelectronicStyles[] = {
    "LED DISCRETE",                    "IRED",
    "PHOTOTRANSISTOR",                 "PHOTODIODE",
    "SINGLE ISOLATOR PHOTODIODE",      "SINGLE ISOLATOR PHOTOTRANSISTOR",
    "SINGLE ISOLATOR PHOTORESISTOR",   "DUAL ISOLATOR PHOTODIODE",
    "DUAL ISOLATOR PHOTOTRANSISTOR",   "DUAL ISOLATOR PHOTORESISTOR",
    "SINGLE ISOLATOR PHOTODARLINGTON", "DUAL ISOLATOR PHOTODARLINGTON",
    "LED DISPLAY (SEGMENT)",           "DIODE ARRAY DISPLAY",
};
constexpr const char* kSemiconductorLaserTypes[] = {"GaAs/AlGaAS", "InGaAs|InGaAsP"};
constexpr const char* kRotatingDeviceTypes[] = {
    "Motors, General", "Sensor Motor", "Servo Motor", "Stepper Motor", "Synchro", "Resolver",
    "ELAPSED TIME METER AC", "ELAPSED TIME METER INVERTER DRIVEN", "ELAPSED TIME METER COMMUTATOR DC",
};
// The klystrons do not stand together: indexes 22 to 58 hold one run of them, but "KLYSTRON CONTIN
// WAVE" and the plain "KLYSTRON PULSED" come after the magnetrons, at 63 and 64. Joining these two
// to the run would move the four magnetrons from 59 to 62 up to 61 to 64.
constexpr const char* kTubeTypes[] = {
    "RECEIVER", "RECEIVER TRIODE", "RECEIVER TETRODE", "RECEIVER PENTODE", "RECEIVER POWER RECTIFIER", "CRT",
    "THYRATRON", "CROSSED FIELD AMPLIFIER", "CROSSED FIELD AMPLIF QK681", "CROSSED FIELD AMPLIF SFD261",
    "PULSED GRIDDED", "PULSED GRIDDED 2041", "PULSED GRIDDED 6952", "PULSED GRIDDED 7835", "VIDICONS",
    "VIDICON ANTIMONY TRISULFIDE", "VIDICON SILICON DIODE ARRAY", "TWYSTRON", "TWYSTRON VA144", "TWYSTRON VA145E",
    "TWYSTRON VA145H", "TWYSTRON VA913A", "KLYSTRON", "KLYSTRON LOW POWER", "KLYSTRON CW 3K50000LF",
    "KLYSTRON CW 3K210000LQ", "KLYSTRON CW 3KM300LA", "KLYSTRON CW 3KM3000LA", "KLYSTRON CW 3KM50000PA",
    "KLYSTRON CW 3KM50000PA1", "KLYSTRON CW 3KM50000PA2", "KLYSTRON CW 4K3CC", "KLYSTRON CW 4K3SK",
    "KLYSTRON CW 4K50000LQ", "KLYSTRON CW 4KM50LB", "KLYSTRON CW 4KM50LC", "KLYSTRON CW 4KM50SJ",
    "KLYSTRON CW 4KM50SK", "KLYSTRON CW 4KM3000LR", "KLYSTRON CW 4KM50000LQ", "KLYSTRON CW 4KM50000LR",
    "KLYSTRON CW 4KM170000LA", "KLYSTRON CW 8824", "KLYSTRON CW 8825", "KLYSTRON CW 8826", "KLYSTRON CW VA800E",
    "KLYSTRON CW VA853", "KLYSTRON CW VA856B", "KLYSTRON CW VA888E", "KLYSTRON CW 3K3000LQ",
    "KLYSTRON PULSED 4KMP10000LF", "KLYSTRON PULSED 8568", "KLYSTRON PULSED L3035", "KLYSTRON PULSED L3250",
    "KLYSTRON PULSED L3403", "KLYSTRON PULSED SAC42A", "KLYSTRON PULSED VA842", "KLYSTRON PULSED Z5010A",
    "KLYSTRON PULSED ZM3038A", "MAGNETRON", "MAGNETRON CW", "MAGNETRON COAXIAL PULSED",
    "MAGNETRON CONVENTION PULSED", "KLYSTRON CONTIN WAVE", "KLYSTRON PULSED", "TRAVELING WAVE TUBE", "TRANSMITTING",
    "TRANSMITTING TRIODE", "TRANSMITTING TETRODE & PENTODE",
};
static_assert(std::size(kTubeTypes) == 69);
constexpr const char* kLfDiodeStyles[] = {"DIODE_SI", "DIODE_GE", "THYRISTOR", "SCR"};
constexpr const char* kLfTransistorStyles[] = {"NPN_SI",      "NPN_GE",      "PNP_SI",     "PNP_GE",
                                               "FET_SI_MOSF", "FET_SI_JFET", "UNIJUNCTION"};
constexpr const char* kHfDiodeStyles[] = {"SI IMPATT", "GUNN/BULK EFFECT", "TUNNEL & BACK", "PIN",
                                          "SCHOTTKY BARRIER & POINT CONTACT", "VARACTOR", "STEP RECOVERY"};
// The list is alphabetical, but a new entry put in by that order would still shift those behind
// it: one placed before "Reed" moves "Toggle" from index 13 to 14 and trips the assertion below.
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
// The table has 20 rows of two entries, so a row lost whole shows as 38.
static_assert(std::size(kRelayTypes) == 40);
// Connectors: the Configuration combo box is the family's Type.
constexpr const char* kConnectorTypes[] = {"Circular",   "PCB",       "Hexagonal", "Rack|Panel", "Restangular",
                                           "Coaxial|rf", "Telephone", "Power",     "Triaxial",   "IC sockets"};

}  // namespace

// The span refers to the table itself, which lives as long as the program, so the result may be
// kept and copied freely. It takes its length from the array, giving 94 for family 5, but its []
// does not promise to check the index: a caller has to compare an index with size() first.
ListTexts FamilyTypeTexts(std::uint8_t family) {
  switch (family) {
    case 1: return kIcMemoryTypes;
    case 2: return kIcAnalogTypes;
    case 3: return kIcDigitalTypes;
    case 5: return kResistorStyles;
    case 16: return kGasLaserTypes;
    case 17: return kSolidStateLaserTypes;
    case 14: return kHfTransistorStyles;
    case 15: return kOptoelectronicStyles;
    case 26: return kSemiconductorLaserTypes;
    case 21: return kRotatingDeviceTypes;
    case 30: return kTubeTypes;
    case 6: return kVariableResistorStyles;
    case 7: return kCapacitorStyles;
    case 18: return kInductiveTypes;
    case 11: return kLfDiodeStyles;
    case 12: return kLfTransistorStyles;
    case 13: return kHfDiodeStyles;
    case 8: return kSwitchTypes;
    case 9: return kRelayTypes;
    case 10: return kConnectorTypes;
    // Families with no case here, such as 0, 4 or 19, get an empty span: size() is 0 and a loop
    // over it does nothing.
    default: return {};
  }
}

}  // namespace zenhost
