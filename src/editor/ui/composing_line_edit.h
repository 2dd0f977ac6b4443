// A one-line edit field that knows when an input method is composing in it: while preedit
// text is pending, Enter, Tab and Escape do nothing and no window shortcut fires, so no
// command acts on a key meant for the composition, and a click commits the composition where
// it stands. What it holds is one line of what CP932 can hold: a character typed or pasted
// that CP932 lacks becomes "?" as it enters, and a line break pasted into it a blank. The
// title field, the in-place title editor and the find and replace fields are all of it.
#pragma once

#include <QLineEdit>

namespace toburi {

class ComposingLineEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit ComposingLineEdit(QWidget *parent = nullptr);

  bool Composing() const { return composing_; }
  // Ends a pending composition by putting what it shows into the text, as the input
  // method's own commit would. Called before the text is taken (a save, the close question).
  void CommitComposition();

 protected:
  bool event(QEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void inputMethodEvent(QInputMethodEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;

 private:
  void KeepToCp932(const QString &text);

  bool composing_ = false;
  QString preedit_;  // what the composition shows
};

// True for the keys that end or leave an edit: Enter, Return, Tab, Backtab and Escape.
bool IsEditEndingKey(int key);

}  // namespace toburi
