// Printer metrics and PDF output.
#include "printing/ui/printer_canvas.h"

#include <QMarginsF>
#include <QPageLayout>

#include "printing/print_context.h"
#include "printing/ui/text_layer_fixes.h"

namespace toburi {

// Reads a printer's page geometry into PrinterMetrics and sets a printer up for PDF output at 600
// dpi with zero margins. The metrics are a snapshot in device pixels, so they have to be read
// after SetUpPdfOutput or any other change of paper, margins or resolution. PrinterCanvas derives
// its text layer fixes from its own measurer.
PrinterMetrics MetricsOf(const QPrinter &printer) {
  const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
  const QRectF page = printer.pageRect(QPrinter::DevicePixel);
  PrinterMetrics m;
  m.width = RoundEven(paper.width());
  m.height = RoundEven(paper.height());
  m.offset_x = RoundEven(page.left() - paper.left());
  m.offset_y = RoundEven(page.top() - paper.top());
  m.dpi_y = printer.logicalDpiY();
  m.printable_width = RoundEven(page.width());
  m.printable_height = RoundEven(page.height());
  return m;
}

void SetUpPdfOutput(QPrinter &printer, const std::string &path, QPageSize::PageSizeId paper) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(path));
  printer.setResolution(600);
  printer.setPageSize(QPageSize(paper));
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  printer.setFullPage(false);
  printer.setCreator(QStringLiteral("TOBURI"));
}

CodePointFixes PrinterCanvas::TextLayerFixes() const {
  // The namespace is needed: the bare name would find this member function, which takes no
  // argument.
  return toburi::TextLayerFixes(measurer_);
}

}  // namespace toburi
