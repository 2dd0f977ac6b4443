// The print canvas on a QPainter: the printer's (CUPS or PDF), or the screen's for a preview page.
#pragma once

#include <QPainter>

#include "printing/print_canvas.h"
#include "printing/ui/text_measurer.h"

class QPagedPaintDevice;

namespace toburi {

class PainterCanvas : public PrintCanvas {
 public:
  // Draws with painter, measures with measurer; pages (nullptr for a single page picture)
  // starts the new pages. None of them is owned. Text is drawn as the measured glyphs at the
  // measured positions, with no shaping, so it stands where the layout measured it.
  PainterCanvas(QPainter &painter, TextMeasurer &measurer, QPagedPaintDevice *pages)
      : painter_(painter), measurer_(measurer), pages_(pages) {}

  void SelectFont(const PrintFont &font, int pixel_height) override;
  std::size_t FitBytes(std::string_view text, int width) override;
  int TextWidth(std::string_view text) override;
  void DrawText(int x, int y, std::string_view text) override;
  void FillRect(const PageRect &rect, Color color) override;
  void FrameRect(const PageRect &rect, Color color) override;
  void DrawDottedPolygon(const std::vector<PagePoint> &corners, Color pen, Color fill) override;
  void NewPage() override;
  // Draws the text still held back.
  void Flush() override;

 private:
  QPainter &painter_;
  TextMeasurer &measurer_;
  QPagedPaintDevice *pages_;
  QFont font_;
  QColor color_;
  QList<quint32> glyphs_;  // reused by every line drawn
  QList<QPointF> positions_;
  QList<quint32> run_glyphs_;  // lines held back, in the current font
  QList<QPointF> run_positions_;
};

// 0x00BBGGRR as Qt's colour; a system colour prints as black.
QColor ToQColor(Color color);

}  // namespace toburi
