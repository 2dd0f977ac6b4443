// The title field.
#include "mainwindow/ui/title_field.h"

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace toburi {
namespace {

// Gives the title field a one-step undo of its own. Keys, input method, drops, cut and paste go
// through UserEdit, which compares the text before and after and keeps the old one when a new step
// starts. UndoOnce swaps the current text with the kept one, so a second undo acts as redo.
// SetTitleText forgets the step.
bool IsUndoOrRedo(const QKeyEvent *e) {
  return e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo);
}

}  // namespace

TitleField::TitleField(QWidget *parent) : ComposingLineEdit(parent) {
  setObjectName(QStringLiteral("eTitle"));
  setContextMenuPolicy(Qt::DefaultContextMenu);
}

void TitleField::SetTitleText(const QString &text) {
  setText(text);
  can_undo_ = false;
  typing_ = false;
}

template <class F>
void TitleField::UserEdit(F edit, bool continues_typing) {
  const QString before = text();
  edit();
  if (text() == before) return;
  // A run of typing is one step, as in a plain edit control; anything else starts a new one.
  if (!(continues_typing && typing_)) {
    undo_text_ = before;
    can_undo_ = true;
  }
  typing_ = continues_typing;
}

void TitleField::UndoOnce() {
  if (!can_undo_) return;
  QString now = text();
  setText(undo_text_);
  // setText() does not emit textEdited, so listeners are told here.
  emit textEdited(text());
  undo_text_ = now;
  typing_ = false;
}

void TitleField::CutText() {
  UserEdit([&] { cut(); }, false);
}

void TitleField::PasteText() {
  UserEdit([&] { paste(); }, false);
}

bool TitleField::event(QEvent *e) {
  // Undo and redo are the field's own one-level undo, never the line edit's list.
  if (e->type() == QEvent::ShortcutOverride && !Composing() &&
      IsUndoOrRedo(static_cast<QKeyEvent *>(e))) {
    // Accepting the override makes Qt deliver the key to keyPressEvent instead of triggering a
    // shortcut.
    e->accept();
    return true;
  }
  return ComposingLineEdit::event(e);
}

void TitleField::keyPressEvent(QKeyEvent *e) {
  if (!Composing() && IsUndoOrRedo(e)) {
    UndoOnce();
    e->accept();
    return;
  }
  const bool typed = !e->text().isEmpty() && e->text().at(0).isPrint() &&
                     !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  UserEdit([&] { ComposingLineEdit::keyPressEvent(e); }, typed);
  // An arrow key changes no text, so UserEdit leaves typing_ set and the run is ended here. Shift
  // is exempt, or every capital would start a new step.
  if (!typed && e->key() != Qt::Key_Shift) typing_ = false;
}

void TitleField::inputMethodEvent(QInputMethodEvent *e) {
  UserEdit([&] { ComposingLineEdit::inputMethodEvent(e); }, true);
}

void TitleField::dropEvent(QDropEvent *e) {
  UserEdit([&] { ComposingLineEdit::dropEvent(e); }, false);
}

void TitleField::mousePressEvent(QMouseEvent *e) {
  if (!hasFocus()) setFocus(Qt::MouseFocusReason);
  typing_ = false;
  ComposingLineEdit::mousePressEvent(e);
}

void TitleField::mouseReleaseEvent(QMouseEvent *e) {
  ComposingLineEdit::mouseReleaseEvent(e);
  emit clicked();
}

void TitleField::mouseDoubleClickEvent(QMouseEvent *e) {
  ComposingLineEdit::mouseDoubleClickEvent(e);
  selectAll();
  emit doubleClicked();
}

void TitleField::focusInEvent(QFocusEvent *e) {
  ComposingLineEdit::focusInEvent(e);
  emit entered();
}

void TitleField::contextMenuEvent(QContextMenuEvent *e) {
  emit contextMenuWanted(e->globalPos());
  e->accept();
}

}  // namespace toburi
