// The body editor's input: keys, mouse, input methods, drops, the clipboard and the edits
// they make. Every edit runs in one edit group, so it is one undo step and one change notice.
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

#include "editor/ui/body_editor.h"
#include "editor/ui/qt_cp932.h"
#include "platform/cp932_codec.h"

namespace toburi {

using editor::EditGroup;
using editor::RowRef;
using editor::TextPosition;

// --- Edits --------------------------------------------------------------------------------

// Typing where a free caret stands past the line's end first fills the gap with blanks.
void BodyEditor::PadFreeCaret() {
  if (caret_.extra <= 0) return;
  std::string blanks(static_cast<std::size_t>(caret_.extra), ' ');
  caret_.extra = 0;
  caret_.pos = store_.Insert(caret_.pos, blanks);
}

void BodyEditor::ReplaceSelection(std::string_view bytes) {
  Caret c;
  {
    EditGroup group(store_);
    c.pos = InsertOverSelection(bytes);
  }
  MoveCaret(c, false);
}

// The edit of typing, inside the caller's edit group: the selection goes, a free caret's gap
// is filled, in overwrite mode as many characters as are typed are replaced (never a line
// break), then the bytes go in. Returns their end; the caret is left at their start.
TextPosition BodyEditor::InsertOverSelection(std::string_view bytes) {
  TextPosition from = std::min(anchor_, caret_.pos), to = std::max(anchor_, caret_.pos);
  if (from != to) {
    store_.Erase(from, to);
    caret_ = {from, 0, false};
    anchor_ = from;
  } else {
    PadFreeCaret();
    from = caret_.pos;
    if (overwrite_ && bytes.find_first_of("\r\n") == std::string_view::npos) {
      const std::string &line = store_.Line(from.line);
      BytePos end = from.byte;
      for (BytePos p = 0; p < bytes.size() && end < line.size(); p = cp932::NextCharStart(bytes, p))
        end = cp932::NextCharStart(line, end);
      store_.Erase(from, {from.line, end});
    }
  }
  return store_.Insert(from, bytes);
}

void BodyEditor::InsertText(std::string_view bytes) {
  CommitComposition();
  ReplaceSelection(bytes);
}

void BodyEditor::DeleteSelectionIfAny() {
  if (HasSelection()) ReplaceSelection({});
}

void BodyEditor::Backspace() {
  if (HasSelection()) return DeleteSelectionIfAny();
  if (caret_.extra > 0) {
    Caret c = caret_;
    --c.extra;
    return MoveCaret(c, false);
  }
  TextPosition at = caret_.pos;
  TextPosition from = at;
  if (at.byte > 0) {
    from = store_.Clamp({at.line, at.byte - 1});  // the character before the caret
  } else if (at.line > 0) {
    from = {at.line - 1, store_.Line(at.line - 1).size()};
  } else {
    return;
  }
  store_.Erase(from, at);
  Caret c;
  c.pos = from;
  MoveCaret(c, false);
}

void BodyEditor::DeleteForward() {
  if (HasSelection()) return DeleteSelectionIfAny();
  TextPosition at = caret_.pos;
  const bool at_end = at.byte >= store_.Line(at.line).size();
  if (at_end && at.line + 1 >= store_.LineCount()) return;
  {
    EditGroup group(store_);
    // Past a free caret the next line is joined after the blanks that reach the caret.
    if (at_end) PadFreeCaret();
    at = caret_.pos;
    const std::string &line = store_.Line(at.line);
    TextPosition to = at_end ? TextPosition{at.line + 1, 0}
                             : TextPosition{at.line, cp932::NextCharStart(line, at.byte)};
    store_.Erase(at, to);
  }
  Caret c;
  c.pos = at;
  MoveCaret(c, false);
}

void BodyEditor::Undo() {
  CommitComposition();
  Caret c;
  c.pos = store_.Undo(caret_.pos);
  MoveCaret(c, false);
}

void BodyEditor::Redo() {
  CommitComposition();
  Caret c;
  c.pos = store_.Redo(caret_.pos);
  MoveCaret(c, false);
}

void BodyEditor::CopyToClipboard() {
  if (!HasSelection()) return;
  QApplication::clipboard()->setText(ForOtherPrograms(SelectedText()));
}

void BodyEditor::CutToClipboard() {
  CommitComposition();
  if (!HasSelection()) return;
  CopyToClipboard();
  DeleteSelectionIfAny();
}

// Every selection also becomes the X11 primary selection, for a middle click elsewhere; a
// selection the mouse is still making is handed over when the button is released.
void BodyEditor::SchedulePrimarySelection() {
  if (primary_pending_ || mouse_selecting_ || !QApplication::clipboard()->supportsSelection())
    return;
  primary_pending_ = true;
  QTimer::singleShot(0, this, [this] {
    primary_pending_ = false;
    if (HasSelection())
      QApplication::clipboard()->setText(ForOtherPrograms(SelectedText()), QClipboard::Selection);
  });
}

// Pasted text may break lines with LF, CR LF or CR; the editor's lines keep CR LF. What
// CP932 cannot hold arrives as "?", so the editor shows what will be stored.
void BodyEditor::PasteFromClipboard() {
  CommitComposition();
  QString text = QApplication::clipboard()->text();
  if (text.isEmpty()) return;
  ReplaceSelection(ToCp932(text));
}

// --- Caret moves --------------------------------------------------------------------------

void BodyEditor::MoveHorizontally(bool right, bool extend) {
  if (!extend && HasSelection()) {
    Caret c;
    c.pos = right ? std::max(anchor_, caret_.pos) : std::min(anchor_, caret_.pos);
    return MoveCaret(c, false);
  }
  const std::string &line = store_.Line(caret_.pos.line);
  Caret c = caret_;
  c.at_row_end = false;
  if (!right) {
    if (c.extra > 0) {
      --c.extra;
    } else if (c.pos.byte > 0) {
      c.pos = store_.Clamp({c.pos.line, c.pos.byte - 1});
    } else if (c.pos.line > 0) {
      c.pos = {c.pos.line - 1, store_.Line(c.pos.line - 1).size()};
    }
    return MoveCaret(c, extend);
  }
  if (caret_.at_row_end) {
    // Shown at the end of a wrapped row: Right goes to the start of the next row, the
    // same byte, rather than over its first character.
  } else if (c.pos.byte < line.size()) {
    c.pos.byte = cp932::NextCharStart(line, c.pos.byte);
  } else if (free_caret_ &&
             CaretColumn() < (layout_.EffectiveWrap() > 0 ? layout_.EffectiveWrap() : 4096)) {
    ++c.extra;
  } else if ((!free_caret_ || next_line_) && c.pos.line + 1 < store_.LineCount()) {
    c = {};
    c.pos = {caret_.pos.line + 1, 0};
  }
  MoveCaret(c, extend);
}

void BodyEditor::MoveVertically(int rows, bool extend) {
  RowRef row = CaretRef();
  for (int i = 0; i < std::abs(rows); ++i)
    row = rows > 0 ? layout_.NextRow(row) : layout_.PreviousRow(row);
  MoveCaretToRowColumn(row, goal_column_, extend);
}

// Ctrl+Left/Right go to the start of the previous or next token of the line (the token
// splitter's, blanks skipped); from a line's end or start, on to the next or previous line.
TextPosition BodyEditor::TokenStop(bool right) const {
  const std::string &line = store_.Line(caret_.pos.line);
  const BytePos at = caret_.pos.byte;
  if (right ? at >= line.size() : at == 0) {
    if (right ? caret_.pos.line + 1 >= store_.LineCount() : caret_.pos.line == 0) return caret_.pos;
    return right ? TextPosition{caret_.pos.line + 1, 0}
                 : TextPosition{caret_.pos.line - 1, store_.Line(caret_.pos.line - 1).size()};
  }
  TextPosition stop{caret_.pos.line, right ? line.size() : 0};
  for (const editor::Token &t : editor::SplitTokens(line)) {
    if (t.kind == editor::TokenKind::Blank) continue;
    if (right && t.start > at) {
      stop.byte = t.start;
      break;
    }
    if (!right && t.start < at) stop.byte = t.start;
  }
  return stop;
}

void BodyEditor::MoveByToken(bool right, bool extend) {
  Caret c;
  c.pos = TokenStop(right);
  MoveCaret(c, extend);
}

// Ctrl+Backspace / Ctrl+Delete: the text from the caret to where Ctrl+Left / Ctrl+Right
// would go; at a line's start or end they join lines as Backspace and Delete do.
void BodyEditor::DeleteToken(bool forward) {
  if (HasSelection()) return DeleteSelectionIfAny();
  const std::string &line = store_.Line(caret_.pos.line);
  if (forward && caret_.pos.byte >= line.size()) return DeleteForward();
  if (!forward && caret_.pos.byte == 0 && caret_.extra == 0) return Backspace();
  const TextPosition stop = TokenStop(forward);
  Caret c;
  c.pos = forward ? caret_.pos : stop;
  store_.Erase(caret_.pos, stop);
  MoveCaret(c, false);
}

void BodyEditor::ScrollRows(int rows) {
  RowRef top = top_;
  for (int i = 0; i < std::abs(rows); ++i)
    top = rows > 0 ? layout_.NextRow(top) : layout_.PreviousRow(top);
  SetTopRef(top);
}

void BodyEditor::wheelEvent(QWheelEvent *e) {
  const QPoint steps = e->angleDelta() / 120;
  if (steps.y() != 0) ScrollRows(-steps.y() * QApplication::wheelScrollLines());
  if (steps.x() != 0) SetLeftColumn(left_column_ - steps.x() * 4);
  e->accept();
}

// --- Keys ---------------------------------------------------------------------------------

// Keys the editor acts on itself win over window shortcuts (Delete deletes a character even
// when a window action has Delete as its shortcut). The edit commands (Ctrl+Z, X, C, V, A)
// are left to the window, whose actions route them back here.
bool BodyEditor::event(QEvent *e) {
  if (e->type() == QEvent::ShortcutOverride) {
    auto *k = static_cast<QKeyEvent *>(e);
    if (Composing()) {  // the keys belong to the composition; no command may act on them
      e->accept();
      return true;
    }
    const Qt::KeyboardModifiers mods = k->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    const bool navigation = k->key() == Qt::Key_Left || k->key() == Qt::Key_Right ||
                            k->key() == Qt::Key_Up || k->key() == Qt::Key_Down ||
                            k->key() == Qt::Key_Home || k->key() == Qt::Key_End ||
                            k->key() == Qt::Key_PageUp || k->key() == Qt::Key_PageDown;
    const bool editing = k->key() == Qt::Key_Delete || k->key() == Qt::Key_Backspace ||
                         (k->key() == Qt::Key_Return && want_returns_) ||
                         (k->key() == Qt::Key_Enter && want_returns_) ||
                         (k->key() == Qt::Key_Tab && want_tabs_) ||
                         (!k->text().isEmpty() && k->text().at(0).isPrint());
    const bool deleting = k->key() == Qt::Key_Delete || k->key() == Qt::Key_Backspace;
    if ((mods == Qt::NoModifier && (navigation || editing)) ||
        (mods == Qt::ControlModifier && (navigation || deleting))) {
      e->accept();
      return true;
    }
  }
  return QAbstractScrollArea::event(e);
}

void BodyEditor::keyPressEvent(QKeyEvent *e) {
  if (Composing()) return e->accept();  // a key the input method let through mid-composition
  e->setAccepted(false);
  emit keyDown(e);
  if (e->isAccepted()) return;
  e->accept();
  const bool shift = e->modifiers() & Qt::ShiftModifier;
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  if (e->matches(QKeySequence::Undo)) return Undo();
  if (e->matches(QKeySequence::Redo)) return Redo();
  if (e->key() == Qt::Key_Y && (e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier)
    return Redo();  // the other common redo key, beside Ctrl+Shift+Z
  if (e->matches(QKeySequence::Cut)) return CutToClipboard();
  if (e->matches(QKeySequence::Copy)) return CopyToClipboard();
  if (e->matches(QKeySequence::Paste)) return PasteFromClipboard();
  if (e->matches(QKeySequence::SelectAll)) return SelectAll();
  RowRef row = CaretRef();
  switch (e->key()) {
    case Qt::Key_Left:
      if (ctrl) return MoveByToken(false, shift);
      return MoveHorizontally(false, shift);
    case Qt::Key_Right:
      if (ctrl) return MoveByToken(true, shift);
      return MoveHorizontally(true, shift);
    case Qt::Key_Up:
      return MoveVertically(-1, shift);
    case Qt::Key_Down:
      return MoveVertically(1, shift);
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
      int n = std::max(VisibleRowCount() - 1, 1) * (e->key() == Qt::Key_PageUp ? -1 : 1);
      ScrollRows(n);
      return MoveVertically(n, shift);
    }
    case Qt::Key_Home:
      if (ctrl) {
        Caret c;
        return MoveCaret(c, shift);
      }
      return MoveCaretToRowColumn(row, 0, shift, false);
    case Qt::Key_End:
      if (ctrl) {
        Caret c;
        c.pos = store_.End();
        return MoveCaret(c, shift);
      }
      return MoveCaretToRowColumn(row, layout_.RowWidth(row), shift, false);
    case Qt::Key_Backspace:
      if (ctrl) return DeleteToken(false);
      return Backspace();
    case Qt::Key_Delete:
      if (shift) return CutToClipboard();
      if (ctrl) return DeleteToken(true);
      return DeleteForward();
    case Qt::Key_Insert:
      if (shift) return PasteFromClipboard();
      if (ctrl) return CopyToClipboard();
      break;  // overwrite is the owner's switch
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (want_returns_) return ReplaceSelection("\r\n");
      break;
    case Qt::Key_Tab:
      if (want_tabs_ && !ctrl) return ReplaceSelection("\t");
      break;
    default: {
      QString text = e->text();
      bool printable = !text.isEmpty() && !ctrl && text.at(0).isPrint();
      if (printable) return ReplaceSelection(ToCp932(text));
    }
  }
  e->ignore();
}

bool BodyEditor::focusNextPrevChild(bool next) {
  if (want_tabs_) return false;  // Tab reaches keyPressEvent
  return QAbstractScrollArea::focusNextPrevChild(next);
}

// --- Mouse --------------------------------------------------------------------------------

BodyEditor::Caret BodyEditor::CaretAtPoint(QPoint point, bool on_cell) const {
  auto steps = [](int d, int size) { return d >= 0 ? d / size : -((-d + size - 1) / size); };
  const int n = steps(point.y() - TextTop(), std::max(RowHeight(), 1));
  RowRef row = top_;
  for (int i = 0; i < std::abs(n); ++i)
    row = n > 0 ? layout_.NextRow(row) : layout_.PreviousRow(row);
  const int cell = std::max(CellWidth(), 1);
  const int dx = point.x() - TextLeft() + (on_cell ? 0 : cell / 2);
  return CaretAtRowColumn(row, left_column_ + steps(dx, cell));
}

bool BodyEditor::InSelection(TextPosition pos) const {
  return std::min(anchor_, caret_.pos) <= pos && pos < std::max(anchor_, caret_.pos);
}

// A press inside the selection may start dragging it; elsewhere it places the caret. A
// middle click pastes the X11 primary selection where it lands.
void BodyEditor::mousePressEvent(QMouseEvent *e) {
  // A click ends a composition where it stands, as other editors do.
  CommitComposition();
  if (e->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
    const QString text = QApplication::clipboard()->text(QClipboard::Selection);
    MoveCaret(CaretAtPoint(e->position().toPoint()), false);
    if (!text.isEmpty()) ReplaceSelection(ToCp932(text));
    return e->accept();
  }
  if (e->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(e);
  const Caret at = CaretAtPoint(e->position().toPoint());
  const bool shift = e->modifiers() & Qt::ShiftModifier;
  if (!shift && InSelection(at.pos)) {
    drag_start_ = e->position().toPoint();
    drag_pending_ = true;
    return;
  }
  mouse_selecting_ = true;
  MoveCaret(at, shift);
}

void BodyEditor::mouseMoveEvent(QMouseEvent *e) {
  if (drag_pending_) {
    if ((e->position().toPoint() - drag_start_).manhattanLength() >=
        QApplication::startDragDistance())
      DragSelection();
    return;
  }
  if (!mouse_selecting_ || !(e->buttons() & Qt::LeftButton)) return;
  drag_point_ = e->position().toPoint();
  MoveCaret(CaretAtPoint(drag_point_), true);
  // Past an edge the view keeps scrolling while the button is held (timerEvent).
  const QRect text(TextLeft(), TextTop(), viewport()->width() - TextLeft(),
                   viewport()->height() - TextTop());
  if (text.contains(drag_point_))
    StopAutoScroll();
  else if (!autoscroll_timer_)
    autoscroll_timer_ = startTimer(kAutoScrollMs);
}

void BodyEditor::StopAutoScroll() {
  if (autoscroll_timer_) killTimer(autoscroll_timer_);
  autoscroll_timer_ = 0;
}

// Each tick moves the selection's end to the point beyond the edge; the caret drags the
// view with it, by as many rows as the pointer is beyond the edge, so farther is faster.
void BodyEditor::AutoScroll() {
  if (!mouse_selecting_ || !(QApplication::mouseButtons() & Qt::LeftButton))
    return StopAutoScroll();
  MoveCaret(CaretAtPoint(drag_point_), true);
}

void BodyEditor::mouseReleaseEvent(QMouseEvent *e) {
  if (e->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(e);
  if (drag_pending_) MoveCaret(CaretAtPoint(e->position().toPoint()), false);  // a plain click
  drag_pending_ = false;
  mouse_selecting_ = false;
  StopAutoScroll();
  if (HasSelection()) SchedulePrimarySelection();
  e->accept();
}

// The selection travels as text: moved within the editor, or copied or moved elsewhere.
void BodyEditor::DragSelection() {
  drag_pending_ = false;
  const TextPosition from = std::min(anchor_, caret_.pos), to = std::max(anchor_, caret_.pos);
  auto *drag = new QDrag(this);
  auto *data = new QMimeData;
  data->setText(ForOtherPrograms(SelectedText()));
  drag->setMimeData(data);
  dropped_here_ = false;
  const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
  if (action == Qt::MoveAction && !dropped_here_) {
    store_.Erase(from, to);
    Caret c;
    c.pos = from;
    MoveCaret(c, false);
  }
}

// The caret goes to the start of the character under the pointer, not to the nearest
// boundary: word selection at the caret then takes the word clicked, even on the right
// half of its last character.
void BodyEditor::mouseDoubleClickEvent(QMouseEvent *e) {
  CommitComposition();
  if (e->button() != Qt::LeftButton) return QAbstractScrollArea::mouseDoubleClickEvent(e);
  MoveCaret(CaretAtPoint(e->position().toPoint(), true), false);
  emit doubleClicked();
}

void BodyEditor::dragEnterEvent(QDragEnterEvent *e) {
  if (e->mimeData()->hasText()) e->acceptProposedAction();
}

void BodyEditor::dragMoveEvent(QDragMoveEvent *e) {
  if (e->mimeData()->hasText()) e->acceptProposedAction();
}

void BodyEditor::dropEvent(QDropEvent *e) {
  if (!e->mimeData()->hasText()) return;
  const Caret at = CaretAtPoint(e->position().toPoint());
  if (e->source() == this && e->proposedAction() == Qt::MoveAction) {
    dropped_here_ = true;
    auto [start, end] = store_.Move(anchor_, caret_.pos, at.pos);
    anchor_ = start;  // the moved text stays selected
    caret_ = {start, 0, false};
    Caret c;
    c.pos = end;
    MoveCaret(c, true);
    e->setDropAction(Qt::MoveAction);
    e->accept();
    return;
  }
  MoveCaret(at, false);
  ReplaceSelection(ToCp932(e->mimeData()->text()));
  e->acceptProposedAction();
}

// --- Focus --------------------------------------------------------------------------------

void BodyEditor::focusInEvent(QFocusEvent *e) {
  QAbstractScrollArea::focusInEvent(e);
  RestartBlink();
  RepaintAll();
  emit entered();
}

void BodyEditor::focusOutEvent(QFocusEvent *e) {
  QAbstractScrollArea::focusOutEvent(e);
  // The input method hands its composition to the editor it leaves while the focus moves;
  // what it keeps is put in once that is over, where it was shown.
  if (Composing())
    QTimer::singleShot(0, this, [this] {
      if (!hasFocus()) CommitComposition();
    });
  if (blink_timer_) killTimer(blink_timer_);
  blink_timer_ = 0;
  caret_shown_ = false;
  RepaintAll();
  emit exited();
}

void BodyEditor::RestartBlink() {
  caret_shown_ = true;
  if (!hasFocus()) return;
  if (blink_timer_) killTimer(blink_timer_);
  int interval = QApplication::cursorFlashTime() / 2;
  blink_timer_ = interval > 0 ? startTimer(interval) : 0;
}

void BodyEditor::timerEvent(QTimerEvent *e) {
  if (e->timerId() == autoscroll_timer_) return AutoScroll();
  if (e->timerId() != blink_timer_) return QAbstractScrollArea::timerEvent(e);
  caret_shown_ = !caret_shown_;
  viewport()->update(CaretRect().adjusted(-2, -2, 2, 2));
}

}  // namespace toburi
