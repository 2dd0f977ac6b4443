// The plug-in settings dialog: four slots, each with its path, display name, options and the
// way its work file is made. Made anew for every use.
#pragma once

#include <QDialog>
#include <array>
#include <string>

#include "platform/ui/prompter.h"
#include "plugins/plugin_slots.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace toburi {

class TPlugForm : public QDialog {
  Q_OBJECT

 public:
  // prompter: the open dialog of "参照..." (not owned).
  explicit TPlugForm(Prompter &prompter, QWidget *parent = nullptr);

  // LoadPluginSettings into the controls, and back out of them.
  void ShowSlots(const plugins::PluginSlots &values);
  plugins::PluginSlots Slots() const;

  // The controls of slot n at [n - 1]; owned by the dialog.
  struct SlotControls {
    QCheckBox *ckbPlug;
    QLineEdit *ePlugPath;
    QPushButton *btnPlugPath;
    QLineEdit *ePlugName;
    QLineEdit *eParam;
    QRadioButton *rbAuto;
    QRadioButton *rbPath;
    QRadioButton *rbNone;
  };
  std::array<SlotControls, plugins::kSlotCount> slot_controls;
  QPushButton *OKBtn;
  QPushButton *CancelBtn;

 private:
  QWidget *BuildSlot(int n);
  void Browse(int n);

  Prompter &prompter_;
};

// The settings menu's "プラグイン設定(&P)..." and the display toolbar's "プラグイン設定": the
// dialog filled from the settings file at settings_path; on OK its slots are written there (a
// refused write is shown). True on OK: the caller then rebuilds both plug-in menus.
bool ShowPluginSettings(QWidget *parent, Prompter &prompter, const std::string &settings_path);

}  // namespace toburi
