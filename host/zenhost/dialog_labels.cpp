// Control labels and list texts of the resistor, IC digital and connections dialogs.
#include "host/zenhost/dialog_labels.h"

namespace zenhost {
namespace {

constexpr const char* kLeadConfigurations[] = {"No SMT", "Leadless", "J or C Lead", "Gull Wind"};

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
constexpr const char* kResistorQualities[] = {"S", "R", "P", "M", "Non-Established", "Commercial or Unknown"};
constexpr ControlLabel kResistorControls[] = {
    {"Quality:", 2, kResistorQualities},
    {"dT:", 4, {}},
    {"Poper.:", 8, {}},
    {"Prat.:", 12, {}},
    {"T1:", 16, {}},
    {"S1:", 20, {}, true, 0.0, 100.0},
    {"T2:", 24, {}},
    {"S2:", 28, {}, true, 0.0, 100.0},
    {"PSR:", 32, {}, true, 0.0, 1.0},
    {"Lead Configuration:", 58, kLeadConfigurations},
    {"Distance:", 60, {}},
};

constexpr const char* kIcDigitalTypes[] = {"Gate/Logic Arrays",         "PLA & PAL", "Microprocessor",
                                           "VHSIC & VLSI Logic & Custom", "VHSIC & VLSI Gate Array", "GaAs"};
constexpr const char* kIcTechnologies[] = {"TTL",  "ASTTL", "DTL", "ECL", "CML",  "ALSTTL", "HTTL", "FTTL", "LTTL",
                                           "STTL", "BiCMOS", "LSTTL", "IIL", "ISL", "NMOS", "PMOS", "CMOS", "MNOS"};
constexpr const char* kIcPackages[] = {"DIP Herm w/Solder,Weld Seal", "DIP Nonherm", "DIP with Glass Seal",
                                       "PGA Herm", "PGA Nonherm", "SMT Herm", "SMT Nonherm",
                                       "Flatpack with Axial Leads", "Can"};
constexpr const char* kIcManufacture[] = {"QML or QPL", "Non QML OR Non QPL"};
constexpr ControlLabel kIcDigitalControls[] = {
    {"Tech:", 2, kIcTechnologies},
    {"# of gates:", 24, {}},
    {"# of bits:", 22, {}, true, 0.0, 128.0},
    {"Package:", 3, kIcPackages},
    {"# of Pins:", 20, {}, true, 0.0, 250.0},
    {"Manufacture:", 18, kIcManufacture},
    {"Die Area:", 40, {}},
    {"FeatureSize:", 44, {}},
    {"Vth:", 48, {}},
    {"Years in production:", 28, {}},
    {"Delta Tjc:", 52, {}},
    {"Lead Configuration:", 58, kLeadConfigurations},
    {"Distance:", 60, {}},
};

constexpr ControlLabel kConnectionControls[] = {
    {"Hand Solder", 2, {}},         {"Crimp", 4, {}},           {"Weld", 6, {}},
    {"Solderless Wrap", 8, {}},     {"Wrapped and Soldered", 10, {}}, {"Clip Termination", 12, {}},
    {"Reflow Solder", 14, {}},      {"Spring Contact", 16, {}}, {"Terminal Block", 18, {}},
};

constexpr DialogLabels kDialogs[] = {
    {3, kIcDigitalTypes, kIcDigitalControls},
    {5, kResistorStyles, kResistorControls},
    {19, {}, kConnectionControls},
};

}  // namespace

const DialogLabels* FindDialogLabels(std::uint8_t family) {
  for (const DialogLabels& d : kDialogs)
    if (d.family == family) return &d;
  return nullptr;
}

}  // namespace zenhost
