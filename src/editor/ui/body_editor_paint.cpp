// Drawing of the body editor: rows in a grid of single-byte cells with their colour classes,
// selection, marks, caret and input-method preedit, then the ruler and line-number bar.
#include <QGlyphRun>
#include <QMetaMethod>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <algorithm>

#include "editor/ui/body_editor.h"
#include "platform/cp932_codec.h"

namespace toburi {

using editor::RowRef;
using editor::TextPosition;
using editor::TokenKind;

namespace {

// The switch has no default, so an enumerator that is not listed falls through to Ank. A blank
// also takes Ank's colours, which matters only for its background.
ColorClass ClassOf(TokenKind kind) {
  switch (kind) {
    case TokenKind::Int:
      return ColorClass::Int;
    case TokenKind::Ank:
      return ColorClass::Ank;
    case TokenKind::Dbcs:
      return ColorClass::DBCS;
    case TokenKind::Url:
      return ColorClass::Url;
    case TokenKind::Mail:
      return ColorClass::Mail;
    case TokenKind::Symbol:
      return ColorClass::Symbol;
    case TokenKind::Blank:
      return ColorClass::Ank;
  }
  return ColorClass::Ank;
}

// The units to draw for the characters of a row, one unit per character.
std::u16string DisplayUnits(std::string_view bytes, std::size_t chars) {
  // The whole row is decoded in one call first. PaintRowText indexes the result by character
  // number, so its size must equal `chars`.
  std::u16string u = cp932::DecodeToUtf16(bytes);
  if (u.size() != chars) {  // a code without a character: decode one character at a time
    u.clear();
    for (BytePos p = 0; p < bytes.size(); p = cp932::NextCharStart(bytes, p)) {
      std::u16string one = cp932::DecodeToUtf16(bytes.substr(p, cp932::CharLength(bytes, p)));
      // A character that decodes to nothing or to two units becomes a single "?", which keeps
      // later characters in step with their units.
      u.push_back(one.size() == 1 ? one[0] : u'?');
    }
  }
  for (char16_t &c : u)
    c = cp932::IsInvalidByteCode(c) ? u'?' : cp932::DisplayForm(c);
  return u;
}

// A run of characters with one look, drawn as one string where the face keeps the grid.
// Glyphs go straight onto their cells: no shaping, and the grid holds whatever the face.
struct Run {
  // These positions are relative to `x`, since flush draws the glyph run at that origin; the x
  // values in `fallback` are absolute.
  QList<quint32> glyphs;
  QList<QPointF> positions;
  std::vector<std::pair<int, char16_t>> fallback;  // characters the face lacks
  int x = 0;
  // Blanks count here although they add no glyph. Zero means that no run is open.
  int cols = 0;
  bool dbcs_face = false;  // the glyphs are the double-byte face's
  QColor color, bk;
};

// The look of a disabled editor: the palette's disabled text on its disabled base, for every
// colour class, the marks, the ruler and the line-number bar.
EditorStyle DisabledLook(const EditorStyle &style, const QPalette &palette) {
  EditorStyle look = style;
  const QColor text = palette.color(QPalette::Disabled, QPalette::Text);
  const QColor base = palette.color(QPalette::Disabled, QPalette::Base);
  look.color = text;
  look.bk_color = base;
  for (ColorPair &c : look.classes)
    c = {text, base};
  look.Class(ColorClass::Select) = {palette.color(QPalette::Disabled, QPalette::HighlightedText),
                                    palette.color(QPalette::Disabled, QPalette::Highlight)};
  for (MarkStyle *mark : {&look.ret_mark, &look.eof_mark, &look.underline})
    mark->color = text;
  const QColor button_text = palette.color(QPalette::Disabled, QPalette::ButtonText);
  const QColor button = palette.color(QPalette::Disabled, QPalette::Button);
  look.ruler.color = look.ruler.mark_color = look.leftbar.color = button_text;
  look.ruler.bk_color = look.leftbar.bk_color = button;
  return look;
}

}  // namespace

// Glyph indexes, looked up once per character: in the cell font, else in the face for
// double-byte characters (kDoubleByteFace marks those).
quint32 BodyEditor::GlyphFor(char16_t unit) const {
  // One entry for each UTF-16 unit, so any char16_t is a valid index. The entries are glyph
  // indexes of the current raw fonts and mean nothing for another font.
  if (glyph_cache_.empty()) glyph_cache_.assign(0x10000, kNoGlyphYet);
  quint32 &g = glyph_cache_[unit];
  if (g == kNoGlyphYet) {
    const QString text{QChar(unit)};
    QList<quint32> found = raw_font_.glyphIndexesForString(text);
    // Glyph 0 stands for a missing character. It differs from kNoGlyphYet, so a failed lookup is
    // remembered too and not repeated on every paint.
    g = found.size() == 1 ? found[0] : 0;
    if (g == 0 && dbcs_raw_font_ != raw_font_) {
      found = dbcs_raw_font_.glyphIndexesForString(text);
      g = found.size() == 1 && found[0] != 0 ? found[0] | kDoubleByteFace : 0;
    }
  }
  return g;
}

// Walks down from top_ to find the row's place on screen. A row above the view, or too far below
// it, gives a null rectangle, so callers must test isValid(). The column is not checked: with
// left_column_ at 10, column 14 lies four cells right of TextLeft(), but column 8 lies two cells
// left of it, where painting must be clipped.
QRect BodyEditor::CellRect(RowRef row, int column) const {
  RowRef r = top_;
  const int visible = VisibleRowCount() + 1;
  int i = 0;
  while (!(r == row) && i < visible) {
    RowRef next = layout_.NextRow(r);
    if (next == r) break;
    r = next;
    ++i;
  }
  if (!(r == row)) return {};
  const int x = TextLeft() + (column - left_column_) * CellWidth();
  return QRect(x, TextTop() + i * RowHeight(), CellWidth(), char_height_);
}

QRect BodyEditor::PositionRect(TextPosition pos) const {
  return CellRect({pos.line, layout_.SubRowOf(pos)}, layout_.ColumnOf(pos));
}

// Width of the block caret: the character under it, or one cell where there is none, at the line's
// end or in the free area past it. The column is passed because a tab's width depends on where it
// starts.
int BodyEditor::CaretCells() const {
  const std::string &line = store_.Line(caret_.pos.line);
  if (caret_.extra > 0 || caret_.pos.byte >= line.size()) return 1;
  return editor::CharColumns(line, caret_.pos.byte, CaretColumn(), layout_.TabWidth());
}

QRect BodyEditor::CaretRect() const {
  const ShownCaretPlace c = ShownCaret();
  return CellRect(c.row, c.column);
}

void BodyEditor::paintEvent(QPaintEvent *event) {
  // Disabled (a special folder is selected), the editor looks as the palette in use draws a
  // disabled control.
  if (isEnabled()) {
    look_ = &style_;
  } else {
    disabled_look_ = DisabledLook(style_, palette());
    look_ = &disabled_look_;
  }
  QPainter p(viewport());
  p.setFont(font_);
  const QRect area = viewport()->rect();
  const QRect dirty = event->rect();
  if (dirty == area) repaint_all_pending_ = false;
  p.fillRect(dirty, look_->bk_color);

  std::vector<RowRef> rows;
  const int top = TextTop();
  top_.line = std::clamp(top_.line, 0, store_.LineCount() - 1);
  top_.sub = std::clamp(top_.sub, 0, layout_.RowsOfLine(top_.line) - 1);
  RowRef r = top_;
  // Scrolled sideways, nothing of the text may reach into the margin or the line-number bar.
  p.setClipRect(TextLeft(), 0, area.width() - TextLeft(), area.height());
  for (int y = top; y < area.height(); y += RowHeight()) {
    rows.push_back(r);
    if (y + RowHeight() > dirty.top() && y <= dirty.bottom()) PaintRow(p, r, y);
    RowRef next = layout_.NextRow(r);
    if (next == r) break;
    r = next;
  }
  p.setClipping(false);

  if (hasFocus() && caret_shown_ && (!Composing() || composition_.cursor_visible)) {
    QRect c = CaretRect();
    if (c.isValid()) {
      // A composition's cursor is a bar; the overwrite caret covers the character under it.
      const bool block = overwrite_ && !Composing();
      if (block) c.setWidth(CaretCells() * CellWidth());
      if (look_->caret_style == CaretStyle::Brief && !block)
        c.setTop(c.bottom() - 2);
      else if (!block)
        c.setWidth(2);
      else if (look_->caret_style == CaretStyle::Default)
        c.setTop(c.top() + c.height() / 2);
      p.setClipRect(TextLeft(), TextTop(), area.width() - TextLeft(), area.height() - TextTop());
      p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      p.fillRect(c, Qt::white);
      p.setCompositionMode(QPainter::CompositionMode_SourceOver);
      p.setClipping(false);
    }
  }

  const bool need_row_numbers =
      (look_->leftbar.visible && look_->leftbar.mode == LineNumberMode::Row) ||
      isSignalConnected(QMetaMethod::fromSignal(&BodyEditor::rowsDrawn));
  const int first_row = need_row_numbers ? TopRow() : 0;
  if (look_->leftbar.visible) PaintLeftbar(p, first_row, rows);
  if (look_->ruler.visible) PaintRuler(p);
  if (isSignalConnected(QMetaMethod::fromSignal(&BodyEditor::rowsDrawn)))
    emit rowsDrawn(first_row, static_cast<int>(rows.size()));
}

void BodyEditor::PaintRow(QPainter &p, RowRef row, int y) {
  const int end_col = PaintRowText(p, row, y);
  PaintRowMarks(p, row, y, end_col);
}

// The row's characters in their colour classes; returns the column after the last one.
int BodyEditor::PaintRowText(QPainter &p, RowRef row, int y) {
  const std::string &line = layout_.LineText(row.line);
  const BytePos start = layout_.RowStart(row), end = layout_.RowEnd(row);
  const int cell = CellWidth();
  const int tab = layout_.TabWidth();
  const int right = viewport()->width();
  const TextPosition sel_from = std::min(anchor_, caret_.pos);
  const TextPosition sel_to = std::max(anchor_, caret_.pos);
  auto selected = [&](BytePos b) {
    TextPosition at{row.line, b};
    return sel_from <= at && at < sel_to;
  };

  // A composition on this line covers bytes [comp_from, comp_to) of it.
  BytePos comp_from = 0, comp_to = 0;
  if (Composing() && row.line == caret_.pos.line) {
    comp_from = caret_.pos.byte;
    comp_to = comp_from + composition_.shown.size();
  }
  std::vector<CompositionCell> marked;  // composition cells, for their underlines

  std::vector<editor::Token> tokens =
      editor::SplitTokens(std::string_view(line).substr(start, end - start));
  std::size_t chars = 0;
  for (BytePos q = start; q < end; q = cp932::NextCharStart(line, q))
    ++chars;
  std::u16string units = DisplayUnits(std::string_view(line).substr(start, end - start), chars);

  Run run;
  auto flush = [&] {
    if (run.cols == 0) return;
    if (run.bk.isValid() && run.bk != look_->bk_color)
      p.fillRect(run.x, y, run.cols * cell, RowHeight(), run.bk);
    p.setPen(run.color);
    if (!run.glyphs.empty()) {
      QGlyphRun glyphs;
      glyphs.setRawFont(run.dbcs_face ? dbcs_raw_font_ : raw_font_);
      glyphs.setGlyphIndexes(run.glyphs);
      glyphs.setPositions(run.positions);
      p.drawGlyphRun(QPointF(run.x, y + ascent_), glyphs);
    }
    for (const auto &[x, unit] : run.fallback)
      p.drawText(x, y + ascent_, QString(QChar(unit)));
    run = Run{};
  };

  int col = 0;
  std::size_t k = 0, ch = 0;
  for (BytePos q = start; q < end; q = cp932::NextCharStart(line, q), ++ch) {
    const int w = editor::CharColumns(line, q, col, tab);
    const int x = TextLeft() + (col - left_column_) * cell;
    col += w;
    if (x + w * cell <= TextLeft()) continue;
    if (x >= right) break;
    while (k + 1 < tokens.size() && tokens[k].start + tokens[k].length <= q - start)
      ++k;
    const ColorPair &pair =
        selected(q) ? look_->Class(ColorClass::Select) : look_->Class(ClassOf(tokens[k].kind));
    QColor color = pair.color.isValid() ? pair.color : look_->color;
    QColor bk = pair.bk_color.isValid() ? pair.bk_color : look_->bk_color;
    if (q >= comp_from && q < comp_to) {
      if (const CompositionLook *look = CompositionLookAt(q - comp_from)) {
        if (look->color.isValid()) color = look->color;
        if (look->bk.isValid()) bk = look->bk;
        marked.push_back({x, w * cell, look});
      }
    }
    const char16_t unit = units[ch];
    const bool blank = unit == u' ' || line[q] == '\t';
    const quint32 glyph = blank ? 0 : GlyphFor(unit);
    const bool dbcs_face = (glyph & kDoubleByteFace) != 0;
    if (run.cols && (color != run.color || bk != run.bk || x != run.x + run.cols * cell ||
                     (glyph != 0 && !run.glyphs.empty() && dbcs_face != run.dbcs_face)))
      flush();
    if (run.cols == 0) {
      run.x = x;
      run.color = color;
      run.bk = bk;
    }
    if (glyph != 0) {
      run.dbcs_face = dbcs_face;
      run.glyphs.push_back(glyph & ~kDoubleByteFace);
      run.positions.push_back(QPointF(x - run.x, 0));
    } else if (!blank) {
      run.fallback.emplace_back(x, unit);
    }
    run.cols += w;
  }
  flush();
  PaintCompositionLines(p, y, marked);
  return col;
}

// Underlines of the composition's clauses, each run of cells with one look drawn as one line.
void BodyEditor::PaintCompositionLines(QPainter &p, int y,
                                       const std::vector<CompositionCell> &cells) {
  const int line_y = y + char_height_ - 2;  // clear of the caret-line underline
  for (std::size_t i = 0; i < cells.size();) {
    const CompositionLook *look = cells[i].look;
    const int x = cells[i].x;
    int width = cells[i].width;
    std::size_t j = i + 1;
    for (; j < cells.size() && cells[j].look == look && cells[j].x == x + width; ++j)
      width += cells[j].width;
    if (look->underline != Qt::NoPen) {
      QPen pen(look->color.isValid() ? look->color : look_->color);
      pen.setStyle(look->underline);
      p.setPen(pen);
      p.drawLine(x + 1, line_y, x + width - 2, line_y);
    }
    i = j;
  }
}

// The selected line break, line-end and end-of-text marks, and the caret-line underline.
void BodyEditor::PaintRowMarks(QPainter &p, RowRef row, int y, int col) {
  const int cell = CellWidth();
  const std::string &line = layout_.LineText(row.line);
  const TextPosition sel_from = std::min(anchor_, caret_.pos);
  const TextPosition sel_to = std::max(anchor_, caret_.pos);
  const bool last_row = row.sub + 1 >= layout_.RowsOfLine(row.line);
  const int end_x = TextLeft() + (col - left_column_) * cell;
  const bool last_line = row.line + 1 >= store_.LineCount();
  if (last_row && !last_line) {
    TextPosition brk{row.line, line.size()};
    if (sel_from <= brk && brk < sel_to)
      p.fillRect(end_x, y, cell, RowHeight(), look_->Class(ColorClass::Select).bk_color);
    if (look_->ret_mark.visible && end_x >= TextLeft()) {
      // A down-and-left arrow in the cell after the text.
      p.setPen(look_->ret_mark.color);
      int cx = end_x + cell / 2, top = y + char_height_ / 4, bottom = y + char_height_ * 3 / 4;
      p.drawLine(cx, top, cx, bottom);
      p.drawLine(cx, bottom, cx - cell / 3, bottom - cell / 3);
      p.drawLine(cx, bottom, cx + cell / 3, bottom - cell / 3);
    }
  }
  if (last_row && last_line && look_->eof_mark.visible && end_x >= TextLeft()) {
    p.setPen(look_->eof_mark.color);
    p.drawText(end_x, y + ascent_, QStringLiteral("[EOF]"));
  }
  if (look_->underline.visible && row == CaretRef()) {
    p.setPen(look_->underline.color);
    // Inside the row, so that repainting the row takes the line away again.
    const int line_y = y + RowHeight() - 1;
    p.drawLine(TextLeft(), line_y, viewport()->width(), line_y);
  }
}

void BodyEditor::PaintLeftbar(QPainter &p, int first_row_number, const std::vector<RowRef> &rows) {
  const int width = LineNumberBarWidth();
  p.fillRect(0, TextTop(), width, viewport()->height() - TextTop(), look_->leftbar.bk_color);
  p.setPen(look_->leftbar.color);
  int y = TextTop();
  for (std::size_t i = 0; i < rows.size(); ++i, y += RowHeight()) {
    int number = 0;
    if (look_->leftbar.mode == LineNumberMode::Row)
      number = first_row_number + static_cast<int>(i) + 1;
    else if (rows[i].sub == 0)
      number = rows[i].line + 1;
    if (number == 0) continue;
    p.drawText(QRect(0, y, width - char_width_, char_height_), Qt::AlignRight | Qt::AlignVCenter,
               QString::number(number));
  }
}

void BodyEditor::PaintRuler(QPainter &p) {
  const int height = RulerHeight();
  const int cell = CellWidth();
  const int range = std::max(look_->ruler.gauge_range, 1);
  p.fillRect(0, 0, viewport()->width(), height, look_->ruler.bk_color);
  p.setPen(look_->ruler.color);
  p.drawLine(0, height - 1, viewport()->width(), height - 1);
  QFont small = font_;
  small.setPointSizeF(std::max(font_.pointSizeF() * 0.75, 5.0));
  p.setFont(small);
  for (int col = left_column_, x = TextLeft(); x < viewport()->width(); ++col, x += cell) {
    int tick = col % range == 0 ? height / 2 : (col % range == range / 2 ? height / 3 : height / 5);
    p.drawLine(x, height - 1 - tick, x, height - 1);
    if (col % range == 0 && col > 0)
      p.drawText(x + 2, height - 1 - height / 4, QString::number(col));
  }
  int caret_x = TextLeft() + (CaretColumn() - left_column_) * cell;
  if (caret_x >= TextLeft()) p.fillRect(caret_x, height - 4, cell, 3, look_->ruler.mark_color);
  p.setFont(font_);
}

}  // namespace toburi
