// The plug-in settings dialog on Qt widgets.
#include "plugins/ui/plugin_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/cp932_codec.h"

namespace toburi {

namespace {

// Shows the plug-in slots in a modal dialog and, on OK, carries the controls back into the
// settings file. ShowPluginSettings drives it: load, ShowSlots, exec, Slots, save. The constructor
// has to build every slot first, because the other methods follow the pointers in slot_controls
// without a check. Controls hold Unicode text and slots hold CP932 bytes, so texts pass through
// Decoded on the way in and Encoded on the way out.
QString Decoded(const std::string &cp932_text) {
  return QString::fromStdU16String(cp932::DecodeToUtf16(cp932_text));
}

std::string Encoded(const QString &text) {
  return cp932::EncodeFromUtf16(text.toStdU16String());
}

QString Named(const char *base, int n) {
  return QString::fromLatin1(base) + QString::number(n);
}

}  // namespace

TPlugForm::TPlugForm(Prompter &prompter, QWidget *parent) : QDialog(parent), prompter_(prompter) {
  setWindowTitle(QStringLiteral("プラグイン設定"));
  auto *groups = new QGridLayout;
  // Two slots to a row: slot 3 lands in row 1, column 0.
  for (int n = 1; n <= plugins::kSlotCount; ++n)
    groups->addWidget(BuildSlot(n), (n - 1) / 2, (n - 1) % 2);

  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  // Enter in a text field then accepts the dialog instead of pressing one of the browse buttons.
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("キャンセル"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(groups);
  layout->addLayout(buttons);
  // The dialog takes the layout's preferred size and the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget *TPlugForm::BuildSlot(int n) {
  static const char16_t *const kGroupDigits[] = {u"１", u"２", u"３", u"４"};
  auto *group = new QGroupBox(this);
  // A reference, so the assignments below fill the dialog's own array; n counts from 1, the array
  // from 0.
  SlotControls &c = slot_controls[n - 1];
  // The box stands where the group's caption would, and names the group.
  c.ckbPlug =
      new QCheckBox(QStringLiteral("プラグイン") + QString::fromUtf16(kGroupDigits[n - 1]), group);
  c.ckbPlug->setObjectName(Named("ckbPlug", n));
  c.ePlugPath = new QLineEdit(group);
  c.ePlugPath->setObjectName(Named("ePlugPath", n));
  // Room for 24 capital Ms in the field's font, so the width follows the font size.
  c.ePlugPath->setMinimumWidth(c.ePlugPath->fontMetrics().horizontalAdvance(QString(24, u'M')));
  c.btnPlugPath = new QPushButton(QStringLiteral("参照..."), group);
  c.btnPlugPath->setObjectName(Named("btnPlugPath", n));
  c.ePlugName = new QLineEdit(group);
  c.ePlugName->setObjectName(Named("ePlugName", n));
  c.eParam = new QLineEdit(group);
  c.eParam->setObjectName(Named("eParam", n));

  // Radio buttons exclude one another among those with the same parent. A group box for each slot
  // keeps a choice in one slot from clearing the choice in another.
  auto *work = new QGroupBox(QStringLiteral("作業ファイル"), group);
  c.rbAuto = new QRadioButton(QStringLiteral("自動"), work);
  c.rbPath = new QRadioButton(QStringLiteral("パス指定"), work);
  c.rbNone = new QRadioButton(QStringLiteral("なし"), work);
  c.rbAuto->setObjectName(Named("rbAuto", n));
  c.rbPath->setObjectName(Named("rbPath", n));
  c.rbNone->setObjectName(Named("rbNone", n));
  c.rbAuto->setChecked(true);
  auto *modes = new QHBoxLayout(work);
  modes->addWidget(c.rbAuto);
  modes->addWidget(c.rbPath);
  modes->addWidget(c.rbNone);
  modes->addStretch();

  auto label = [group](const char16_t *text, QWidget *buddy) {
    auto *l = new QLabel(QString::fromUtf16(text), group);
    l->setBuddy(buddy);
    return l;
  };
  auto *grid = new QGridLayout(group);
  grid->addWidget(c.ckbPlug, 0, 0, 1, 3);
  grid->addWidget(label(u"パス", c.ePlugPath), 1, 0);
  grid->addWidget(c.ePlugPath, 1, 1);
  grid->addWidget(c.btnPlugPath, 1, 2);
  grid->addWidget(label(u"表示名", c.ePlugName), 2, 0);
  grid->addWidget(c.ePlugName, 2, 1, 1, 2);
  grid->addWidget(label(u"オプション", c.eParam), 3, 0);
  grid->addWidget(c.eParam, 3, 1, 1, 2);
  grid->addWidget(work, 4, 0, 1, 3);

  // n is captured by value, since BuildSlot has long returned when the button is clicked.
  connect(c.btnPlugPath, &QPushButton::clicked, this, [this, n] { Browse(n); });
  return group;
}

void TPlugForm::Browse(int n) {
  SlotControls &c = slot_controls[n - 1];
  Prompter::FileRequest request;
  request.proposed_name = c.ePlugPath->text();
  std::optional<QString> chosen = prompter_.OpenFileName(this, request);
  // Cancelling leaves both the path and the display name as they were.
  if (!chosen || chosen->isEmpty()) return;
  c.ePlugPath->setText(*chosen);
  // A new file also replaces a display name typed by hand: /opt/tools/sort.sh gives "sort".
  c.ePlugName->setText(QString::fromStdString(plugins::DisplayNameFor(chosen->toStdString())));
}

void TPlugForm::ShowSlots(const plugins::PluginSlots &values) {
  for (int i = 0; i < plugins::kSlotCount; ++i) {
    const plugins::PluginSlot &slot = values[i];
    SlotControls &c = slot_controls[i];
    c.ckbPlug->setChecked(slot.registered);
    c.ePlugName->setText(Decoded(slot.name));
    c.ePlugPath->setText(Decoded(slot.path));
    c.eParam->setText(Decoded(slot.options));
    QRadioButton *mode = slot.mode == plugins::WorkFileMode::kPath   ? c.rbPath
                         : slot.mode == plugins::WorkFileMode::kNone ? c.rbNone
                                                                     : c.rbAuto;
    // Checking one button unchecks the others of its slot, so the earlier choice needs no
    // clearing.
    mode->setChecked(true);
  }
}

// Takes the controls as they stand, without checking them: a registered slot may have an empty
// path. An empty display name passes through too, and SavePluginSettings puts the substitute in.
plugins::PluginSlots TPlugForm::Slots() const {
  plugins::PluginSlots result;
  for (int i = 0; i < plugins::kSlotCount; ++i) {
    const SlotControls &c = slot_controls[i];
    plugins::PluginSlot &slot = result[i];
    slot.registered = c.ckbPlug->isChecked();
    slot.name = Encoded(c.ePlugName->text());
    slot.path = Encoded(c.ePlugPath->text());
    slot.options = Encoded(c.eParam->text());
    slot.mode = c.rbPath->isChecked()   ? plugins::WorkFileMode::kPath
                : c.rbNone->isChecked() ? plugins::WorkFileMode::kNone
                                        : plugins::WorkFileMode::kAuto;
  }
  return result;
}

// The settings are loaded through a temporary object and opened again after OK, so no file object
// is held while the user edits. A refused write still returns true, as the result only tells how
// the dialog was closed.
bool ShowPluginSettings(QWidget *parent, Prompter &prompter, const std::string &settings_path) {
  TPlugForm form(prompter, parent);
  form.ShowSlots(plugins::LoadPluginSettings(settings::SettingsFile(settings_path)));
  // The size must be settled before the move, because the centring uses half of the form's
  // rectangle.
  form.adjustSize();
  // Without a parent the primary screen serves; if there is no screen, the form is not moved.
  if (QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
    form.move(screen->availableGeometry().center() - form.rect().center());
  if (form.exec() != QDialog::Accepted) return false;
  settings::SettingsFile file(settings_path);
  if (!plugins::SavePluginSettings(file, form.Slots()))
    prompter.Error(parent, QString::fromStdString(file.error_message()));
  return true;
}

}  // namespace toburi
