// The labels of the family dialogs' controls and the texts of their lists, by which a defaults
// file names a family's Type and its fields. zenhost reads defaults with them directly into a
// block until the plug-in's own edit dialogs can be run for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace zenhost {

using ListTexts = std::span<const char* const>;

struct ControlLabel {
  const char* label;   // as the dialog shows it, with its colon where it has one
  std::size_t offset;  // the block field the control exchanges
  ListTexts list;      // a combo box's texts after "---"; empty for an edit control
  bool ranged = false; // the dialog's range check, where it has one
  double min = 0.0, max = 0.0;
};

struct DialogLabels {
  std::uint8_t family;
  ListTexts types;  // the Type combo box's texts; empty where the family has no Type list
  std::span<const ControlLabel> controls;
};

// The labels of a family's dialog; nullptr for a family zenhost has none of.
const DialogLabels* FindDialogLabels(std::uint8_t family);

}  // namespace zenhost
