// The keywords and words a parts-list line may give each family, as `zenhost codes` tries them
// on the running import. Only the texts to try are written here; what each does (the field
// it fills, the list text it chooses, the device codes that take it) is what the import and
// the family's dialog make of it. "#" is a number.
#include "host/zenhost/keywords.h"

namespace zenhost {
namespace {

constexpr const char* kMicroQuality = "S B B-1 COMM";
constexpr const char* kPackages = "HDIP NDIP HGLS HPGA NPGA HSMT NSMT HPAC HCAN";
constexpr const char* kTechnologies =
    "TTL ASTTL DTL ECL CML ALSTTL HTTL FTTL LTTL STTL BICMOS LSTTL IIL ISL NMOS PMOS CMOS MNOS";
constexpr const char* kDiscreteQuality = "JTXV JNTX JAN LOW PLAS";
constexpr const char* kContactForms = "SPST DPST SPDT 3PST 4PST DPDT 3PDT 4PDT 6PDT";
constexpr const char* kLoads = "RESI INDU LAMP";
constexpr const char* kMilSpecLow = "MSPC LOW";

constexpr KeywordTry kTries[] = {
    // IC memory
    {1, "TYPE", "FLOT TEXT ROM PROM UVEP DRAM SRAM"}, {1, "QUAL", kMicroQuality}, {1, "TECH", kTechnologies},
    {1, "PACK", kPackages}, {1, "ACTC", "#"}, {1, "KBIT", "#"}, {1, "YEAR", "#"}, {1, "ECC", "#"}, {1, "CYCR", "#"},
    // IC analog
    {2, "QUAL", kMicroQuality}, {2, "APPL", "LOW HIGH OTHR"}, {2, "PACK", kPackages}, {2, "ACTC", "#"},
    {2, "TRAS", "#"}, {2, "YEAR", "#"},
    // IC digital
    {3, "TYPE", "GATE LOGI"}, {3, "QUAL", kMicroQuality}, {3, "TECH", kTechnologies}, {3, "PACK", kPackages},
    {3, "MFG", "QML QPL OTHR"}, {3, "ACTC", "#"}, {3, "PINS", "#"}, {3, "BITS", "#"}, {3, "TRAS", "#"},
    {3, "GATS", "#"}, {3, "YEAR", "#"}, {3, "AREA", "#"}, {3, "FSIZ", "#"}, {3, "ESDS", "#"},
    // bubble memory
    {4, "QUAL", kMicroQuality}, {4, "PACK", kPackages}, {4, "BUBC", "#"}, {4, "DISP", "#"}, {4, "ACTC", "#"},
    {4, "KBIT", "#"}, {4, "DVDC", "#"}, {4, "NRPW", "#"}, {4, "YEAR", "#"}, {4, "CTMP", "#"},
    // resistor
    {5, "STYL", "RB RBR RC RCR RD RE RER RL RLR RM RN RNR RNC RNN RW RWR"}, {5, "QUAL", "S R P M NER COMM LOW"},
    {5, "POWE", "#"}, {5, "CTMP", "#"},
    // variable resistor
    {6, "STYL", "RA RJ RJR RK RP RQ RR RT RTR RV RVC"}, {6, "QUAL", "S R P M NER COMM"}, {6, "POWE", "#"},
    {6, "CTMP", "#"},
    // capacitor
    {7, "STYL",
     "CA CB CC CCR CDR CE CFR CH CHR CK CKR CL CLR CM CMR CP CQ CQR CRH CRL CSR CU CUR CWR CY CYR CZ CZR CV CT PC"},
    {7, "QUAL", "D C S B R P M L NER COMM"}, {7, "CAPC", "#"}, {7, "CRES", "#"}, {7, "VOLT", "#"},
    // switch
    {8, "TYPE", "CENT DUAL LIMI LIQU MICR PRES PUSH REED ROCK ROTA SENS THER THUM TOGG"}, {8, "QUAL", kMilSpecLow},
    {8, "CTCT", kContactForms}, {8, "LOAD", kLoads}, {8, "CURR", "#"},
    // relay
    {9, "QUAL", "R P X U M L MSPC COMM"}, {9, "RTMP", "85 125"}, {9, "CYCR", "#"}, {9, "CTCT", kContactForms},
    {9, "LOAD", kLoads}, {9, "CURR", "#"},
    // connector
    {10, "TYPE", "CIRC PCB HEXA RACK RECT COAX TELE POWE TRIA DUAL SING CHIP PING RELY TRAN ELEC"},
    {10, "QUAL", kMilSpecLow}, {10, "CSIZ", "GA12 GA16 GA18 GA20 GA22 GA24 GA28 GA30 GA32"}, {10, "AMPS", "#"},
    {10, "MATU", "#"}, {10, "PACK", "MATP"}, {10, "ACTC", "#"},
    // LF diode
    {11, "QUAL", kDiscreteQuality}, {11, "APPL", "ANGL SWIT VREG VREF FAST PREC RECS TSUP CREG"},
    {11, "CONS", "METB NMET"}, {11, "RATC", "#"}, {11, "VOLT", "#"},
    // LF transistor
    {12, "TYPE", "MFET JFET"}, {12, "QUAL", kDiscreteQuality}, {12, "APPL", "LINE SWIT POWE"}, {12, "RATP", "#"},
    {12, "VOLT", "#"},
    // HF diode
    {13, "TYPE", "IMPT GUNN TUNL PIN STKY VARA"}, {13, "QUAL", kDiscreteQuality}, {13, "APPL", "VCON VMUL"},
    {13, "RATP", "#"},
    // HF transistor
    {14, "QUAL", kDiscreteQuality}, {14, "APPL", "CWAV PULS MFET JFET GSLN"}, {14, "INTM", "IPOP IPON NOMT"},
    {14, "MFG", "GOLD ALU"}, {14, "OUTP", "#"}, {14, "RATP", "#"}, {14, "FREQ", "#"}, {14, "PULS", "#"},
    {14, "OVLT", "#"}, {14, "CEBV", "#"}, {14, "VOLT", "#"},
    // optoelectronic
    {15, "TYPE", "SEGM DIOD"}, {15, "QUAL", kDiscreteQuality},
    {15, "APPL", "CHAR LOGI LED ILED PDDS PTDS LSRS PDDD PTDD LSRD PDNS PDND PHTR PHDO"}, {15, "NCHR", "#"},
    // gas laser
    {16, "OUTP", "#"}, {16, "NAOS", "#"}, {16, "PFIL", "#"}, {16, "PBVI", "#"}, {16, "DTCR", "#"},
    // solid-state laser
    {17, "LAMP", "XENO KRYP"}, {17, "COOL", "GAIR LDEW"}, {17, "CLEN", "LEV1 LEV2 LEV3"}, {17, "NAOS", "#"},
    {17, "REPT", "#"}, {17, "IDIA", "#"}, {17, "ARCL", "#"}, {17, "IPEN", "#"}, {17, "PULS", "#"},
    {17, "POIN", "#"}, {17, "EDEN", "#"},
    // inductive device
    {18, "TYPE", "FIXE VARI FLYB AUDT PULT PTRF RFTR"}, {18, "QUAL", "S R P M MSPC LOW"}, {18, "TMPR", "#"},
    // rotating device
    {21, "TYPE", "AC INDV COMM ELEC SENS SERV STEP SYNC RESV"}, {21, "RTMP", "#"}, {21, "CYCR", "#"},
    {21, "BRSH", "#"}, {21, "SIZE", "#"},
    // quartz crystal
    {22, "QUAL", kMilSpecLow}, {22, "FREQ", "#"},
    // circuit breaker
    {23, "TYPE", "MAGN THER THMG"}, {23, "QUAL", kMilSpecLow}, {23, "CONF", "SPST DPST 3PST 4PST"},
    {23, "APPL", "SWCB CB"},
    // meter
    {24, "TYPE", "AMTR VOLT OTHR"}, {24, "APPL", "DC AC"}, {24, "QUAL", kMilSpecLow},
    // semiconductor laser
    {26, "TYPE", "ALGS GAAS INGA"}, {26, "APPL", "CWAV PULS"}, {26, "PACK", "HERM NHWF NHNF"}, {26, "OUTP", "#"},
    {26, "ROOP", "#"}, {26, "DVDC", "#"}, {26, "AMPS", "#"},
    // SAW device
    {27, "QUAL", "HIGH COMM"},
    // lamp
    {28, "APPL", "AC DC"}, {28, "ROSV", "#"}, {28, "UTIL", "#"},
    // miscellaneous part
    {29, "TYPE", "V60 V120 V400 NEON FIBR FCON VELE IAC1 IAC2 PSHF DLL1 DL11 DLG1 TERM"},
    // tube
    {30, "CONS", "CW COAX CONV"},
    {30, "TYPE", "CFA CRT KLCW KLLP KLPL PUGR RXPR RXTP THYR TWYS TXA0 TXP2 TXT2 VID1 VID2"}, {30, "FREQ", "#"},
    {30, "YEAR", "#"}, {30, "UTIL", "#"}, {30, "OUTP", "#"},
    // filter
    {31, "CONS", "CERF DLC1 DCY2"}, {31, "QUAL", kMilSpecLow},
};

}  // namespace

std::span<const KeywordTry> KeywordTries() { return kTries; }

}  // namespace zenhost
