// Values played into a family's running dialog by the scripted driver, control by control as a
// person would fill it in: by the labels the dialog shows and the texts of its lists, so that
// the dialog's own exchange, range checks and CHEK_ITEM judge them.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/scripted.h"
#include "platform/winapi/window_table.h"

namespace zenhost {

// The Type combo box of every family dialog, and its item header's fields (MODE_ITEM only).
constexpr int kTypeCombo = 1001;
constexpr int kHeaderFirst = 1034;
constexpr int kHeaderLast = 1042;

std::string Trim(const std::string& s);
// A label as written or as the dialog shows it; a trailing colon may be left out.
std::string LabelKey(std::string s);
// Entry `index` of a combo box, trimmed; empty where it has none.
std::string ComboText(HWND combo, LRESULT index);
// What the driver recorded, as one line: a message box by its text, anything else as it stands.
std::string RecordedText(const std::string& failure);

// A control of a dialog and the label it goes by (key form, see LabelKey).
struct LabelledControl {
  std::string label;
  HWND control;
  WindowKind kind;
  std::string group;    // the title of the group it stands in ("COILS"), empty for none
  std::string address;  // the label, qualified by the group where the dialog shows the label twice
};

// The labelled controls of a running dialog, in the template's order. A static text right
// before a control labels it. A run of static texts before a run of controls labels them one
// to one: the texts just before the run's last one, which heads the column of controls, or all
// of them when there are as many texts as controls. Where the texts are fewer, the first text
// labels the first control and the controls after it go by that label and their kind
// ("Resistance (list)"). A text before a control's own label is the title of the group the
// controls from there on stand in; it heads a column too.
std::vector<LabelledControl> LabelledControls(HWND dialog);
// "group / label" of a control, or its label where it stands in no group.
std::string QualifiedLabel(const LabelledControl& c);

// A value of a control as the dialog shows it: an edit's text or a combo box's chosen entry,
// trimmed; empty when it shows none ("---", nothing typed, nothing chosen).
std::string ShownValue(const LabelledControl& c);

struct PlayValue {
  long line;  // where the value was written, for the reports
  std::string label, value;
  // Which of the controls of this label takes the value, from 0; -1: as many as the values of
  // the label before it in the script.
  int occurrence = -1;
};

struct PlayScript {
  long line = 0;        // where the whole was written
  std::string name;     // what the reports call the whole ("Resistor: RCR")
  std::string family;   // the family's stem
  std::string type;     // the Type list's text to choose first; empty for none
  std::vector<PlayValue> values;
  // A label, list text or control the dialog does not have (or hides, or keeps disabled) is
  // skipped and listed in Skipped(), not refused.
  bool lenient = false;
};

// Plays a script into the dialog that comes up next, one step at a time: each step is followed
// by a look at what the driver recorded, so a box is laid to the line whose step brought it up.
// OK ends the script; the dialog staying open after it is a refusal.
class BlockPlayer {
 public:
  using Report = void (*)(void* ctx, long line, const std::string& what);
  BlockPlayer(ui::ScriptedUi& ui, const PlayScript& script, Report report, void* ctx)
      : ui_(ui), script_(script), report_(report), ctx_(ctx) {}

  void Start(HWND dialog);
  bool Refused() const { return refused_; }
  bool Started() const { return started_; }
  // "label = value" of each value skipped, in the script's order.
  const std::vector<std::string>& Skipped() const { return skipped_; }

 private:
  struct Step {
    long line;
    HWND control;
    int id;
    int entry;  // a combo box entry, or -1 to type `value`
    std::string label, value;
    std::string Refusal(const std::string& what) const {
      return "\"" + label + "\" refused \"" + value + "\": " + what;
    }
  };
  void Refuse(long line, const std::string& what);
  // A value the dialog cannot take: refused, or skipped when lenient.
  bool Miss(long line, const std::string& label, const std::string& value, const std::string& what);
  void Next();
  void AfterOk();
  std::size_t Recorded() const { return ui_.Recorded().size(); }
  // The first the step brought up: a refused exchange still lets the check speak after it.
  std::string FirstNew() const { return RecordedText(ui_.Recorded()[seen_]); }

  ui::ScriptedUi& ui_;
  const PlayScript& script_;
  Report report_;
  void* ctx_;
  std::vector<Step> steps_;
  std::vector<std::string> skipped_;
  std::size_t next_ = 0;
  std::size_t seen_ = 0;
  bool refused_ = false;
  bool started_ = false;
};

}  // namespace zenhost
