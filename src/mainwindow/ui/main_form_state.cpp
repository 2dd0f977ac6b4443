// The window's state: caption, availability, tree keys, status panels.
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusTipEvent>

#include "document/ui/forest_model.h"
#include "editor/ui/body_editor.h"
#include "mainwindow/ui/key_state.h"
#include "mainwindow/ui/main_form.h"
#include "mainwindow/ui/panel_bar.h"
#include "mainwindow/ui/title_field.h"
#include "mainwindow/window_state.h"
#include "mainwindow/window_text.h"
#include "navigator/ui/navigator_tree.h"
#include "search/ui/find_form.h"
#include "search/ui/replace_form.h"

namespace toburi {
namespace {

using C = Command;

// A string_view need not end in a null character, so the length is passed along.
QString Text(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// RefreshWindowState runs on each caret selection change in the editor, so an action already in
// the wanted state is left alone.
void Enable(QAction *action, bool on) {
  if (action->isEnabled() != on) action->setEnabled(on);
}

// An empty optional means there is no answer for this action, and it keeps the state it had.
void EnableIfKnown(QAction *action, const std::optional<bool> &on) {
  if (on) Enable(action, *on);
}

void SetStatusHint(QAction *action, const QString &hint) {
  if (action->statusTip() != hint) action->setStatusTip(hint);
}

}  // namespace

// While the menu bar holds the focus, the control that had it before is given instead, so a
// command picked from the menu still applies to that control.
QWidget *TMainForm::FocusedControl() const {
  QWidget *focus = QApplication::focusWidget();
  if (focus && focus == menuBar() && last_focus_) return last_focus_;
  return focus;
}

// Tells which part of the window a command is meant for. The focus may sit on a child widget of an
// editor or of the tree, so descendants count too.
FocusKind TMainForm::CurrentFocus() const {
  const QWidget *focus = FocusedControl();
  if (!focus) return FocusKind::kOther;
  if (focus == eTitle) return FocusKind::kTitleField;
  if (focus == Editor1 || Editor1->isAncestorOf(focus)) return FocusKind::kBodyEditor;
  if (Editor2 && (focus == Editor2 || Editor2->isAncestorOf(focus)))
    return FocusKind::kMakeItemsEditor;
  if (focus == TreeView1) return FocusKind::kTree;
  // A focused child of the tree means an item title is being edited only while TitleEditor()
  // exists; otherwise it counts as the tree itself.
  if (TreeView1->isAncestorOf(focus))
    return TreeView1->TitleEditor() ? FocusKind::kTreeEditing : FocusKind::kTree;
  return FocusKind::kOther;
}

// True while an input method composition is open in the title field, the body editor or the tree's
// in-place edit. With no in-place edit the cast gives null, which counts as not composing.
bool TMainForm::Composing() const {
  if (eTitle->Composing() || Editor1->Composing()) return true;
  auto *editor = qobject_cast<ComposingLineEdit *>(TreeView1->TitleEditor());
  return editor && editor->Composing();
}

// Gathers the facts into WindowInputs, lets ComputeWindowState decide, then applies the result to
// actions, panels, editors and caption. A rule about when a command is available belongs in that
// computation, not among the calls below.
void TMainForm::RefreshWindowState() {
  // With nothing selected the first item is selected before anything is read, so the inputs
  // describe the new selection.
  if (!doc_.selection()) SelectItem(doc_.forest().ItemAt(0));
  const Item *s = doc_.selection();
  WindowInputs in;
  in.doc = &doc_;
  in.selection = s;
  in.focus = CurrentFocus();
  in.field_has_selection = eTitle->hasSelectedText();
  const BodyEditor *editor = FocusedEditor();
  in.editor_has_selection = editor->HasSelection();
  in.editor_can_undo = editor->CanUndo();
  in.editor_can_redo = editor->CanRedo();
  in.clipboard_has_text = clipboard_has_text_;
  // The same test StorePendingEditorText makes after its commit, so text that would not be stored
  // is not reported as pending.
  in.body_pending = Editor1->Modified() && s && !doc_.IsSpecialFolder(s);
  in.read_only = safety_->read_only();
  WindowState st = ComputeWindowState(in);

  const CommandActions &a = actions_;
  Enable(a[C::kInsertBefore], st.items.insert_before);
  Enable(a[C::kAddAfter], st.items.add_after);
  Enable(a[C::kAddChild], st.items.add_child);
  Enable(a[C::kDeleteItem], st.items.delete_item);
  Enable(a[C::kTreeDelete], st.items.delete_item);
  Enable(a[C::kIndent], st.items.indent);
  Enable(a[C::kOutdent], st.items.outdent);
  Enable(a[C::kMoveUp], st.items.move_up);
  Enable(a[C::kMoveDown], st.items.move_down);
  Enable(a[C::kTreeMoveDown], st.items.move_down);

  stbarTree->SetText(0, Text(st.position));
  ShowTreeStatus({});
  SetEditorsEnabled(st.editors_enabled);

  // The main command and its tree counterpart share one answer, so the two cannot disagree.
  EnableIfKnown(a[C::kCut], st.cut);
  EnableIfKnown(a[C::kTreeCut], st.cut);
  EnableIfKnown(a[C::kCopy], st.copy);
  EnableIfKnown(a[C::kTreeCopy], st.copy);
  EnableIfKnown(a[C::kPaste], st.paste);
  EnableIfKnown(a[C::kTreePaste], st.paste);
  EnableIfKnown(a[C::kUndo], st.undo);
  EnableIfKnown(a[C::kRedo], st.redo);
  SetStatusHint(a[C::kUndo], Text(st.undo_hint));
  SetStatusHint(a[C::kRedo], Text(st.redo_hint));
  // The title field's own undo (one level, which a redo takes back) is always there to ask
  // for while it has the focus.
  if (in.focus == FocusKind::kTitleField) {
    // Must stay after the computed undo and redo states, which it overrides.
    Enable(a[C::kUndo], true);
    Enable(a[C::kRedo], true);
  }

  // The find and replace forms may not exist yet; until they do, their commands are disabled.
  Enable(a[C::kFindPrevious], find_form_ && find_form_->CanFindPrevious());
  Enable(a[C::kFindNext], find_form_ && find_form_->CanFindNext());
  Enable(a[C::kReplaceNext], replace_form_ && replace_form_->CanReplaceNext());
  Enable(a[C::kSave], st.save);
  UpdateTreeShortcuts();
  const QString caption = Text(st.caption);
  if (windowTitle() != caption) setWindowTitle(caption);
  safety_->Refresh();
}

bool TMainForm::event(QEvent *e) {
  // The hints of menu entries and buttons (the undo command's names its step) go to the
  // navigator's hint panel: the window has no status bar of its own.
  if (e->type() == QEvent::StatusTip) {
    // Qt sends an empty tip when the pointer leaves an entry, and that blanks the panel again.
    stbarTree->SetText(1, static_cast<QStatusTipEvent *>(e)->tip());
    return true;
  }
  return QMainWindow::event(e);
}

// The title field follows the argument alone, while the body editor also needs the tree page in
// front. Each is switched only on a change.
void TMainForm::SetEditorsEnabled(bool enabled) {
  // Off the tree page the body editor stays disabled until the tree page comes back.
  const bool body =
      enabled && pcNavigator->currentIndex() == static_cast<int>(NavigatorPage::kTree);
  if (Editor1->isEnabled() != body) Editor1->setEnabled(body);
  if (eTitle->isEnabled() != enabled) eTitle->setEnabled(enabled);
}

void TMainForm::UpdateTreeShortcuts() {
  // Compares with the tree itself and not its children, so the tree keys are off while a title is
  // edited in place and the keystrokes reach that edit.
  actions_.SetTreeKeys(FocusedControl() == TreeView1);
}

// Fills panels 1 to 3; panel 0 belongs to Editor1CaretMoved. The overwrite state is read from the
// editor, so a caller that switches it must do so before calling this, as Editor1KeyDown does.
void TMainForm::UpdateKeyStatus() {
  KeyState::Locks locks = key_state_->Read();
  stbarEditor->SetText(1, locks.caps ? Text(kCapsLockText) : QString());
  stbarEditor->SetText(2, locks.num ? Text(kNumLockText) : QString());
  stbarEditor->SetText(3, Text(Editor1->Overwrite() ? kOverwriteText : kInsertText));
}

}  // namespace toburi
