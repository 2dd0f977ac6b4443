// What the text-export options dialog and the import dialog let the user choose: the
// controls' states with the rules that tie them together, kept apart from the widgets.
#pragma once

#include "document/item.h"
#include "exchange/text_export.h"

namespace toburi {

// One check box or radio button.
struct ExportControl {
  bool checked = false;
  bool enabled = true;
};

// What the options dialog gives when it closes with OK.
struct TextExportChoice {
  bool tree_index = false;  // bodies off: the tree index is written instead of the text
  TextExportOptions options;
};

// The options dialog's controls. Every change goes through a setter, and a setter that
// changes its control applies that control's click rule, so a rule that ticks or clears
// another box runs that box's rule in turn. Titles and bodies are thus never both off.
class TextExportDialogState {
 public:
  void SetTitles(bool on);
  void SetNumbers(bool on);
  void SetBodies(bool on);
  void SetIndent(bool on);
  // A radio button chosen (also when it already was).
  void ChooseMode(TextExportMode mode);
  // Brought into 10..120.
  void SetWidth(int width);

  const ExportControl &titles() const { return titles_; }
  const ExportControl &numbers() const { return numbers_; }
  const ExportControl &bodies() const { return bodies_; }
  const ExportControl &indent() const { return indent_; }
  const ExportControl &mode_button(TextExportMode mode) const {
    return modes_[static_cast<int>(mode)];
  }
  TextExportMode mode() const;
  bool width_enabled() const { return width_enabled_; }
  int width() const { return width_; }

  TextExportChoice Choice() const;

 private:
  void EnableModes(bool on);

  ExportControl titles_{true, true};
  ExportControl numbers_{true, true};
  ExportControl bodies_{true, true};
  ExportControl indent_{true, false};
  ExportControl modes_[3] = {{true, true}, {false, true}, {false, true}};  // by TextExportMode
  bool width_enabled_ = false;
  int width_ = 72;
};

// The three lines of the import dialog.
enum class ImportTarget { kNewDocument, kUnderItem, kAfterItem };

// "After the selected item" applies to items below the roots only.
inline bool ImportAfterAvailable(const Item *selected) {
  return selected && selected->Level() >= 1;
}

}  // namespace toburi
