// The import dialog: where the imported items go. Made once for the run; it keeps its last
// choice.
#pragma once

#include <QDialog>
#include <optional>

#include "exchange/export_choices.h"
#include "exchange/ui/text_export_dialog.h"

class QPushButton;
class QRadioButton;

namespace toburi {

class TdlgImport : public QDialog {
  Q_OBJECT

 public:
  // show_help: the program's ShowHelp when none is given. The help button opens the help's
  // contents and leaves the dialog open.
  explicit TdlgImport(QWidget *parent = nullptr, ShowHelpFunction show_help = {});

  // Shows the dialog modally; the third line is enabled only when after_available
  // (ImportAfterAvailable of the selected item). The line chosen on OK; nothing on cancel.
  std::optional<ImportTarget> Run(bool after_available);
  ImportTarget Choice() const;
  void SetShowHelp(ShowHelpFunction show_help) { show_help_ = std::move(show_help); }

  // Owned by the dialog.
  QRadioButton *RadioButton1;
  QRadioButton *RadioButton2;
  QRadioButton *RadioButton3;
  QPushButton *OKBtn;
  QPushButton *CancelBtn;
  QPushButton *HelpBtn;

 private:
  ShowHelpFunction show_help_;
};

}  // namespace toburi
