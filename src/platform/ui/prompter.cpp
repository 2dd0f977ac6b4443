// The running program's prompter on Qt's standard message boxes and file dialogs.
#include "platform/ui/prompter.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <vector>

#include "platform/ui/help_window.h"
#include "platform/ui/wait_cursor.h"

namespace toburi {

namespace {

// The control that has the focus when a box or dialog opens has it again once it closes, in
// its window made active again: the window manager may have brought up another of the
// program's windows (the main window under a tool window), and the next keys would go there.
class FocusReturn {
 public:
  FocusReturn() : control_(QApplication::focusWidget()) {}
  ~FocusReturn() {
    if (!control_ || !control_->isVisible() || !control_->isEnabled()) return;
    control_->window()->activateWindow();
    control_->setFocus(Qt::OtherFocusReason);
  }
  FocusReturn(const FocusReturn &) = delete;
  FocusReturn &operator=(const FocusReturn &) = delete;

 private:
  QPointer<QWidget> control_;
};

}  // namespace

QString MessageCaption() {
  return QStringLiteral("とぶり");
}

void QtPrompter::Inform(QWidget *parent, const QString &text) {
  const FocusReturn focus;
  QMessageBox box(QMessageBox::NoIcon, MessageCaption(), text, QMessageBox::Ok, parent);
  const NormalCursor normal;
  box.exec();
}

void QtPrompter::Error(QWidget *parent, const QString &text) {
  const FocusReturn focus;
  QMessageBox box(QMessageBox::Critical, MessageCaption(), text, QMessageBox::Ok, parent);
  const NormalCursor normal;
  box.exec();
}

Prompter::Answer QtPrompter::Ask(QWidget *parent, const QString &text, Buttons buttons) {
  QMessageBox::StandardButtons set;
  QMessageBox::StandardButton escape;
  switch (buttons) {
    case Buttons::kOkCancel:
      set = QMessageBox::Ok | QMessageBox::Cancel;
      escape = QMessageBox::Cancel;
      break;
    case Buttons::kYesNo:
      set = QMessageBox::Yes | QMessageBox::No;
      escape = QMessageBox::No;
      break;
    case Buttons::kYesNoCancel:
    default:
      set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
      escape = QMessageBox::Cancel;
      break;
  }
  const FocusReturn focus;
  QMessageBox box(QMessageBox::Question, MessageCaption(), text, set, parent);
  box.setEscapeButton(escape);
  const NormalCursor normal;
  switch (box.exec()) {
    case QMessageBox::Ok:
      return Answer::kOk;
    case QMessageBox::Yes:
      return Answer::kYes;
    case QMessageBox::No:
      return Answer::kNo;
    default:
      return Answer::kCancel;
  }
}

int QtPrompter::Choose(QWidget *parent, const QString &text, const Choice &choice) {
  const FocusReturn focus;
  QMessageBox box(QMessageBox::Question, MessageCaption(), text, QMessageBox::NoButton, parent);
  std::vector<QPushButton *> made;
  // One role for all, so the buttons stand in the order given.
  for (const QString &caption : choice.buttons)
    made.push_back(box.addButton(caption, QMessageBox::ActionRole));
  auto at = [&](int i) { return i >= 0 && i < static_cast<int>(made.size()) ? made[i] : nullptr; };
  if (QPushButton *preferred = at(choice.preferred)) box.setDefaultButton(preferred);
  if (QPushButton *escape = at(choice.escape)) box.setEscapeButton(escape);
  const NormalCursor normal;
  box.exec();
  for (std::size_t i = 0; i < made.size(); ++i)
    if (box.clickedButton() == made[i]) return static_cast<int>(i);
  return choice.escape;
}

namespace {

// The help button of a file dialog. The system's own dialogs take no extra button, so a
// dialog with help is Qt's.
void AddHelpButton(QFileDialog &dialog, int help_context) {
  // Must come before the search below: the button box is a child widget of Qt's own dialog, and a
  // native dialog has none to find.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  auto *box = dialog.findChild<QDialogButtonBox *>();
  // Without a button box the dialog still opens, only without help.
  if (!box) return;
  QPushButton *help = box->addButton(QStringLiteral("ﾍﾙﾌﾟ(&H)"), QDialogButtonBox::HelpRole);
  // The running file dialog is the active modal widget, so ShowHelp makes the help window its
  // child. The dialog is a local of RunFileDialog, and the help window is destroyed with it when
  // that returns.
  QObject::connect(help, &QPushButton::clicked, &dialog,
                   [help_context] { ShowHelp(help_context); });
}

// The choices, as one row of labelled lists under the file type, the first label in the
// column of the dialog's own labels. Qt's dialog lays itself out on a grid.
std::vector<QComboBox *> AddChoices(QFileDialog &dialog,
                                    const std::vector<Prompter::FileChoice> &choices) {
  std::vector<QComboBox *> lists;
  if (choices.empty()) return lists;
  dialog.setOption(QFileDialog::DontUseNativeDialog);  // the system's dialogs take no rows
  auto *grid = qobject_cast<QGridLayout *>(dialog.layout());
  if (!grid) return lists;
  const int row = grid->rowCount();
  auto *line = new QHBoxLayout;
  for (const Prompter::FileChoice &choice : choices) {
    auto *label = new QLabel(choice.label, &dialog);
    auto *list = new QComboBox(&dialog);
    list->addItems(choice.options);
    if (choice.selected) list->setCurrentIndex(*choice.selected);
    label->setBuddy(list);
    if (lists.empty()) {
      grid->addWidget(label, row, 0);
    } else {
      line->addSpacing(16);
      line->addWidget(label);
    }
    line->addWidget(list);
    lists.push_back(list);
  }
  line->addStretch();
  grid->addLayout(line, row, 1);
  // Tab goes from the file type on to the rows, as the eye does.
  QWidget *before = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
  for (QComboBox *list : lists) {
    if (before) QWidget::setTabOrder(before, list);
    before = list;
  }
  return lists;
}

}  // namespace

std::optional<QString> QtPrompter::RunFileDialog(QWidget *parent, const FileRequest &request,
                                                 bool save) {
  const FocusReturn focus;
  QFileDialog dialog(parent, request.title, request.directory);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  if (save) {
    dialog.setFileMode(QFileDialog::AnyFile);
  } else {
    dialog.setFileMode(request.accept_any_name ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  }
  if (!request.filters.isEmpty()) dialog.setNameFilters(request.filters);
  if (!request.default_suffix.isEmpty()) dialog.setDefaultSuffix(request.default_suffix);
  if (!request.confirm_overwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (!request.proposed_name.isEmpty()) dialog.selectFile(request.proposed_name);
  if (request.help_context != 0) AddHelpButton(dialog, request.help_context);
  const std::vector<QComboBox *> lists = AddChoices(dialog, request.choices);
  const NormalCursor normal;
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  for (std::size_t i = 0; i < lists.size(); ++i)
    if (int *selected = request.choices[i].selected) *selected = lists[i]->currentIndex();
  return dialog.selectedFiles().first();
}

std::optional<QString> QtPrompter::SaveFileName(QWidget *parent, const FileRequest &request) {
  return RunFileDialog(parent, request, true);
}

std::optional<QString> QtPrompter::OpenFileName(QWidget *parent, const FileRequest &request) {
  return RunFileDialog(parent, request, false);
}

}  // namespace toburi
