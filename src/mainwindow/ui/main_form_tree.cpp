// The navigator tree: selection changes, the item commands, the jump history, drag and drop.
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>

#include "document/availability.h"
#include "document/ui/forest_model.h"
#include "editor/ui/body_editor.h"
#include "mainwindow/ui/main_form.h"
#include "mainwindow/ui/title_field.h"
#include "mainwindow/window_state.h"
#include "navigator/ui/navigator_tree.h"
#include "platform/cp932_codec.h"
#include "platform/ui/prompter.h"

namespace toburi {
namespace {

using C = Command;

// The display form is applied after decoding, one UTF-16 unit for one, so the length does not
// change.
QString FromCp932(std::string_view bytes) {
  QString text = QString::fromStdU16String(cp932::DecodeToUtf16(bytes));
  for (QChar &c : text)
    c = QChar(cp932::DisplayForm(c.unicode()));
  return text;
}

// Redrawing of a widget suspended for a scope and resumed on every path.
class NoUpdates {
 public:
  // The earlier state is kept, so a widget already suspended by an outer scope stays suspended
  // when this one ends.
  explicit NoUpdates(QWidget *w) : w_(w), was_(w->updatesEnabled()) {
    w_->setUpdatesEnabled(false);
  }
  ~NoUpdates() { w_->setUpdatesEnabled(was_); }
  // A copy would resume redrawing at its own end, while the first guard is still in force.
  NoUpdates(const NoUpdates &) = delete;
  NoUpdates &operator=(const NoUpdates &) = delete;

 private:
  QWidget *w_;
  bool was_;
};

}  // namespace

// --- Selection ----------------------------------------------------------------------------

void TMainForm::SelectItem(Item *item) {
  if (!item) return;
  QModelIndex index = TreeView1->IndexOf(item);
  if (TreeView1->currentIndex() != index)
    TreeView1->setCurrentIndex(index);
  else
    doc_.Select(item);
  TreeView1->scrollTo(index);
}

// Runs while the document's selection is still the item being left: AddToJumpHistory reads that
// selection, not the argument. A special folder's text is not stored.
void TMainForm::TreeView1Changing(Item *leaving, Item *) {
  if (doc_.loading || !leaving) return;
  // Read once before storing, so the history step does not depend on what storing does to the
  // flag.
  const bool modified = Editor1->Modified();
  if (!doc_.IsSpecialFolder(leaving) && modified) StoreEditorIntoItem(leaving);
  if (modified) AddToJumpHistory();
}

void TMainForm::TreeView1Change(Item *item) {
  doc_.Select(item);
  if (doc_.loading || !item) return;
  // Wherever the selection came from (keys, commands, jumps, find results), it is in sight.
  TreeView1->scrollTo(TreeView1->IndexOf(item));
  ShowItemInEditor(item);
  RefreshWindowState();
  UpdateTreeReadOnly(item);
  title_editing_ = false;
  TreeView1->SetTitleEditing(false);
}

void TMainForm::TreeView1Collapsed(const QModelIndex &index) {
  if (doc_.loading) return;
  // Through the selection change: the editor's text goes into the item left, as it would.
  if (Item *select = ItemClosed(doc_, ForestModel::ItemOf(index)).select) SelectItem(select);
}

// Stores typed text at the press, before a drag or another action can use the item, and without
// waiting for a selection change.
void TMainForm::TreeView1MouseDown() {
  if (Editor1->Modified() && doc_.selection() && !doc_.IsSpecialFolder(doc_.selection()))
    StoreEditorIntoItem(doc_.selection());
  RefreshWindowState();
}

// In-place editing needs the direct_edit_ setting and an ordinary item; null or a special folder
// turns it off.
void TMainForm::UpdateTreeReadOnly(const Item *item) {
  TreeView1->SetInPlaceEditing(direct_edit_ && item && !doc_.IsSpecialFolder(item));
}

void TMainForm::TreeContextMenu(const QPoint &global_pos) {
  // Only the trash itself gets its own menu; an item lying inside it gets the ordinary tree menu.
  QMenu *menu = doc_.selection() == doc_.TrashItem() ? menus_.pmTrash : menus_.pmTree;
  menu->popup(global_pos);
}

void TMainForm::TitleEditAccepted(const QString &text) {
  // Through the title field, which stores the title and marks the document; one step.
  HistoryStep step(doc_, step_name::kTitle);
  eTitle->setText(text);
  title_editing_ = false;
  TreeView1->SetTitleEditing(false);
}

// --- Jump history -------------------------------------------------------------------------

void TMainForm::AddToJumpHistory() {
  Item *s = doc_.selection();
  if (!s || doc_.IsSpecialFolder(s)) return;
  jump_history_.Add(s);
}

// Empties the list alone. Menu entries already built stay until RebuildJumpMenu runs, and their
// handlers then find no match and do nothing.
void TMainForm::ClearJumpHistory() {
  jump_history_.Clear();
}

void TMainForm::RebuildJumpMenu() {
  // Deleting an action also takes it out of the menu. Only entries recorded here are deleted, so
  // other actions in pmJump survive.
  for (QAction *entry : jump_entries_)
    delete entry;
  jump_entries_.clear();
  for (Item *item : jump_history_.items()) {
    QString caption = FromCp932(item->title());
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));  // a title's "&" is no accelerator
    auto *entry = new QAction(caption, menus_.pmJump);
    // The captured pointer is compared with the history before it is used, so an item no longer
    // listed there is never followed.
    connect(entry, &QAction::triggered, this, [this, item] {
      // The entry may outlive a change of the history only while its menu is open.
      for (Item *i : jump_history_.items())
        if (i == item) return SelectItem(item);
    });
    menus_.pmJump->addAction(entry);
    jump_entries_.push_back(entry);
  }
}

// --- Item commands ------------------------------------------------------------------------

void TMainForm::RunItemCommand(Command command) {
  // Keys reach the commands even when their entry shows unavailable for a moment; a command
  // that does not apply does nothing. No key reaches here while a composition is pending (the
  // keys are the input method's); a toolbar click takes the composition in first, as opening
  // a menu does.
  CommitPendingInput();
  ItemCommands items = AvailableItemCommands(doc_, doc_.selection());
  if (!ItemCommandAvailable(items, command)) return;
  switch (command) {
    case C::kInsertBefore:
      return RunItemOperation(&InsertItemBefore, true, step_name::kInsertItem);
    case C::kAddAfter:
      return RunItemOperation(&AddItemAfter, true, step_name::kInsertItem);
    case C::kAddChild:
      return RunItemOperation(&AddChildItem, true, step_name::kInsertItem);
    case C::kDeleteItem:
    case C::kTreeDelete:
      return DeleteItemCommand();
    case C::kOutdent:
      return RunItemOperation(&OutdentItem, true, step_name::kChangeLevel);
    case C::kIndent:
      return RunItemOperation(&IndentItem, true, step_name::kChangeLevel);
    case C::kMoveUp:
      return RunItemOperation(&MoveItemUp, true, step_name::kMoveItem);
    case C::kMoveDown:
    case C::kTreeMoveDown:
      return RunItemOperation(&MoveItemDown, true, step_name::kMoveItem);
    case C::kTreeCut:
      if (CanCutItem(doc_, doc_.selection())) RunItemOperation(&CutItem, true, step_name::kCutItem);
      return;
    case C::kTreeCopy:
      if (!CanCopyItem(doc_, doc_.selection())) return;
      // The copy is made now: it must carry the text typed so far.
      if (Editor1->Modified()) {
        StoreEditorIntoItem(doc_.selection());
        AddToJumpHistory();
      }
      return RunItemOperation(&CopyItem, true, step_name::kCopyItem);
    case C::kTreePaste:
      if (CanPasteItems(doc_, doc_.selection()))
        RunItemOperation(&PasteItems, false, step_name::kPasteItems);
      return;
    case C::kEmptyTrash:
    case C::kEmptyTrashMenu:
      return EmptyTrashCommand();
    case C::kExpandAll:
      return ApplyOperationResult(ExpandAll(doc_));
    case C::kCollapseAll:
      return CollapseAllCommand();
    case C::kJumpMain:
      return ApplyOperationResult(JumpTo(doc_.MainTitleItem()));
    case C::kJumpWork:
      return ApplyOperationResult(JumpTo(doc_.WorkFolderItem()));
    case C::kJumpTrash:
      return ApplyOperationResult(JumpTo(doc_.TrashItem()));
    default:
      return;
  }
}

void TMainForm::RunItemOperation(OperationResult (*operation)(Document &), bool focus_tree,
                                 const char *step) {
  if (focus_tree && !TreeView1->hasFocus()) TreeView1->setFocus(Qt::OtherFocusReason);
  // Moves take the item's latest text with it, and are no selection change that would store.
  const bool moves = operation == &MoveItemUp || operation == &MoveItemDown ||
                     operation == &OutdentItem || operation == &IndentItem;
  if (moves && Editor1->Modified() && !doc_.IsSpecialFolder(doc_.selection()))
    StoreEditorIntoItem(doc_.selection());
  // One step: the change and what the selection change after it stores.
  HistoryStep recorded(doc_, step);
  // The row at the top before the rows change: cut and paste keep it there.
  const QPersistentModelIndex top = TreeView1->indexAt(QPoint(1, 1));
  OperationResult result;
  {
    // New items and outdents repaint the tree once.
    const bool quiet = operation == &InsertItemBefore || operation == &AddItemAfter ||
                       operation == &AddChildItem || operation == &OutdentItem;
    std::optional<NoUpdates> frozen;
    if (quiet) frozen.emplace(TreeView1);
    result = operation(doc_);
  }
  ApplyOperationResult(result, ForestModel::ItemOf(top));
}

void TMainForm::ReplayStep(bool redo) {
  if (Composing()) return;
  Item *s = doc_.selection();
  const bool pending = Editor1->Modified() && s && !doc_.IsSpecialFolder(s);
  if (redo && pending) return;  // the text typed comes first: a redo would drop it
  // What was typed and not stored yet is a step of its own, the first one undone.
  StorePendingEditorText();
  if (!(redo ? doc_.history().CanRedo() : doc_.history().CanUndo())) return;
  Item *select = redo ? doc_.Redo() : doc_.Undo();
  TreeView1->FinishExpansion();
  // Shown where it is, its ancestors opened; the editor shows what the step left there.
  if (select) SelectItem(select);
  if (Item *now = doc_.selection()) {
    ShowItemInEditor(now);
    UpdateTreeReadOnly(now);
  }
  RefreshWindowState();
}

void TMainForm::ApplyOperationResult(const OperationResult &r, Item *top_before) {
  // The steps below expect the main title as a load leaves it.
  TreeView1->FinishExpansion();
  if (!r.message.empty()) {
    prompter_->Inform(this, QString::fromUtf8(r.message));
    return;
  }
  if (r.select) SelectItem(r.select);
  for (const ViewStep &step : r.view) {
    QModelIndex index = TreeView1->IndexOf(step.item);
    switch (step.kind) {
      case ViewStep::Kind::kExpand:
        TreeView1->expand(index);
        break;
      case ViewStep::Kind::kExpandSubtree:
        ExpandSubtree(step.item);
        break;
      case ViewStep::Kind::kCollapse:
        TreeView1->collapse(index);
        break;
      case ViewStep::Kind::kCollapseSubtree:
        CollapseSubtree(step.item);
        break;
    }
  }
  if (r.keep_first_visible_row && top_before && RowShown(top_before))
    TreeView1->scrollTo(TreeView1->IndexOf(top_before), QAbstractItemView::PositionAtTop);
  else if (r.select)
    TreeView1->scrollTo(TreeView1->IndexOf(r.select));
  if (r.changed || r.select) RefreshWindowState();
}

bool TMainForm::RowShown(const Item *item) const {
  // A row under a closed one is not shown (scrolling to it would open its parents).
  for (const Item *up = item->parent(); up; up = up->parent())
    if (!TreeView1->isExpanded(TreeView1->IndexOf(up))) return false;
  return true;
}

void TMainForm::ExpandSubtree(Item *item) {
  if (item) TreeView1->ExpandSubtree(TreeView1->IndexOf(item));
}

void TMainForm::CollapseSubtree(Item *item) {
  if (item) TreeView1->CollapseSubtree(TreeView1->IndexOf(item));
}

void TMainForm::DeleteItemCommand() {
  if (prompter_->Ask(this, QString::fromUtf8("現在の項目を削除してよろしいですか"),
                     Prompter::Buttons::kOkCancel) != Prompter::Answer::kOk)
    return;
  RunItemOperation(&DeleteItem, true, step_name::kDeleteItem);
}

void TMainForm::EmptyTrashCommand() {
  if (prompter_->Ask(this, QString::fromUtf8("ゴミ箱を空にします。よろしいですか？"),
                     Prompter::Buttons::kYesNo) != Prompter::Answer::kYes)
    return;
  RunItemOperation(&EmptyTrash, false, step_name::kEmptyTrash);
}

void TMainForm::CollapseAllCommand() {
  Item *s = doc_.selection();
  // Must precede the collapse, because ShowItemInEditor below fills the editor from the item again
  // and unsaved typing would be lost.
  if (Editor1->Modified() && s && !doc_.IsSpecialFolder(s)) StoreEditorIntoItem(s);
  ApplyOperationResult(CollapseAll(doc_));
  // Done whatever the result says, since collapsing may leave another item selected.
  ShowItemInEditor(doc_.selection());
  RefreshWindowState();
}

void TMainForm::DropOnTree(const QModelIndex &target, DropMode mode) {
  Item *s = doc_.selection();
  Item *t = ForestModel::ItemOf(target);
  if (!s || !t || !DropAccepted(doc_, s, t, mode)) return;
  HistoryStep step(doc_, step_name::kMoveItem);
  ApplyOperationResult(DropItem(doc_, s, t, mode));
  // The dragged item stays the selection: a closed target opens to show it where it went,
  // so the selection is never a hidden row (the trash itself is selected after a drop there).
  if (doc_.selection() == s) TreeView1->scrollTo(TreeView1->IndexOf(s));
}

// Keys I, J and K mean up, outdent and down; any other key indents, so callers must pass only the
// four intended keys. Going through RunItemCommand keeps the composing and availability checks.
void TMainForm::IjklMove(int key) {
  Command command = key == Qt::Key_I   ? C::kMoveUp
                    : key == Qt::Key_J ? C::kOutdent
                    : key == Qt::Key_K ? C::kMoveDown
                                       : C::kIndent;
  RunItemCommand(command);
}

bool TMainForm::TakeItemKey(const QKeyEvent *event) {
  // A key reaches the tree when its action is disabled, and the tree would move the selection
  // or close a row with it: the keys of the item commands are the window's whether or not the
  // command applies, and the command, which asks again, does nothing when it does not.
  static constexpr Command kKeyed[] = {C::kInsertBefore, C::kAddAfter, C::kAddChild, C::kDeleteItem,
                                       C::kOutdent,      C::kIndent,   C::kMoveUp,   C::kMoveDown,
                                       C::kCut,          C::kCopy,     C::kPaste};
  const QKeyCombination pressed(event->modifiers() & ~Qt::KeypadModifier,
                                static_cast<Qt::Key>(event->key()));
  for (Command c : kKeyed) {
    for (const QKeySequence &keys : CommandKeys(c)) {
      if (keys.count() != 1 || keys[0] != pressed) continue;
      if (c == C::kCut || c == C::kCopy || c == C::kPaste)
        RunEdit(c == C::kCut    ? EditCommand::kCut
                : c == C::kCopy ? EditCommand::kCopy
                                : EditCommand::kPaste);
      else
        RunItemCommand(c);
      return true;
    }
  }
  return false;
}

}  // namespace toburi
