// The search and replacement fields.
#include "search/ui/history_combo_box.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include "editor/ui/composing_line_edit.h"
#include "search/ui/search_text.h"

namespace toburi {

HistoryComboBox::HistoryComboBox(TextHistory &history, QWidget *parent)
    : QComboBox(parent), history_(history) {
  // The one-line field of the title and the in-place editor: a click commits a composition
  // where it stands, a pasted line break becomes a blank.
  setLineEdit(new ComposingLineEdit(this));
  setInsertPolicy(QComboBox::NoInsert);  // the history decides what the list holds
  setDuplicatesEnabled(true);
  setMaxVisibleItems(static_cast<int>(kFindHistoryMax));
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(8);
  setCompleter(nullptr);  // no silent completion from the history while typing
  lineEdit()->setValidator(new Cp932Validator(this));
  RefreshList();
}

std::string HistoryComboBox::Bytes() const {
  return ToCp932(currentText());
}

void HistoryComboBox::RefreshList() {
  if (shown_revision_ == history_.revision()) return;
  shown_revision_ = history_.revision();
  QString text = currentText();
  int cursor = lineEdit()->cursorPosition();
  QSignalBlocker quiet(this);
  clear();
  for (const std::string &entry : history_.entries())
    addItem(FromCp932(entry));
  setCurrentIndex(-1);
  setEditText(text);
  lineEdit()->setCursorPosition(cursor);
}

void HistoryComboBox::AddTextToHistory() {
  std::string text = Bytes();
  if (text.empty()) return;
  history_.Add(text);
  RefreshList();
}

void HistoryComboBox::focusInEvent(QFocusEvent *event) {
  RefreshList();
  QComboBox::focusInEvent(event);
}

void HistoryComboBox::focusOutEvent(QFocusEvent *event) {
  // Opening the list or leaving the window is not leaving the field.
  if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
    AddTextToHistory();
  QComboBox::focusOutEvent(event);
}

void HistoryComboBox::showPopup() {
  RefreshList();
  QComboBox::showPopup();
}

}  // namespace toburi
