// The text-export options dialog: which parts of the document go out, and in which form.
// Made once for the run; it keeps its state between exports.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "exchange/export_choices.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace toburi {

class SpinField;

// Opens the help window at a help context (platform/help_topics.h).
using ShowHelpFunction = std::function<void(int context)>;

class TdlgExportToText : public QDialog {
  Q_OBJECT

 public:
  // show_help: the program's ShowHelp when none is given.
  explicit TdlgExportToText(QWidget *parent = nullptr, ShowHelpFunction show_help = {});

  // Shows the dialog modally: the choice on OK; nothing on cancel, Escape or help.
  std::optional<TextExportChoice> Run();
  // What the controls say now; every text export takes its width and indentation from here.
  TextExportChoice Choice() const { return state_.Choice(); }
  const TextExportDialogState &state() const { return state_; }
  void SetShowHelp(ShowHelpFunction show_help) { show_help_ = std::move(show_help); }

  // The controls, named as the rest of the program knows them; owned by the dialog.
  QCheckBox *ckbTitlePrint;
  QCheckBox *ckbNumberPrint;
  QCheckBox *ckbHonbunPrint;
  QRadioButton *rbPlain;
  QRadioButton *rbFormat;
  SpinField *seMojisu;
  QCheckBox *ckbisIndent;
  QRadioButton *rbWZ;
  QPushButton *OKBtn;
  QPushButton *CancelBtn;
  QPushButton *HeppButton;

 private:
  void BuildControls();
  void Connect();
  // Shows the state in the controls, without their signals.
  void Sync();

  TextExportDialogState state_;
  ShowHelpFunction show_help_;
  QLabel *width_label_ = nullptr;  // owned by the dialog
  QLabel *mode_notes_[3] = {};     // owned by the dialog
};

}  // namespace toburi
