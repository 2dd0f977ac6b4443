// The options dialog's click rules.
#include "exchange/export_choices.h"

#include <algorithm>

namespace toburi {

void TextExportDialogState::SetTitles(bool on) {
  // A call that changes nothing runs no rule, so with titles already off a numbers tick made since
  // then survives.
  if (titles_.checked == on) return;
  titles_.checked = on;
  if (!on) {
    // Turning bodies on calls no other click rule, so the chain SetTitles(false), SetBodies(true)
    // ends here instead of coming back.
    SetBodies(true);
    SetNumbers(false);
  }
}

void TextExportDialogState::SetNumbers(bool on) {
  numbers_.checked = on;
}

void TextExportDialogState::SetBodies(bool on) {
  if (bodies_.checked == on) return;
  bodies_.checked = on;
  // Only the enabled flags of the mode buttons follow bodies; their ticks stay, so mode() still
  // gives the earlier choice while bodies are off.
  EnableModes(on);
  if (!on) SetTitles(true);
}

void TextExportDialogState::SetIndent(bool on) {
  indent_.checked = on;
}

void TextExportDialogState::EnableModes(bool on) {
  for (ExportControl &button : modes_)
    button.enabled = on;
}

void TextExportDialogState::ChooseMode(TextExportMode mode) {
  for (int m = 0; m < 3; ++m)
    modes_[m].checked = m == static_cast<int>(mode);
  switch (mode) {
    case TextExportMode::PlainMode:
      width_enabled_ = indent_.enabled = false;
      titles_.enabled = numbers_.enabled = true;
      break;
    case TextExportMode::FormattedMode:
      width_enabled_ = indent_.enabled = true;
      titles_.enabled = numbers_.enabled = true;
      break;
    case TextExportMode::HierarchicalMode:
      width_enabled_ = indent_.enabled = false;
      // Goes through the setter so that the titles rule runs. Leaving this mode enables both boxes
      // again but does not bring back a cleared numbers tick.
      SetTitles(true);
      titles_.enabled = false;
      SetNumbers(false);
      numbers_.enabled = false;
      break;
  }
}

void TextExportDialogState::SetWidth(int width) {
  width_ = std::clamp(width, kMinExportWidth, kMaxExportWidth);
}

TextExportMode TextExportDialogState::mode() const {
  for (int m = 0; m < 3; ++m)
    if (modes_[m].checked) return static_cast<TextExportMode>(m);
  return TextExportMode::PlainMode;
}

TextExportChoice TextExportDialogState::Choice() const {
  TextExportChoice choice;
  // Ticks and width are copied even where their controls are disabled: in the initial state the
  // choice is plain mode with indent true.
  choice.tree_index = !bodies_.checked;
  choice.options.mode = mode();
  choice.options.titles = titles_.checked;
  choice.options.numbers = numbers_.checked;
  choice.options.width = width_;
  choice.options.indent = indent_.checked;
  return choice;
}

}  // namespace toburi
