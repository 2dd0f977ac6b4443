// Drawing the layout through QPainter.
#include "printing/ui/painter_canvas.h"

#include <QGlyphRun>
#include <QPagedPaintDevice>
#include <QPolygon>

#include "printing/print_context.h"

namespace toburi {

QColor ToQColor(Color color) {
  if (color & 0xFF000000u) return Qt::black;
  // Red is the lowest byte: 0x000000FF becomes QColor(255, 0, 0).
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

void PainterCanvas::SelectFont(const PrintFont &font, int pixel_height) {
  QFont qfont = ToQFont(font, pixel_height);
  const QColor color = ToQColor(font.color);
  if (qfont == font_ && color == color_) return;
  // The glyphs held back belong to the old font and colour. They must be drawn before the pen and
  // the measurer change, because Flush takes its raw font from the measurer.
  Flush();
  font_ = qfont;
  color_ = color;
  painter_.setFont(font_);
  painter_.setPen(color_);
  measurer_.Select(font_);
}

void PainterCanvas::Flush() {
  if (run_glyphs_.isEmpty()) return;
  QGlyphRun run;
  run.setRawFont(measurer_.raw_font());
  run.setGlyphIndexes(run_glyphs_);
  run.setPositions(run_positions_);
  // The positions already include each line's place on the page, hence the zero origin.
  painter_.drawGlyphRun(QPointF(0, 0), run);
  run_glyphs_.clear();
  run_positions_.clear();
}

std::size_t PainterCanvas::FitBytes(std::string_view text, int width) {
  return measurer_.FitBytes(text, width);
}

int PainterCanvas::TextWidth(std::string_view text) {
  return RoundEven(measurer_.Width(text));
}

void PainterCanvas::DrawText(int x, int y, std::string_view text) {
  // Qt places both glyph runs and drawText by the baseline, so y is moved down to it once for all
  // three ways of drawing below.
  const QPointF origin(x, y + measurer_.BaselineOffset());
  // Lines in one font join one run until the font or the page changes: the printer then sets
  // its text state once, not once a line. Underlines follow their own line only.
  if (!font_.underline() && !font_.strikeOut()) {
    if (measurer_.AppendGlyphs(text, origin, run_glyphs_, run_positions_)) return;
  } else {
    glyphs_.clear();
    positions_.clear();
    // Here the glyphs are placed from zero and the line's origin goes to drawGlyphRun instead.
    if (measurer_.AppendGlyphs(text, QPointF(0, 0), glyphs_, positions_)) {
      QGlyphRun run;
      run.setRawFont(measurer_.raw_font());
      run.setGlyphIndexes(glyphs_);
      run.setPositions(positions_);
      run.setUnderline(font_.underline());
      run.setStrikeOut(font_.strikeOut());
      painter_.drawGlyphRun(origin, run);
      return;
    }
  }
  // Characters the font lacks come from Qt's fallback fonts.
  Flush();
  painter_.drawText(origin, ToQString(text));
}

void PainterCanvas::FillRect(const PageRect &rect, Color color) {
  // Text drawn before a shape is put out before it, so the shape covers it or not in the order of
  // the calls. The other shapes do the same.
  Flush();
  // The right and bottom edges are exclusive, while a QRect made of two points includes both: left
  // 10 and right 20 fill pixels 10 to 19.
  painter_.fillRect(QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)),
                    ToQColor(color));
}

void PainterCanvas::FrameRect(const PageRect &rect, Color color) {
  Flush();
  // Saving and restoring keeps the text's pen. SelectFont returns early for an unchanged font and
  // would not set it again.
  painter_.save();
  // A pen of width 0 is cosmetic: it stays one pixel wide however the painter is scaled.
  painter_.setPen(QPen(ToQColor(color), 0));
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)));
  painter_.restore();
}

void PainterCanvas::DrawDottedPolygon(const std::vector<PagePoint> &corners, Color pen,
                                      Color fill) {
  Flush();
  QPolygon polygon;
  for (const PagePoint &p : corners)
    polygon << QPoint(p.x, p.y);
  painter_.save();
  painter_.setPen(QPen(ToQColor(pen), 0, Qt::DotLine));
  painter_.setBrush(ToQColor(fill));
  painter_.drawPolygon(polygon);
  painter_.restore();
}

void PainterCanvas::NewPage() {
  // The text held back belongs to the page that ends; flushed later, it would land on the next
  // one.
  Flush();
  if (pages_) pages_->newPage();
}

}  // namespace toburi
