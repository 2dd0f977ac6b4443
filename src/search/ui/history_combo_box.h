// An editable text field with a drop-down history (the search and replacement fields): the
// list mirrors a TextHistory, the text is CP932 underneath, and characters CP932 cannot hold
// show as "?" as they are typed or pasted.
#pragma once

#include <QComboBox>
#include <string>

#include "search/text_history.h"

namespace toburi {

class HistoryComboBox : public QComboBox {
  Q_OBJECT

 public:
  HistoryComboBox(TextHistory &history, QWidget *parent = nullptr);  // history not owned

  std::string Bytes() const;
  bool IsEmpty() const { return currentText().isEmpty(); }
  // The text at the top of the history; the field keeps showing it.
  void AddTextToHistory();
  // Fills the list again when the history changed since (another window shares it).
  void RefreshList();

 protected:
  void focusInEvent(QFocusEvent *event) override;
  // Leaving the field for another control of the window adds its text to the history.
  void focusOutEvent(QFocusEvent *event) override;
  void showPopup() override;

 private:
  TextHistory &history_;
  unsigned shown_revision_ = ~0u;
};

}  // namespace toburi
