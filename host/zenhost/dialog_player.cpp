// The label rule and the scripted playing of values into a family dialog.
#include "host/zenhost/dialog_player.h"

#include <algorithm>
#include <cctype>

namespace zenhost {
namespace {

// Values named by label are played into an open dialog one step at a time, and a dialog's controls
// are read back by label. LabelledControls walks the child windows and pairs label texts with the
// fields after them; BlockPlayer::Start looks up the script's labels in that result and lists the
// steps, Next plays one step and has the scripted driver call it again, and AfterOk sorts out a
// refusal. Between steps the recorded messages are compared with seen_, so Start must run first.
// Trim and LabelKey bring script and dialog labels to one form before they are compared.
std::string WindowText(HWND w) {
  char text[256] = {};
  GetWindowText(w, text, sizeof text);
  return text;
}

WindowKind KindOf(HWND w) {
  WindowKind kind = WindowKind::Static;
  (void)GetWindowKind(w, &kind);
  return kind;
}

bool TakesValue(WindowKind k) { return k == WindowKind::Edit || k == WindowKind::ComboBox || k == WindowKind::ListBox; }

// A combo box entry whose text, trimmed, is `text`; -1 where there is none.
int ComboEntry(HWND combo, const std::string& text) {
  const LRESULT count = SendMessage(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i)
    if (ComboText(combo, i) == text) return static_cast<int>(i);
  return -1;
}

// A text that titles a group: words, not a label (":") nor a unit ("(mils)", "\260C"); else
// the group stays `current`.
std::string GroupTitle(const std::string& text, const std::string& current) {
  const std::string t = Trim(text);
  const bool words = !t.empty() && std::isalpha(static_cast<unsigned char>(t.front())) != 0 && t.back() != ':';
  return words ? t : current;
}

}  // namespace

std::string ComboText(HWND combo, LRESULT index) {
  char item[256] = {};
  // The length leaves out the closing zero, so 255 characters fit in the buffer and 256 are
  // refused.
  if (SendMessage(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0) >= static_cast<LRESULT>(sizeof item))
    return "";
  SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item));
  return Trim(item);
}

std::string Trim(const std::string& s) {
  const std::size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::string LabelKey(std::string s) {
  s = Trim(s);
  if (!s.empty() && s.back() == ':') s.pop_back();
  // Trimmed again because "Style :" leaves a space once its colon is gone.
  return Trim(s);
}

std::string RecordedText(const std::string& failure) {
  const std::string box = "unexpected message box \"";
  std::string text = failure;
  if (text.rfind(box, 0) == 0) {
    // The last caption mark is searched for, so a message that quotes the same words keeps them.
    // With "Bad value" as the message the mark is at 24 + 9 = 33, and the 9 characters from 24 are
    // taken.
    const std::size_t end = text.rfind("\" captioned \"");
    text = text.substr(box.size(), end == std::string::npos || end < box.size() ? std::string::npos : end - box.size());
  }
  while (!text.empty() && text.back() == '\n') text.pop_back();
  for (char& c : text)
    if (c == '\n') c = ' ';
  return Trim(text);
}

std::vector<LabelledControl> LabelledControls(HWND dialog) {
  std::vector<HWND> kids;
  for (HWND w = GetWindow(dialog, GW_CHILD); w != 0; w = GetWindow(w, GW_HWNDNEXT)) kids.push_back(w);
  std::vector<LabelledControl> out;
  std::string group;
  for (std::size_t i = 0; i < kids.size();) {
    if (KindOf(kids[i]) != WindowKind::Static) {
      ++i;
      continue;
    }
    // A run of texts from i to fields is followed by a run of value controls up to end; a button
    // or another kind of window ends either run.
    std::size_t fields = i;
    while (fields < kids.size() && KindOf(kids[fields]) == WindowKind::Static) ++fields;
    std::size_t end = fields;
    while (end < kids.size() && TakesValue(KindOf(kids[end]))) ++end;
    const std::size_t texts = fields - i, controls = end - fields;
    if (controls == 0) {
      i = end;
      continue;
    }
    // The texts that label the controls, one to one from `first`; where the texts are too few
    // the first labels the first control and the others go by it.
    const bool oneToOne = controls > 1 && texts >= controls;
    // With three texts before two controls, first is i: the texts at i and i + 1 are the labels
    // and the last one may title the group. Two texts before two controls start at i as well, with
    // no title. One text before two controls labels the first of them, at fields - 1.
    const std::size_t first = !oneToOne ? fields - 1 : texts == controls ? i : fields - 1 - controls;
    if (oneToOne && texts > controls) group = GroupTitle(WindowText(kids[fields - 1]), group);
    else if (!oneToOne && texts >= 2) group = GroupTitle(WindowText(kids[fields - 2]), group);
    const std::string head = LabelKey(WindowText(kids[first]));
    for (std::size_t k = 0; k < controls; ++k) {
      const WindowKind kind = KindOf(kids[fields + k]);
      std::string label = oneToOne ? LabelKey(WindowText(kids[first + k])) : head;
      // One text "Style:" before a combo box and an edit field gives "Style" and "Style (field)".
      // A blank label gets no suffix, so the test below still drops it.
      if (!oneToOne && k > 0 && !label.empty())
        label += kind == WindowKind::ComboBox ? " (list)" : kind == WindowKind::Edit ? " (field)" : " (list box)";
      if (!label.empty()) out.push_back({label, kids[fields + k], kind, group, label});
    }
    i = end;
  }
  // A label shown twice goes by its group as well.
  for (LabelledControl& c : out) {
    const auto same = std::count_if(out.begin(), out.end(), [&c](const LabelledControl& o) { return o.label == c.label; });
    if (same > 1 && !c.group.empty()) c.address = QualifiedLabel(c);
  }
  return out;
}

std::string QualifiedLabel(const LabelledControl& c) { return c.group.empty() ? c.label : c.group + " / " + c.label; }

std::string ShownValue(const LabelledControl& c) {
  std::string text;
  if (c.kind == WindowKind::Edit) {
    text = Trim(WindowText(c.control));
  } else if (c.kind == WindowKind::ComboBox) {
    const LRESULT chosen = SendMessage(c.control, CB_GETCURSEL, 0, 0);
    // Entry 0 and no choice (-1) both read as no value.
    if (chosen > 0) text = ComboText(c.control, chosen);
  }
  return text == "---" ? "" : text;
}

void BlockPlayer::Refuse(long line, const std::string& what) {
  if (!refused_) report_(ctx_, line, what);
  refused_ = true;
  // Cancel ends the dialog, so the call that opened it can return.
  ui_.Click(IDCANCEL);
}

// True tells the caller to stop; a lenient script notes the value in skipped_ and goes on.
bool BlockPlayer::Miss(long line, const std::string& label, const std::string& value, const std::string& what) {
  if (!script_.lenient) {
    Refuse(line, what);
    return true;
  }
  skipped_.push_back(LabelKey(label) + " = " + value);
  return false;
}

void BlockPlayer::Start(HWND dialog) {
  started_ = true;
  seen_ = Recorded();
  const std::vector<LabelledControl> controls = LabelledControls(dialog);
  const HWND typeCombo = GetDlgItem(dialog, kTypeCombo);
  const std::string& type = script_.type;
  if (!type.empty()) {
    const int entry = typeCombo != 0 ? ComboEntry(typeCombo, type) : -1;
    if (typeCombo == 0) {
      if (Miss(script_.line, "Type", type, script_.family + " has no Type list")) return;
    } else if (entry < 0) {
      if (Miss(script_.line, "Type", type, "\"" + type + "\" is no Type of " + script_.family)) return;
    } else {
      steps_.push_back({script_.line, typeCombo, kTypeCombo, entry, "Type", type});
    }
  }
  for (std::size_t i = 0; i < script_.values.size(); ++i) {
    const PlayValue& v = script_.values[i];
    const std::string key = LabelKey(v.label);
    int rank = v.occurrence;
    if (rank < 0) {
      rank = 0;
      // A label given twice means the first and then the second control of that name: the second
      // "Quality" has one equal label before it, so rank is 1 and the search below passes over the
      // first match.
      for (std::size_t k = 0; k < i; ++k) rank += LabelKey(script_.values[k].label) == key ? 1 : 0;
    }
    const LabelledControl* found = nullptr;
    for (const LabelledControl& c : controls)
      if (c.label == key && rank-- == 0) {
        found = &c;
        break;
      }
    // "COILS / Quality": the control of that label in that group.
    for (const LabelledControl& c : controls)
      if (found == nullptr && key.find(" / ") != std::string::npos && QualifiedLabel(c) == key) found = &c;
    const std::string label = Trim(v.label);
    if (found == nullptr) {
      if (Miss(v.line, label, v.value, "unknown label \"" + label + "\" for " + script_.family)) return;
      continue;
    }
    const int id = GetDlgCtrlID(found->control);
    if (found->kind == WindowKind::ComboBox) {
      // Looked up before the first step is played, so a strict script with a wrong entry is
      // refused with no field touched.
      const int entry = ComboEntry(found->control, v.value);
      if (entry >= 0) steps_.push_back({v.line, found->control, id, entry, label, v.value});
      else if (Miss(v.line, label, v.value, "\"" + v.value + "\" is not in the list of \"" + label + "\"")) return;
    } else if (found->kind == WindowKind::Edit) {
      steps_.push_back({v.line, found->control, id, -1, label, v.value});
    } else if (Miss(v.line, label, v.value, "\"" + label + "\" takes no value")) {
      return;
    }
  }
  Next();
}

void BlockPlayer::Next() {
  // This run follows the step at next_ - 1, so a message recorded since Start is put down to that
  // step; on the first run there is none.
  if (next_ > 0 && Recorded() > seen_) {
    const Step& last = steps_[next_ - 1];
    return Refuse(last.line, last.Refusal(FirstNew()));
  }
  // What the dialog keeps hidden or disabled now (the Type chosen before may have changed it).
  while (script_.lenient && next_ < steps_.size() &&
         (IsWindowVisible(steps_[next_].control) == FALSE || IsWindowEnabled(steps_[next_].control) == FALSE)) {
    skipped_.push_back(LabelKey(steps_[next_].label) + " = " + steps_[next_].value);
    ++next_;
  }
  if (next_ == steps_.size()) {
    ui_.Click(IDOK).Inspect([this](HWND) { AfterOk(); });
    return;
  }
  const Step& step = steps_[next_++];
  if (step.entry >= 0) ui_.Select(step.id, step.entry);
  else ui_.Type(step.id, step.value);
  ui_.Inspect([this](HWND) { Next(); });
}

// OK left the dialog open: the exchange refused a value (it puts the focus on its control) or
// the check refused the block.
void BlockPlayer::AfterOk() {
  const std::string what = Recorded() > seen_ ? FirstNew() : "the dialog did not take the values";
  const HWND focus = GetFocus();
  // The focus on a typed field gives the line to name; with the focus on a combo box or elsewhere
  // the report falls back to the script's own line below.
  for (const Step& s : steps_)
    if (focus != 0 && GetDlgCtrlID(focus) == s.id && s.entry < 0) return Refuse(s.line, s.Refusal(what));
  Refuse(script_.line, "the check refused " + script_.name + ": " + what);
}

}  // namespace zenhost
