// The title field of the editor pane (eTitle): one line, an undo of one level (a second undo
// takes the first back), a double click selecting the whole title, and the focus on any press.
#pragma once

#include "editor/ui/composing_line_edit.h"

namespace toburi {

class TitleField : public ComposingLineEdit {
  Q_OBJECT

 public:
  explicit TitleField(QWidget *parent = nullptr);

  // Text set by the program: nothing to undo afterwards.
  void SetTitleText(const QString &text);
  // Undo of one level; undoing again takes it back. Redo does the same.
  void UndoOnce();
  bool CanUndoOnce() const { return can_undo_; }
  // The Edit commands' cut and paste, undoable like typing.
  void CutText();
  void PasteText();

 signals:
  void entered();        // eTitleEnter
  void clicked();        // eTitleClick
  void doubleClicked();  // eTitleDblClick, after the title was selected
  void contextMenuWanted(const QPoint &global_pos);

 protected:
  bool event(QEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void inputMethodEvent(QInputMethodEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;
  void dropEvent(QDropEvent *event) override;

 private:
  // Runs an edit of the user's; when it changed the text, the text before it can be undone.
  template <class F>
  void UserEdit(F edit, bool continues_typing);

  QString undo_text_;
  bool can_undo_ = false;
  bool typing_ = false;  // the last edit was typing that the next typed character continues
};

}  // namespace toburi
