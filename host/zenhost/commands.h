// The subcommands of zenhost besides predict: the library defaults and the parts library.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "host/zenhost/modules.h"

namespace zenhost {

// `defaults load FILE`: sections "[Family: Type]" ("[Family]" where the family has no Type
// list) of "label = value" lines, a value "---" for not applicable; lines beginning with ";"
// are comments. Each section becomes a block, is checked with CHEK_ITEM and stored with
// HskPutDflt; an unknown family, Type or label, a refused value or a failed check is reported
// with its line and the section is not stored. `name` is the file's name in the reports.
int LoadDefaults(const MethodPlugin& plugin, const HostLibrary& library, std::FILE* in, const std::string& name,
                 std::FILE* out);

// The sections of the method's stored defaults ("Resistor: RCR"), in the library's order.
std::vector<std::string> StoredDefaults(const MethodPlugin& plugin, const HostLibrary& library);

// `defaults show`: every stored default of the method, with its input view.
int ShowDefaults(const MethodPlugin& plugin, const HostLibrary& library, std::FILE* out);

// `library put NAME LINE`: the block the import (`importer`, ZENPR20) makes of a parts-list line,
// carried into the plug-in's block where it is another method's, stored under a generic name
// for its family. `library get FAMILY NAME`: a stored part with its view.
int LibraryPut(const MethodPlugin& plugin, const MethodPlugin& importer, const HostLibrary& library,
               const std::string& name, const std::string& line, std::FILE* out);
// `library load FILE`: each parts-list line of the file (comments and blank lines skipped) stored
// as `library put` would, under its part number, all in one transaction; a line that cannot be
// stored is reported by its number and then nothing of the file is stored.
int LibraryLoad(const MethodPlugin& plugin, const MethodPlugin& importer, const HostLibrary& library,
                std::FILE* in, const std::string& name, std::FILE* out);
int LibraryGet(const MethodPlugin& plugin, const HostLibrary& library, const std::string& family,
               const std::string& name, std::FILE* out);

// The dialog labels (method 20) that the keywords of a family's parts-list lines fill, with
// those keywords ("QUAL=").
std::map<std::string, std::string> KeywordsByLabel(const MethodPlugin& importer, std::uint8_t family);

// `codes`: the parts-list reference from the running plug-ins: ZENPR20's import (`importer`)
// and, per method of `methods`, its families, Types and dialog labels.
int PrintCodes(const MethodPlugin& importer, const std::vector<const MethodPlugin*>& methods, std::FILE* out);

}  // namespace zenhost
