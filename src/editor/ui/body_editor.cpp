// The body editor: properties, geometry, caret and view bookkeeping, and the change notices
// from the text store.
#include "editor/ui/body_editor.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "editor/ui/body_editor_accessible.h"
#include "editor/ui/composition_commits.h"
#include "editor/ui/qt_cp932.h"
#include "platform/cp932_codec.h"
#include "platform/font_substitution.h"

namespace toburi {

using editor::RowRef;
using editor::TextPosition;

BodyEditor::BodyEditor(QWidget *parent) : QAbstractScrollArea(parent) {
  store_.SetObserver(this);
  setAttribute(Qt::WA_InputMethodEnabled, true);
  setInputMethodHints(Qt::ImhMultiLine);
  setFocusPolicy(Qt::StrongFocus);
  setAcceptDrops(true);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setAutoFillBackground(false);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel is painted; lets scroll() blit
  ApplyFont();
  SetScrollBars(scroll_bars_);
  SetImeMode(ImeMode::Open);
  WatchForRepeatedCommits();
  BodyEditorAccessible::Install();
}

BodyEditor::~BodyEditor() {
  store_.SetObserver(nullptr);
}

// --- Text ---------------------------------------------------------------------------------

void BodyEditor::SetLines(std::vector<std::string> lines) {
  CommitComposition();
  ResetView();
  store_.SetLines(std::move(lines));
  TextReplaced();
}

void BodyEditor::SetText(std::string_view text) {
  CommitComposition();
  ResetView();
  store_.SetText(text);
  TextReplaced();
}

void BodyEditor::ResetView() {
  caret_ = {};
  anchor_ = {};
  top_ = {};
  left_column_ = 0;
  goal_column_ = 0;
}

// A new text puts the caret at its start; the owner hears of it even when the caret was
// there already, since the text under it is another.
void BodyEditor::TextReplaced() {
  CaretChanged(false);
  ReportCaret(true);
}

void BodyEditor::Clear() {
  SetLines({});
}

std::vector<std::string> BodyEditor::Lines() const {
  if (IsEmpty()) return {};
  return store_.Lines();
}

void BodyEditor::LinesReplaced(int first, int removed, int inserted) {
  // An edit inside one line that keeps its row count repaints only that line's rows.
  bool one_line = removed == 1 && inserted == 1 && layout_.HasRows(first);
  int rows_before = one_line ? layout_.RowsOfLine(first) : 0;
  layout_.LinesReplaced(first, removed, inserted);
  if (one_line && layout_.RowsOfLine(first) == rows_before)
    dirty_lines_.push_back(first);
  else if (one_line && row_change_.line < 0)
    row_change_ = {first, rows_before, layout_.RowsOfLine(first)};  // rows below it move
  else
    dirty_all_ = true;
  if (Composing() && layout_.OverlayLine() < 0) composition_ = {};  // its line went
  TellAccessibility(first, removed, inserted);
  // Keep every position valid while the edit is under way; the edit sets the caret after.
  caret_.pos = store_.Clamp(caret_.pos);
  anchor_ = store_.Clamp(anchor_);
  KeepTopOnItsText(first, removed, inserted);
}

// Lines that come or go above the view leave it on the text it showed; when its own top
// line is replaced, the view starts at that line's first row and is painted afresh.
void BodyEditor::KeepTopOnItsText(int first, int removed, int inserted) {
  if (first + removed <= top_.line) {
    top_.line += inserted - removed;
  } else if (removed == 1 && inserted == 1 && first == top_.line) {
    const int sub = std::min(top_.sub, layout_.RowsOfLine(first) - 1);  // the top line, edited
    if (sub != top_.sub) dirty_all_ = true;
    top_.sub = sub;
  } else if (first <= top_.line) {
    const int line = std::min(top_.line, first + inserted - 1);
    if (top_.sub > 0 || line != top_.line) dirty_all_ = true;
    top_ = {line, 0};
  }
  top_.line = std::clamp(top_.line, 0, store_.LineCount() - 1);
}

// Once the text is read through the accessibility interface, its reader hears of each change: where
// it is, how many characters went and what came.
void BodyEditor::TellAccessibility(int first, int removed, int inserted) {
  if (!char_offsets_.Tracking()) return;
  const int old_chars = char_offsets_.LinesReplaced(first, removed, inserted);
  if (!QAccessible::isActive()) return;
  QString now;
  for (int l = first; l < first + inserted; ++l) {
    if (l > first) now += QLatin1Char('\n');
    now += FromCp932(store_.Line(l));
  }
  QAccessibleTextUpdateEvent event(this, char_offsets_.OffsetOf({first, 0}),
                                   QString(old_chars, QLatin1Char(' ')), now);
  QAccessible::updateAccessibility(&event);
}

void BodyEditor::GroupEnded() {
  ScheduleScrollRanges();
  if (dirty_all_) RepaintAll();
  for (int line : dirty_lines_)
    UpdateLineRows(line);
  if (!dirty_all_ && row_change_.line >= 0) ShiftRowsBelow(row_change_);
  dirty_all_ = false;
  dirty_lines_.clear();
  row_change_ = {};
  emit changed();
}

// --- Caret and selection ------------------------------------------------------------------

RowRef BodyEditor::CaretRef() const {
  return {caret_.pos.line, layout_.SubRowOf(caret_.pos, caret_.at_row_end)};
}

int BodyEditor::CaretRow() const {
  RowRef r = CaretRef();
  return layout_.FirstRowOfLine(r.line) + r.sub;
}

int BodyEditor::CaretColumn() const {
  return layout_.ColumnOf(caret_.pos, caret_.at_row_end) + caret_.extra;
}

void BodyEditor::SetCaretRow(int row) {
  CommitComposition();
  MoveCaretToRowColumn(layout_.RowAt(row), CaretColumn(), false);
}

void BodyEditor::SetCaretColumn(int column) {
  CommitComposition();
  MoveCaretToRowColumn(CaretRef(), column, false);
}

void BodyEditor::SetCaret(int row, int column) {
  CommitComposition();
  MoveCaretToRowColumn(layout_.RowAt(row), column, false);
}

BytePos BodyEditor::SelStart() const {
  return store_.OffsetOf(std::min(anchor_, caret_.pos));
}

BytePos BodyEditor::SelLength() const {
  TextPosition a = std::min(anchor_, caret_.pos), b = std::max(anchor_, caret_.pos);
  return store_.OffsetOf(b) - store_.OffsetOf(a);
}

void BodyEditor::SetSelStart(BytePos offset) {
  CommitComposition();
  Caret c;
  c.pos = store_.PositionOf(offset);
  MoveCaret(c, false);
}

void BodyEditor::SetSelLength(BytePos length) {
  CommitComposition();
  TextPosition start = std::min(anchor_, caret_.pos);
  Caret c;
  c.pos = store_.PositionOf(store_.OffsetOf(start) + length);
  caret_ = {start, 0, false};
  anchor_ = start;
  MoveCaret(c, true);
}

std::string BodyEditor::SelectedText() const {
  return store_.TextBetween(anchor_, caret_.pos);
}

void BodyEditor::SelectAll() {
  CommitComposition();
  anchor_ = {};
  Caret c;
  c.pos = store_.End();
  caret_.pos = anchor_;
  MoveCaret(c, true);
}

void BodyEditor::MoveCaret(Caret to, bool extend) {
  to.pos = store_.Clamp(to.pos);
  if (!free_caret_) to.extra = 0;
  caret_ = to;
  if (!extend) anchor_ = caret_.pos;
  CaretChanged(false);
  ReportCaret(false);
}

// The caret and selection are compared with what the owner was last told, not with their
// values before the latest step: edits move the caret in several steps, and the owner hears
// of the result once.
void BodyEditor::ReportCaret(bool always) {
  const Reported now{caret_.pos, caret_.extra,  caret_.at_row_end,
                     CaretRow(), CaretColumn(), anchor_};
  const bool moved = now.pos != reported_.pos || now.extra != reported_.extra ||
                     now.at_row_end != reported_.at_row_end || now.row != reported_.row ||
                     now.column != reported_.column;
  const bool had_selection = reported_.anchor != reported_.pos;
  const bool selection =
      now.anchor != reported_.anchor || (moved && (had_selection || HasSelection()));
  reported_ = now;
  if (moved || always) emit caretMoved();
  if (selection || always) emit selectionChanged();
  if (selection && HasSelection()) SchedulePrimarySelection();
  if (char_offsets_.Tracking() && QAccessible::isActive()) {
    if (moved || always) {
      QAccessibleTextCursorEvent event(this, char_offsets_.OffsetOf(caret_.pos));
      QAccessible::updateAccessibility(&event);
    }
    if (selection || always) {
      QAccessibleTextSelectionEvent event(this,
                                          char_offsets_.OffsetOf(std::min(anchor_, caret_.pos)),
                                          char_offsets_.OffsetOf(std::max(anchor_, caret_.pos)));
      QAccessible::updateAccessibility(&event);
    }
  }
}

// Where the caret goes for a column of a row, as the keyboard could put it: on a character
// start, and with a free caret past the line's end at most up to the wrap width.
BodyEditor::Caret BodyEditor::CaretAtRowColumn(RowRef row, int column) const {
  column = std::max(column, 0);
  int landed = 0;
  Caret c;
  c.pos = {row.line, layout_.ByteAtColumn(row, column, &landed)};
  bool last_row = row.sub + 1 >= layout_.RowsOfLine(row.line);
  if (c.pos.byte == layout_.RowEnd(row) && !last_row) {
    c.at_row_end = true;
  } else if (last_row && c.pos.byte == store_.Line(row.line).size() && free_caret_) {
    int limit = layout_.EffectiveWrap() > 0 ? std::max(layout_.EffectiveWrap(), landed) : 4096;
    c.extra = std::clamp(column, landed, limit) - landed;
  }
  return c;
}

// Up and Down keep the column they aim for (goal_column_) across short rows; Home and End
// set it anew.
void BodyEditor::MoveCaretToRowColumn(RowRef row, int column, bool extend, bool keep_goal) {
  const int goal = goal_column_;
  MoveCaret(CaretAtRowColumn(row, column), extend);
  if (keep_goal) goal_column_ = goal;
}

void BodyEditor::CaretChanged(bool keep_goal) {
  if (!keep_goal) goal_column_ = CaretColumn();
  RestartBlink();
  ScrollCaretIntoView();
  // A selection spans rows: repaint them all; otherwise the caret's old and new rows.
  if (HasSelection() || painted_selection_) {
    RepaintAll();
  } else {
    UpdateRow(painted_caret_row_);
    UpdateRow(CaretRef());
    if (style_.ruler.visible) viewport()->update(0, 0, viewport()->width(), RulerHeight());
  }
  painted_caret_row_ = CaretRef();
  painted_selection_ = HasSelection();
  NotifyInputMethod(Qt::ImCursorRectangle | Qt::ImAnchorRectangle | Qt::ImSurroundingText |
                    Qt::ImCursorPosition | Qt::ImAnchorPosition | Qt::ImCurrentSelection);
}

// Everything is painted again; until then a scroll may not blit the stale picture.
void BodyEditor::RepaintAll() {
  repaint_all_pending_ = true;
  viewport()->update();
}

// The rows of the line, or the one row, that are on screen.
void BodyEditor::UpdateLineRows(int line) {
  UpdateRowsWhere([line](RowRef r) { return r.line == line; });
}

void BodyEditor::UpdateRow(RowRef row) {
  UpdateRowsWhere([row](RowRef r) { return r == row; });
}

// A line that gained or lost rows: the picture below it moves by the difference and only
// the line itself is painted again.
void BodyEditor::ShiftRowsBelow(const RowChange &change) {
  if (repaint_all_pending_) return;  // all is painted anyway; never blit a stale picture
  const bool row_numbers = style_.leftbar.visible && style_.leftbar.mode == LineNumberMode::Row;
  if (row_numbers) return RepaintAll();  // every number below changes
  if (change.line < top_.line) return;   // above the screen: nothing on it moves
  const int width = viewport()->width(), height = viewport()->height();
  // y of the line's first row, above the screen when the view starts inside the line.
  int y = TextTop() - top_.sub * RowHeight();
  for (RowRef r{top_.line, 0}; r.line != change.line;) {
    y += layout_.RowsOfLine(r.line) * RowHeight();
    if (y >= height || r.line + 1 >= store_.LineCount()) return;  // below the screen
    r = {r.line + 1, 0};
  }
  const int old_below = y + change.old_rows * RowHeight();
  const int new_below = y + change.new_rows * RowHeight();
  const int top = std::max(std::min(old_below, new_below), TextTop());
  if (top < height)
    viewport()->scroll(0, new_below - old_below, QRect(0, top, width, height - top));
  const int from = std::max(y, TextTop());
  viewport()->update(0, from, width, std::max(new_below - from, RowHeight()));
}

void BodyEditor::UpdateRowsWhere(const std::function<bool(RowRef)> &match) {
  RowRef r = top_;
  const int width = viewport()->width();
  for (int y = TextTop(); y < viewport()->height(); y += RowHeight()) {
    if (r.line < store_.LineCount() && match(r)) viewport()->update(0, y, width, RowHeight());
    if (r.line >= store_.LineCount()) break;
    RowRef next = layout_.NextRow(r);
    if (next == r) break;
    r = next;
  }
}

// --- View ---------------------------------------------------------------------------------

int BodyEditor::TopRow() const {
  return layout_.FirstRowOfLine(top_.line) + top_.sub;
}

void BodyEditor::SetTopRow(int row) {
  SetTopRef(layout_.RowAt(row));
}

void BodyEditor::SetTopRef(RowRef ref) {
  ref.line = std::clamp(ref.line, 0, store_.LineCount() - 1);
  ref.sub = std::clamp(ref.sub, 0, layout_.RowsOfLine(ref.line) - 1);
  if (ref == top_) return;
  // A move by a few rows shifts the picture and paints only the rows that come into view.
  const int visible = VisibleRowCount();
  int delta = 0;
  for (RowRef a = top_, b = ref; delta < visible; ++delta) {
    if (a == ref || b == top_) break;
    a = layout_.NextRow(a);
    b = layout_.NextRow(b);
  }
  int shift = 0;
  if (delta < visible) {
    RowRef a = top_;
    for (int i = 0; i < delta; ++i)
      a = layout_.NextRow(a);
    shift = a == ref ? -delta : delta;
  }
  top_ = ref;
  ScheduleScrollRanges();
  NotifyInputMethod(Qt::ImCursorRectangle | Qt::ImAnchorRectangle);
  if (shift != 0 && !dirty_all_ && !repaint_all_pending_) {
    const QRect text_area(0, TextTop(), viewport()->width(), viewport()->height() - TextTop());
    viewport()->scroll(0, shift * RowHeight(), text_area);
  } else {
    RepaintAll();
  }
}

void BodyEditor::SetLeftColumn(int column) {
  column = std::max(column, 0);
  if (column == left_column_) return;
  left_column_ = column;
  ScheduleScrollRanges();
  RepaintAll();
  NotifyInputMethod(Qt::ImCursorRectangle | Qt::ImAnchorRectangle);
}

int BodyEditor::CharWidth() const {
  return char_width_;
}
int BodyEditor::RowHeight() const {
  return char_height_ + style_.margin_line;
}

int BodyEditor::RulerHeight() const {
  return style_.ruler.visible ? char_height_ + 4 : 0;
}

int BodyEditor::LineNumberBarWidth() const {
  if (!style_.leftbar.visible) return 0;
  int digits = 1;
  for (int n = std::max(store_.LineCount(), 1); n >= 10; n /= 10)
    ++digits;
  return (std::max(digits, 4) + 1) * char_width_ + 4;
}

int BodyEditor::TextLeft() const {
  return LineNumberBarWidth() + style_.margin_left;
}
int BodyEditor::TextTop() const {
  return RulerHeight();
}

int BodyEditor::VisibleRowCount() const {
  return std::max((viewport()->height() - TextTop()) / std::max(RowHeight(), 1), 0);
}

int BodyEditor::VisibleColumnCount() const {
  return std::max((viewport()->width() - TextLeft()) / std::max(CellWidth(), 1), 0);
}

void BodyEditor::ScrollCaretIntoView() {
  const ShownCaretPlace shown = ShownCaret();
  const RowRef caret = shown.row;
  auto before = [](RowRef a, RowRef b) {
    return a.line != b.line ? a.line < b.line : a.sub < b.sub;
  };
  int visible = std::max(VisibleRowCount(), 1);
  if (before(caret, top_)) {
    SetTopRef(caret);
  } else {
    RowRef bottom = top_;
    for (int i = 1; i < visible && !(bottom == caret); ++i)
      bottom = layout_.NextRow(bottom);
    if (before(bottom, caret)) {
      RowRef top = caret;
      for (int i = 1; i < visible; ++i)
        top = layout_.PreviousRow(top);
      SetTopRef(top);
    }
  }
  int col = shown.column;
  int cols = std::max(VisibleColumnCount(), 1);
  if (col < left_column_)
    SetLeftColumn(col);
  else if (col >= left_column_ + cols)
    SetLeftColumn(col - cols + 1);
}

std::string BodyEditor::RowText(int row) const {
  RowRef ref = layout_.RowAt(row);
  const std::string &line = layout_.LineText(ref.line);
  std::string out;
  int col = 0;
  for (BytePos p = layout_.RowStart(ref), end = layout_.RowEnd(ref); p < end;
       p = cp932::NextCharStart(line, p)) {
    int w = editor::CharColumns(line, p, col, layout_.TabWidth());
    if (line[p] == '\t')
      out.append(static_cast<std::size_t>(w), ' ');
    else
      out.append(line, p, cp932::CharLength(line, p));
    col += w;
  }
  return out;
}

bool BodyEditor::SelectTokenAtCaret() {
  CommitComposition();
  std::string text = RowText(CaretRow());
  int column = CaretColumn();
  std::vector<editor::Token> tokens = editor::SplitTokens(text);
  const editor::Token *t = editor::TokenAt(tokens, static_cast<BytePos>(column));
  if (!t) return false;
  // The row text has its tabs expanded, so its offsets are columns of the row.
  const RowRef row = CaretRef();
  MoveCaretToRowColumn(row, static_cast<int>(t->start), false);
  MoveCaretToRowColumn(row, static_cast<int>(t->start + t->length), true);
  return true;
}

// --- Behaviour ----------------------------------------------------------------------------

void BodyEditor::SetTabWidth(int columns) {
  if (columns == layout_.TabWidth()) return;
  layout_.SetTabWidth(columns);
  Rewrapped(false);
}

void BodyEditor::SetWordWrap(bool on) {
  if (on == layout_.WordWrap()) return;
  layout_.SetWordWrap(on);
  if (on) left_column_ = 0;
  Rewrapped(true);
}

void BodyEditor::SetWrapByte(int columns) {
  if (columns == layout_.Options().wrap_byte) return;
  editor::WrapOptions o = layout_.Options();
  o.wrap_byte = columns;
  SetWrapOptions(o);
}

void BodyEditor::SetWrapOptions(const editor::WrapOptions &options) {
  layout_.SetWrapOptions(options);
  Rewrapped(true);
}

// Re-wrapping keeps the caret on its character and the top row on the line it showed; every
// row may have moved, so all is painted again.
void BodyEditor::Rewrapped(bool keep_goal) {
  caret_.at_row_end = false;
  top_.sub = 0;
  CaretChanged(keep_goal);
  ScheduleScrollRanges();
  RepaintAll();
  // The caret's row and column change with the rows; its row number needs the whole text
  // laid out, which waits until the new rows are on screen.
  if (!caret_report_pending_) {
    caret_report_pending_ = true;
    QTimer::singleShot(0, this, [this] {
      caret_report_pending_ = false;
      ReportCaret(false);
    });
  }
}

void BodyEditor::SetFreeCaret(bool on) {
  free_caret_ = on;
  if (!on && caret_.extra) {
    caret_.extra = 0;
    CaretChanged(false);
    ReportCaret(false);
  }
}

void BodyEditor::SetOverwrite(bool on) {
  overwrite_ = on;
  RepaintAll();
}

void BodyEditor::SetScrollBars(ScrollBars bars) {
  scroll_bars_ = bars;
  bool h = bars == ScrollBars::Horizontal || bars == ScrollBars::Both;
  bool v = bars == ScrollBars::Vertical || bars == ScrollBars::Both;
  Qt::ScrollBarPolicy hp = h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
  Qt::ScrollBarPolicy vp = v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
  if (horizontalScrollBarPolicy() != hp) setHorizontalScrollBarPolicy(hp);
  if (verticalScrollBarPolicy() != vp) setVerticalScrollBarPolicy(vp);
}

// --- Look ---------------------------------------------------------------------------------

void BodyEditor::SetStyle(const EditorStyle &style) {
  bool font_changed = style.font_name != style_.font_name || style.font_size != style_.font_size;
  style_ = style;
  if (font_changed) ApplyFont();
  ScheduleScrollRanges();
  RepaintAll();
}

namespace {

bool HasJapanese(const QRawFont &face) {
  return face.isValid() && face.supportsCharacter(QChar(0x3042)) &&  // あ
         face.supportsCharacter(QChar(0x6F22));                      // 漢
}

}  // namespace

// The cells come from the face that really draws the double-byte characters: the chosen
// font when it has kana and kanji, otherwise the first installed Japanese family, so that
// a double-byte character fills two cells exactly whatever face the Latin letters come from.
void BodyEditor::ApplyFont() {
  std::string family = SubstituteFontFamily(style_.font_name.toStdString());
  font_ = QFont(QString::fromStdString(family));
  font_.setPointSize(std::max(style_.font_size, 1));
  font_.setStyleHint(QFont::TypeWriter);
  font_.setFixedPitch(true);
  font_.setKerning(false);
  raw_font_ = QRawFont::fromFont(font_);
  dbcs_font_ = font_;
  dbcs_raw_font_ = raw_font_;
  if (!HasJapanese(raw_font_)) {
    QStringList families;
    for (const std::string &f : SubstituteFamilies("ＭＳ ゴシック"))
      families << QString::fromStdString(f);
    families << QFontDatabase::families(QFontDatabase::Japanese);
    for (const QString &f : families) {
      QFont candidate = font_;
      candidate.setFamily(f);
      QRawFont face = QRawFont::fromFont(candidate);
      if (!HasJapanese(face)) continue;
      dbcs_font_ = candidate;
      dbcs_raw_font_ = face;
      break;
    }
  }
  const QFontMetrics m(font_), d(dbcs_font_);
  const int wide = d.horizontalAdvance(QChar(0x6F22));
  char_width_ = std::max(wide > 0 ? (wide + 1) / 2 : m.horizontalAdvance(QLatin1Char('M')), 1);
  char_height_ = std::max({m.height(), d.height(), 1});
  ascent_ = std::max(m.ascent(), d.ascent());
  glyph_cache_.clear();
}

// --- Scroll bars ----------------------------------------------------------------------------

void BodyEditor::ScheduleScrollRanges() {
  if (ranges_pending_) return;
  ranges_pending_ = true;
  QTimer::singleShot(0, this, [this] { UpdateScrollRanges(); });
}

void BodyEditor::UpdateScrollRanges() {
  ranges_pending_ = false;
  updating_scroll_ = true;
  QScrollBar *v = verticalScrollBar();
  v->setRange(0, RowCount());
  v->setPageStep(std::max(VisibleRowCount(), 1));
  v->setValue(TopRow());
  QScrollBar *h = horizontalScrollBar();
  h->setRange(0, std::max(WrapByte() - 1, 0));
  h->setPageStep(std::max(VisibleColumnCount(), 1));
  h->setValue(left_column_);
  updating_scroll_ = false;
}

void BodyEditor::scrollContentsBy(int, int) {
  if (updating_scroll_) return;
  RowRef top = layout_.RowAt(verticalScrollBar()->value());
  if (!(top == top_)) top_ = top;
  left_column_ = horizontalScrollBar()->value();
  RepaintAll();
  NotifyInputMethod(Qt::ImCursorRectangle | Qt::ImAnchorRectangle);
}

void BodyEditor::resizeEvent(QResizeEvent *event) {
  QAbstractScrollArea::resizeEvent(event);
  ScheduleScrollRanges();
  NotifyInputMethod(Qt::ImCursorRectangle | Qt::ImAnchorRectangle);
}

}  // namespace toburi
