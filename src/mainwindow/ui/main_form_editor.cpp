// The editor pane: the title field and the body editor as a working copy of the selected item.
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "editor/ui/body_editor.h"
#include "mainwindow/editor_pane_rules.h"
#include "mainwindow/ui/main_form.h"
#include "mainwindow/ui/panel_bar.h"
#include "mainwindow/ui/title_field.h"
#include "mainwindow/window_text.h"
#include "navigator/ui/navigator_tree.h"
#include "platform/cp932_codec.h"
#include "platform/expand_tabs.h"

namespace toburi {
namespace {

QString FromCp932(std::string_view bytes) {
  return QString::fromStdU16String(cp932::DecodeToUtf16(bytes));
}

// Narrower than this the rows would not hold a double-byte character.
constexpr int kMinWrapWidth = 2;

// EditorUpdating for the length of a scope, set back on every path.
class UpdatingScope {
 public:
  explicit UpdatingScope(bool &flag) : flag_(flag), before_(flag) { flag_ = true; }
  ~UpdatingScope() { flag_ = before_; }
  UpdatingScope(const UpdatingScope &) = delete;
  UpdatingScope &operator=(const UpdatingScope &) = delete;

 private:
  bool &flag_;
  bool before_;
};

}  // namespace

void TMainForm::StoreEditorIntoItem(Item *item) {
  // A composition still pending belongs to the text being stored.
  Editor1->CommitComposition();
  UpdatingScope updating(editor_updating_);
  if (tab_to_space_ && Editor1->LineCount() > 0) {
    std::vector<std::string> lines = Editor1->Lines();
    const auto has_tab = [](const std::string &line) { return line.find('\t') != line.npos; };
    if (std::any_of(lines.begin(), lines.end(), has_tab)) {
      // The user sees the blanks from now on; the caret and the view stay where they were.
      // Line by line, so that every line stays, an empty last one too.
      BytePos start = Editor1->SelStart(), length = Editor1->SelLength();
      int top = Editor1->TopRow();
      for (std::string &line : lines)
        line = ExpandTabsInLine(line, Editor1->TabWidth());
      Editor1->setUpdatesEnabled(false);
      Editor1->SetLines(std::move(lines));
      Editor1->SetSelStart(start);
      Editor1->SetSelLength(length);
      Editor1->SetTopRow(top);
      Editor1->setUpdatesEnabled(true);
    }
  }
  if (item) {
    // A step of its own, or part of the command that stores (the placeholder retitle with it).
    HistoryStep step(doc_, step_name::kBody);
    Body body(Editor1->Lines());
    if (!(body == item->body())) doc_.forest().SetBody(item, std::move(body));
    if (!item->body().Empty()) {
      if (auto title = TitleFromFirstLine(item->title(), item->body().FirstLine()))
        doc_.forest().SetTitle(item, *title);
    }
  }
  doc_.modified = true;
  Editor1->SetModified(false);
}

void TMainForm::ShowItemInEditor(Item *item) {
  if (!item) return;
  UpdatingScope updating(editor_updating_);
  std::vector<std::string> lines = item->body().LineStrings();
  Editor1->SetLines(std::move(lines));
  Editor1->SetTopRow(0);
  Editor1->SetModified(false);
  eTitle->SetTitleText(FromCp932(item->title()));
}

void TMainForm::eTitleChange(const QString &) {
  Item *item = doc_.selection();
  if (!item) return;
  // The field's text as it stands: the field may have mended the text (a line break made a
  // blank) while an older change was still being announced.
  std::string title = cp932::EncodeFromUtf16(eTitle->text().toStdU16String());
  if (title != item->title()) {
    // Every keystroke of one visit to the field is one step.
    HistoryStep step(doc_, step_name::kTitle, title_session_);
    doc_.forest().SetTitle(item, std::move(title));
  }
  if (!editor_updating_ && !doc_.modified) {
    doc_.modified = true;
    RefreshWindowState();
  }
}

void TMainForm::Editor1Change() {
  if (editor_updating_) return;
  doc_.modified = true;
  safety_->Edited();
  RefreshWindowState();
}

void TMainForm::Editor1CaretMoved() {
  stbarEditor->SetText(
      0, QString::fromUtf8(CaretPositionText(Editor1->CaretRow(), Editor1->CaretColumn())));
}

void TMainForm::Editor1SelectionChange() {
  RefreshWindowState();
  UpdateEditorScrollBars();
}

void TMainForm::Editor1DblClick() {
  Editor1->SelectTokenAtCaret();
}

void TMainForm::Editor1KeyDown(QKeyEvent *event) {
  // Insert alone switches the overwrite mode; the keyboard panel shows it.
  if (event->key() == Qt::Key_Insert && (event->modifiers() & ~Qt::KeypadModifier) == 0) {
    Editor1->SetOverwrite(!Editor1->Overwrite());
    UpdateKeyStatus();
    event->accept();
  }
}

void TMainForm::FitWrapWidth() {
  const EditorStyle &style = Editor1->Style();
  std::optional<int> wrap =
      FittedWrapWidth(Editor1->width(), style.margin_left + Editor1->LineNumberBarWidth(),
                      Editor1->CharWidth(), style.margin_character);
  if (wrap) Editor1->SetWrapByte(std::max(*wrap, kMinWrapWidth));
}

void TMainForm::Panel3Resize() {
  if (right_wrap_) FitWrapWidth();
  // Setting the selection again keeps the caret and the view on the same text after the rows
  // were wrapped anew.
  BytePos start = Editor1->SelStart(), length = Editor1->SelLength();
  int top = Editor1->TopRow();
  Editor1->SetSelStart(0);
  Editor1->SetSelStart(start);
  Editor1->SetSelLength(length);
  Editor1->SetTopRow(top);
}

void TMainForm::UpdateEditorScrollBars() {
  // Showing or hiding a bar repaints the editor, which asks again: once is enough.
  if (scroll_bars_updating_) return;
  scroll_bars_updating_ = true;
  NeededScrollBars need =
      ScrollBarsFor(Editor1->WrapByte(), Editor1->VisibleColumnCount(), Editor1->CaretColumn(),
                    Editor1->RowCount(), Editor1->VisibleRowCount());
  ScrollBars bars = need.horizontal && need.vertical ? ScrollBars::Both
                    : need.horizontal                ? ScrollBars::Horizontal
                    : need.vertical                  ? ScrollBars::Vertical
                                                     : ScrollBars::None;
  if (Editor1->GetScrollBars() != bars) Editor1->SetScrollBars(bars);
  scroll_bars_updating_ = false;
}

void TMainForm::FocusKey(Command command) {
  if (Composing()) return;
  switch (command) {
    case Command::kFocusTitle:
      eTitle->setFocus(Qt::ShortcutFocusReason);
      break;
    case Command::kFocusPages:
      pcNavigator->setFocus(Qt::ShortcutFocusReason);
      break;
    case Command::kFocusToggle:
    default:
      if (QApplication::focusWidget() == Editor1) {
        pcNavigator->setFocus(Qt::ShortcutFocusReason);
        NavigatorControl()->setFocus(Qt::ShortcutFocusReason);
      } else if (!Editor1->isEnabled() &&
                 pcNavigator->currentIndex() == static_cast<int>(NavigatorPage::kMakeItems)) {
        // The body editor waits for the tree page: the key goes to the page's editor.
        Editor2->setFocus(Qt::ShortcutFocusReason);
      } else {
        Editor1->setFocus(Qt::ShortcutFocusReason);
      }
      break;
  }
}

void TMainForm::RunEdit(EditCommand command) {
  FocusKind focus = CurrentFocus();
  EditRoute route = RouteEdit(command, focus);
  BodyEditor *editor = FocusedEditor();
  switch (route.target) {
    case EditTarget::kEditor:
      switch (command) {
        case EditCommand::kUndo:
          editor->Undo();
          break;
        case EditCommand::kRedo:
          editor->Redo();
          break;
        case EditCommand::kCut:
          editor->CutToClipboard();
          break;
        case EditCommand::kCopy:
          editor->CopyToClipboard();
          break;
        case EditCommand::kPaste:
          editor->PasteFromClipboard();
          break;
        case EditCommand::kSelectAll:
          editor->SelectAll();
          break;
        case EditCommand::kTreeMenuPaste:
          break;
      }
      if (route.add_to_jump_history) AddToJumpHistory();
      if (route.refresh) RefreshWindowState();
      break;
    case EditTarget::kField:
      switch (command) {
        case EditCommand::kUndo:
        case EditCommand::kRedo:
          eTitle->UndoOnce();
          break;
        case EditCommand::kCut:
          eTitle->CutText();
          break;
        case EditCommand::kCopy:
          eTitle->copy();
          break;
        case EditCommand::kPaste:
        case EditCommand::kTreeMenuPaste:
          eTitle->PasteText();
          break;
        case EditCommand::kSelectAll:
          eTitle->selectAll();
          break;
      }
      break;
    case EditTarget::kInPlaceEdit:
      if (QLineEdit *edit = TreeView1->TitleEditor()) {
        if (command == EditCommand::kCut) edit->cut();
        if (command == EditCommand::kCopy) edit->copy();
        if (command == EditCommand::kPaste || command == EditCommand::kTreeMenuPaste) edit->paste();
      }
      break;
    case EditTarget::kItems:
      RunItemCommand(command == EditCommand::kCut    ? Command::kTreeCut
                     : command == EditCommand::kCopy ? Command::kTreeCopy
                                                     : Command::kTreePaste);
      break;
    case EditTarget::kHistory:
      ReplayStep(command == EditCommand::kRedo);
      break;
    case EditTarget::kNothing:
      break;
  }
}

}  // namespace toburi
