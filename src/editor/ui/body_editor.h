// The body editor control: a multi-line editor for CP932 text drawn in a grid of single-byte
// cells, with word wrap by byte columns and the Japanese line-breaking rules, marks, ruler,
// line-number bar, input methods and undo.
//
// Positions: rows are display rows (a wrapped line takes several), counted from 0; columns
// are single-byte columns within a row (a double-byte character takes 2, a tab runs to the
// next tab stop). Selection offsets are byte offsets into Text(), a line break counting 2.
// Colours: see editor_style.h (QColor; invalid means none).
//
// A new editor is set up as the body editor's layout wants it: Tab and Enter insert, word
// wrap on at 80 columns with the Japanese line-start, line-end and hanging sets, free caret
// and NextLine on, tab width 8, 64 undo steps, line-end and end-of-text marks shown, font
// "ＭＳ ゴシック" 10 points; both scroll bars shown until the owner chooses.
#pragma once

#include <QAbstractScrollArea>
#include <QFont>
#include <QRawFont>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/char_offsets.h"
#include "editor/row_layout.h"
#include "editor/text_store.h"
#include "editor/token_splitter.h"
#include "editor/ui/editor_style.h"
#include "editor/ui/ime_mode.h"
#include "editor/wrap_rules.h"

namespace toburi {

class BodyEditor : public QAbstractScrollArea, private editor::TextObserver {
  Q_OBJECT
  friend class BodyEditorAccessible;

 public:
  explicit BodyEditor(QWidget *parent = nullptr);
  ~BodyEditor() override;

  // --- Text -------------------------------------------------------------------------------
  // Setting the text puts the caret at the beginning, clears the undo list and the modified
  // flag, and raises changed() like any other change. Lines hold no CR or LF.
  void SetLines(std::vector<std::string> lines);
  void SetText(std::string_view text);  // CR LF, CR or LF break lines
  void Clear();
  // An empty editor holds no lines; otherwise every logical line, the last one too when it
  // is empty (a text ending in a line break).
  std::vector<std::string> Lines() const;
  const std::string &Line(int line) const { return store_.Line(line); }
  int LineCount() const { return IsEmpty() ? 0 : store_.LineCount(); }
  bool IsEmpty() const { return store_.LineCount() == 1 && store_.Line(0).empty(); }
  std::string Text() const { return store_.Text(); }  // lines joined with CR LF
  bool Modified() const { return store_.Modified(); }
  void SetModified(bool modified) { store_.SetModified(modified); }

  // --- Caret and selection ----------------------------------------------------------------
  int CaretRow() const;
  int CaretColumn() const;
  void SetCaretRow(int row);        // keeps the column
  void SetCaretColumn(int column);  // on the caret's row; clears the selection
  void SetCaret(int row, int column);
  editor::TextPosition CaretPosition() const { return caret_.pos; }
  BytePos SelStart() const;
  BytePos SelLength() const;
  void SetSelStart(BytePos offset);   // moves the caret there, empties the selection
  void SetSelLength(BytePos length);  // selects from SelStart() on
  std::string SelectedText() const;   // CR LF between lines
  bool HasSelection() const { return anchor_ != caret_.pos; }
  void SelectAll();

  // --- View -------------------------------------------------------------------------------
  int TopRow() const;  // first visible row
  void SetTopRow(int row);
  int LeftColumn() const { return left_column_; }  // first visible column
  void SetLeftColumn(int column);
  int RowCount() const { return layout_.RowCount(); }
  int VisibleRowCount() const;     // rows that fit in the window
  int VisibleColumnCount() const;  // single-byte columns that fit
  int CharWidth() const;           // pixels of one single-byte cell, without Margin.Character
  int RowHeight() const;           // pixels of one row, Margin.Line included
  int LineNumberBarWidth() const;  // 0 while the bar is hidden
  void ScrollCaretIntoView();
  // The text of a row with tabs expanded to blanks, as it is shown.
  std::string RowText(int row) const;

  // --- Behaviour --------------------------------------------------------------------------
  void SetWantTabs(bool on) { want_tabs_ = on; }  // Tab inserts a tab character
  bool WantTabs() const { return want_tabs_; }
  void SetWantReturns(bool on) { want_returns_ = on; }  // Enter breaks the line
  bool WantReturns() const { return want_returns_; }
  void SetTabWidth(int columns);  // Caret.TabSpaceCount
  int TabWidth() const { return layout_.TabWidth(); }
  void SetWordWrap(bool on);
  bool WordWrap() const { return layout_.WordWrap(); }
  void SetWrapByte(int columns);  // WrapOption.WrapByte
  int WrapByte() const { return layout_.Options().wrap_byte; }
  // The whole wrap option set (character sets in CP932); SetWrapByte changes one field.
  void SetWrapOptions(const editor::WrapOptions &options);
  const editor::WrapOptions &WrapOptions() const { return layout_.Options(); }
  void SetFreeCaret(bool on);  // Caret.FreeCaret: the caret may stand past a line's end
  bool FreeCaret() const { return free_caret_; }
  void SetNextLine(bool on) { next_line_ = on; }  // Caret.NextLine: Right at a line's end
  bool NextLine() const { return next_line_; }    // goes on to the next line
  void SetOverwrite(bool on);
  bool Overwrite() const { return overwrite_; }
  void SetUndoListMax(int steps) { store_.SetUndoLimit(steps); }
  int UndoListMax() const { return store_.UndoLimit(); }
  // The input-method mode (ApplyImeMode): Disable turns input methods off for the editor.
  void SetImeMode(ImeMode mode) { ApplyImeMode(this, mode); }
  ImeMode GetImeMode() const { return ImeModeOf(this); }
  // Which scroll bars are shown. The widget keeps their ranges as the owner would set them,
  // so both may: vertical 0..RowCount(), page VisibleRowCount(), value TopRow(); horizontal
  // 0..WrapByte() - 1, page VisibleColumnCount(), value LeftColumn(). Moving a bar scrolls.
  void SetScrollBars(ScrollBars bars);
  ScrollBars GetScrollBars() const { return scroll_bars_; }

  // --- Look -------------------------------------------------------------------------------
  const EditorStyle &Style() const { return style_; }
  void SetStyle(const EditorStyle &style);
  // The font in use after substitution (for measuring).
  const QFont &CellFont() const { return font_; }
  // The face that draws double-byte characters: CellFont() when it has kana and kanji,
  // otherwise the first installed Japanese family. Cells are half its kanji's width.
  const QFont &DoubleByteFont() const { return dbcs_font_; }

  // --- Edit commands ----------------------------------------------------------------------
  bool CanUndo() const { return store_.CanUndo(); }
  bool CanRedo() const { return store_.CanRedo(); }
  void Undo();
  void Redo();
  void CutToClipboard();
  void CopyToClipboard();
  void PasteFromClipboard();
  // Inserts CP932 text at the caret in place of the selection, as typing does.
  void InsertText(std::string_view bytes);
  // Selects the token that covers the caret column on the caret's row (double-click word
  // selection); returns false and changes nothing when no token covers it.
  bool SelectTokenAtCaret();

  // --- Input-method composition ---------------------------------------------------------
  // While the input method composes, its text is laid out inside the caret's line with the
  // clause looks the input method gives, and the text after it moves and wraps as it will
  // after the commit; it is not part of the text: Text(), Lines(), the selection, the caret
  // and the modified flag hold only what was committed. Keys that reach the editor meanwhile
  // (Enter, Tab, Escape, ...) do nothing, and no window shortcut sees them.
  bool Composing() const { return !composition_.text.isEmpty(); }
  // Ends a pending composition by putting what it shows into the text where it stands, as
  // the input method's own commit would (one undo step, changed()). The owner calls it
  // before it reads the text to store it; the editor calls it itself before a mouse click,
  // a drop, an edit command or a caret or selection change made by the program, and when it
  // loses the focus. Nothing happens when no composition is pending.
  void CommitComposition();

  // The core under the widget, for owners and tests that need bytes and rows directly.
  const editor::TextStore &Store() const { return store_; }
  const editor::RowLayout &Layout() const { return layout_; }

  // Where the input method's candidate window goes, the surrounding text, and so on.
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 signals:
  void changed();  // OnChange: after every change of the text, however it came
  void entered();  // OnEnter: the editor got the focus
  void exited();   // OnExit: it lost the focus
  // OnCaretMoved: once for every change of the caret's place (its text position or its row
  // and column), however it came: keys, typing, an input-method commit, the mouse, paste,
  // undo, a new text, re-wrapping (told once the new rows are painted).
  void caretMoved();
  // OnSelectionChange: when the selection changes, and when the caret moves (the selection
  // then starts anew at the caret).
  void selectionChanged();
  // OnDrawLine: once per paint, for the rows [first_row, first_row + count) just drawn.
  void rowsDrawn(int first_row, int count);
  // OnDblClick: the caret is at the start of the character whose cell was clicked (not the
  // nearest boundary), so SelectTokenAtCaret selects the word clicked; the owner decides.
  void doubleClicked();
  // OnKeyDown: sent before the editor acts on a key, with the event not accepted; a handler
  // that takes the key calls event->accept() and the editor then leaves it alone.
  void keyDown(QKeyEvent *event);

 protected:
  bool event(QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dropEvent(QDropEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;
  void inputMethodEvent(QInputMethodEvent *event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool focusNextPrevChild(bool next) override;
  void timerEvent(QTimerEvent *event) override;

 private:
  // A line whose row count an edit changed.
  struct RowChange {
    int line = -1;
    int old_rows = 0, new_rows = 0;
  };
  // The caret: a character start, columns beyond the line's end (free caret), and which of
  // two rows it shows on when it sits on a wrap break.
  struct Caret {
    editor::TextPosition pos;
    int extra = 0;
    bool at_row_end = false;
  };

  void ResetView();
  void TextReplaced();
  // Character offsets for the accessibility interface, counted from its first question on.
  const editor::CharOffsets &Chars() const { return char_offsets_; }
  void TellAccessibility(int first, int removed, int inserted);
  void LinesReplaced(int first, int removed, int inserted) override;
  void KeepTopOnItsText(int first, int removed, int inserted);
  void GroupEnded() override;

  // Geometry.
  int TextLeft() const;  // x of column 0 in the viewport
  int TextTop() const;   // y of the first row in the viewport
  int RulerHeight() const;
  int CellWidth() const { return CharWidth() + style_.margin_character; }
  void SetTopRef(editor::RowRef ref);
  // The caret for a point of the viewport: at the nearest character boundary, or (on_cell)
  // at the start of the character whose cell holds the point.
  Caret CaretAtPoint(QPoint point, bool on_cell = false) const;
  QRect CaretRect() const;

  // A cell on screen: invalid when its row is not.
  QRect CellRect(editor::RowRef row, int column) const;
  QRect PositionRect(editor::TextPosition pos) const;

  // The input-method composition.
  struct CompositionLook {
    BytePos from = 0, to = 0;                // bytes of Composition::shown
    QColor color, bk;                        // invalid: the text's own
    Qt::PenStyle underline = Qt::SolidLine;  // Qt::NoPen: none
  };
  struct Composition {
    QString text;       // as the input method sends it; empty: no composition
    std::string shown;  // what the line shows at the caret: `pad` blanks, then the text
    BytePos pad = 0;    // blanks up to a free caret past the line's end
    std::vector<BytePos> unit_bytes;  // start in the text's bytes of each UTF-16 unit, then end
    int cursor = 0;                   // UTF-16 units
    bool cursor_visible = true;
    std::vector<CompositionLook> looks;  // a later one wins where they overlap
    bool replaced_selection = false;     // its start deleted the selection: one undo step
  };
  struct CompositionCell {
    int x = 0, width = 0;
    const CompositionLook *look = nullptr;
  };
  // Where the caret is drawn: at the input method's cursor inside a composition.
  struct ShownCaretPlace {
    editor::RowRef row;
    int column = 0;
  };
  void ShowComposition(const QInputMethodEvent &e);
  void HideComposition();
  void CompositionChanged();
  void ReplaceAroundCaret(int start, int length, bool keep_caret);
  const CompositionLook *CompositionLookAt(BytePos in_shown) const;
  ShownCaretPlace ShownCaret() const;
  void NotifyInputMethod(Qt::InputMethodQueries queries);
  std::pair<BytePos, BytePos> SurroundingRange() const;

  // Caret moves.
  editor::RowRef CaretRef() const;
  void MoveCaret(Caret to, bool extend);
  void ReportCaret(bool always);
  Caret CaretAtRowColumn(editor::RowRef row, int column) const;
  void MoveCaretToRowColumn(editor::RowRef row, int column, bool extend, bool keep_goal = true);
  void MoveHorizontally(bool right, bool extend);
  void MoveVertically(int rows, bool extend);
  editor::TextPosition TokenStop(bool right) const;
  void MoveByToken(bool right, bool extend);
  void DeleteToken(bool forward);
  void ScrollRows(int rows);
  void CaretChanged(bool keep_goal);
  void Rewrapped(bool keep_goal);
  void RepaintAll();
  void UpdateLineRows(int line);
  void UpdateRow(editor::RowRef row);
  void ShiftRowsBelow(const RowChange &change);
  void UpdateRowsWhere(const std::function<bool(editor::RowRef)> &match);

  bool InSelection(editor::TextPosition pos) const;
  void DragSelection();
  void AutoScroll();
  void StopAutoScroll();
  void SchedulePrimarySelection();

  // Editing.
  void DeleteSelectionIfAny();
  void Backspace();
  void DeleteForward();
  void ReplaceSelection(std::string_view bytes);
  editor::TextPosition InsertOverSelection(std::string_view bytes);
  void PadFreeCaret();

  // Drawing.
  void PaintRuler(QPainter &p);
  void PaintLeftbar(QPainter &p, int first_row_number, const std::vector<editor::RowRef> &rows);
  void PaintRow(QPainter &p, editor::RowRef row, int y);
  int PaintRowText(QPainter &p, editor::RowRef row, int y);
  void PaintRowMarks(QPainter &p, editor::RowRef row, int y, int end_col);
  void PaintCompositionLines(QPainter &p, int y, const std::vector<CompositionCell> &cells);
  int CaretCells() const;  // cells of the character under the caret (the overwrite caret)
  void ApplyFont();
  quint32 GlyphFor(char16_t unit) const;
  void UpdateScrollRanges();
  void ScheduleScrollRanges();
  void RestartBlink();

  editor::TextStore store_;
  editor::RowLayout layout_{store_};
  editor::CharOffsets char_offsets_{store_};
  EditorStyle style_;
  // What paintEvent draws with: the style, or the disabled look made from it and the palette.
  const EditorStyle *look_ = &style_;
  EditorStyle disabled_look_;
  QFont font_;
  int char_width_ = 8;
  int char_height_ = 16;
  int ascent_ = 12;
  QRawFont raw_font_;
  QFont dbcs_font_;  // the face that draws double-byte characters; may be font_ itself
  QRawFont dbcs_raw_font_;
  static constexpr quint32 kNoGlyphYet = 0xFFFFFFFF;
  static constexpr quint32 kDoubleByteFace = 0x80000000;
  mutable std::vector<quint32> glyph_cache_;  // by UTF-16 unit; 0: the face has no glyph

  Caret caret_;
  editor::TextPosition anchor_;
  // What caretMoved and selectionChanged last told the owner.
  struct Reported {
    editor::TextPosition pos;
    int extra = 0;
    bool at_row_end = false;
    int row = 0, column = 0;
    editor::TextPosition anchor;
  } reported_;
  int goal_column_ = 0;
  editor::RowRef top_;
  int left_column_ = 0;
  bool mouse_selecting_ = false;
  QPoint drag_point_;  // where the pointer is while the button selects
  int autoscroll_timer_ = 0;
  static constexpr int kAutoScrollMs = 50;
  bool primary_pending_ = false;
  bool drag_pending_ = false;  // pressed inside the selection; a move beyond this drags it
  QPoint drag_start_;
  bool dropped_here_ = false;
  Composition composition_;

  bool want_tabs_ = true;
  bool want_returns_ = true;
  bool free_caret_ = true;
  bool next_line_ = true;
  bool overwrite_ = false;
  ScrollBars scroll_bars_ = ScrollBars::Both;
  // Repaint bookkeeping: what the last edit touched and where the caret was painted.
  std::vector<int> dirty_lines_;
  bool dirty_all_ = false;
  bool repaint_all_pending_ = false;
  RowChange row_change_;
  editor::RowRef painted_caret_row_;
  bool painted_selection_ = false;
  bool ranges_pending_ = false;
  bool caret_report_pending_ = false;
  bool updating_scroll_ = false;
  int blink_timer_ = 0;
  bool caret_shown_ = true;
};

}  // namespace toburi
