// `zenhost predict`: a parts list, one item per line, through the plug-in's import, the library
// defaults, the check and the calculation, printed with the item's views and the total.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "host/zenhost/modules.h"

namespace zenhost {

struct PredictOptions {
  std::uint8_t environment = 1;  // the host's environment code (GB)
  float temperature = 25.0f;     // the host's temperature, C
  bool csv = false;
};

// Exit codes of every subcommand.
constexpr int kExitOk = 0;       // every item computed, every section stored
constexpr int kExitRefused = 1;  // an item (or section) refused; its messages were printed
constexpr int kExitUsage = 2;    // bad usage, or a file that cannot be read

// Predicts the parts list read from `in` by `plugin`'s method; `importer` (ZENPR20) turns its
// lines into items, which another method takes by its dialogs. `library` may be null: no
// defaults then.
int Predict(const MethodPlugin& plugin, const MethodPlugin& importer, const HostLibrary* library,
            const PredictOptions& options, std::FILE* in, std::FILE* out);

// The host environment code of a name of the 27 environments ("GB" .. "CL") or of a number
// 1..27; 0 when it is neither.
std::uint8_t EnvironmentCode(const std::string& text);

// The name of environment code 1..27 ("GB" .. "CL"); nullptr for any other code.
const char* EnvironmentName(std::uint8_t code);

// One item, as predict reports a line of it: its views, messages and failure rate.
// `record` holds the ItemRecord (kItemRecordSize bytes).
void ReportItem(const MethodPlugin& plugin, const HostLibrary* library, const PredictOptions& options,
                const std::uint8_t* record, const std::string& refdes, const std::string& part,
                std::uint16_t quantity, std::FILE* out);

constexpr std::size_t kLineBuffer = 4096;  // the import reads 240 characters of a line

// Reads one line, split at "\n" whatever it holds, into buf (at most size - 1 bytes, the rest
// of a longer line skipped) and terminates it; *length is what it kept, *nul whether the line
// held a NUL byte. False at the end of the input.
bool ReadLine(std::FILE* in, char* buf, std::size_t size, std::size_t* length, bool* nul);
// True for a line of blanks and tabs only.
bool Blank(const char* line);

// The messages of a check or calculation (or a message box), one a line, blanks trimmed, in UTF-8.
std::vector<std::string> MessageLines(const std::string& messages);

// The identifier stem of a family code ("Resistor"); "family N" where it has none.
std::string FamilyName(std::uint8_t family);
// The code of a stem or of a number 1..32; 0 when it is neither.
std::uint8_t FamilyCode(const std::string& text);

}  // namespace zenhost
