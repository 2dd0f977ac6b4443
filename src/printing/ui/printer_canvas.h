// The printer as the layout sees it: its sheet, printable area and resolution, and a canvas
// that draws on it. Serves real printers (CUPS) and PDF output alike.
#pragma once

#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <string>

#include "printing/pdf_text_layer.h"
#include "printing/print_canvas.h"
#include "printing/ui/painter_canvas.h"
#include "printing/ui/text_measurer.h"

namespace toburi {

// The physical sheet and the printing offset from the printer's paper and page rectangles,
// and its vertical resolution.
PrinterMetrics MetricsOf(const QPrinter &printer);

// Sets printer up to write a PDF file of pages of the given size: the whole sheet printable,
// at 600 dots per inch.
void SetUpPdfOutput(QPrinter &printer, const std::string &path, QPageSize::PageSizeId paper);

// The canvas of a print job: a painter opened on the printer for the job's whole length.
class PrinterCanvas {
 public:
  explicit PrinterCanvas(QPrinter &printer) : printer_(printer) {}

  // Starts the job; false when the printer or the output file refused it.
  bool Begin() { return painter_.begin(&printer_); }
  PrintCanvas &canvas() { return canvas_; }
  // Ends the job, the last page with it; false when that failed.
  bool End() {
    canvas_.Flush();
    return painter_.end();
  }
  // What the PDF's text layer must say in place of what Qt wrote for the glyphs drawn.
  CodePointFixes TextLayerFixes() const;

 private:
  QPrinter &printer_;  // not owned
  QPainter painter_;
  TextMeasurer measurer_{TextMeasurer::Advances::kGlyphs};
  PainterCanvas canvas_{painter_, measurer_, &printer_, PainterCanvas::TextDrawing::kGlyphRuns};
};

}  // namespace toburi
