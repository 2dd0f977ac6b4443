// The composing-aware edit field.
#include "editor/ui/composing_line_edit.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "editor/ui/composition_commits.h"
#include "platform/cp932_codec.h"

namespace toburi {

bool IsEditEndingKey(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab ||
         key == Qt::Key_Backtab || key == Qt::Key_Escape;
}

ComposingLineEdit::ComposingLineEdit(QWidget *parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textEdited, this, &ComposingLineEdit::KeepToCp932);
  WatchForRepeatedCommits();
}

void ComposingLineEdit::KeepToCp932(const QString &text) {
  // A line break pasted or dropped into the one line becomes the blank the field shows for
  // it (a title never holds one: it would break the tree's rows and every export).
  QString one_line = text;
  one_line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  one_line.replace(QLatin1Char('\r'), QLatin1Char(' '));
  one_line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  bool lossy = false;
  std::string bytes = cp932::EncodeFromUtf16(one_line.toStdU16String(), &lossy);
  if (!lossy && one_line == text) return;
  int cursor = cursorPosition() - static_cast<int>(text.size() - one_line.size());
  setText(lossy ? QString::fromStdU16String(cp932::DecodeToUtf16(bytes)) : one_line);
  setCursorPosition(cursor);
}

bool ComposingLineEdit::event(QEvent *e) {
  // While composing, every key belongs to the input method, never to a window shortcut.
  if (e->type() == QEvent::ShortcutOverride && composing_) {
    e->accept();
    return true;
  }
  // Tab would otherwise move the focus before keyPressEvent sees it.
  if (e->type() == QEvent::KeyPress && composing_ &&
      IsEditEndingKey(static_cast<QKeyEvent *>(e)->key())) {
    e->accept();
    return true;
  }
  return QLineEdit::event(e);
}

void ComposingLineEdit::keyPressEvent(QKeyEvent *e) {
  if (composing_ && IsEditEndingKey(e->key())) {
    e->accept();
    return;
  }
  QLineEdit::keyPressEvent(e);
}

void ComposingLineEdit::inputMethodEvent(QInputMethodEvent *e) {
  composing_ = !e->preeditString().isEmpty();
  preedit_ = e->preeditString();
  QString before = text();
  QLineEdit::inputMethodEvent(e);
  if (!e->commitString().isEmpty() && text() != before) KeepToCp932(text());
}

void ComposingLineEdit::CommitComposition() {
  if (!composing_) return;
  EndComposition(
      this, preedit_, [this] { return composing_; },
      [this] {
        QInputMethodEvent commit;
        commit.setCommitString(preedit_);
        QApplication::sendEvent(this, &commit);
      });
}

void ComposingLineEdit::mousePressEvent(QMouseEvent *e) {
  // A click ends the composition where it stands; left to the line edit, fcitx5 would keep it
  // and commit it at the click point on the next key.
  CommitComposition();
  QLineEdit::mousePressEvent(e);
}

void ComposingLineEdit::focusOutEvent(QFocusEvent *e) {
  // Qt has the input method commit into this field before the focus leaves it.
  composing_ = false;
  QLineEdit::focusOutEvent(e);
}

}  // namespace toburi
