// A PDF file written through the program's write layer: Qt's PDF writer draws into a device of
// ours over a temporary file beside the target, every write and the close are checked, and
// the file replaces the target only once it is complete. Any failure leaves the earlier file
// as it was. Serves `toburi-cli print-pdf` and printing to a file from the preview window.
#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QString>

#include <memory>
#include <string>

#include "printing/print_canvas.h"
#include "printing/ui/painter_canvas.h"
#include "printing/ui/text_measurer.h"

class QPdfWriter;

namespace toburi {

class PdfFileOutput {
 public:
  PdfFileOutput();
  PdfFileOutput(const PdfFileOutput &) = delete;
  PdfFileOutput &operator=(const PdfFileOutput &) = delete;
  // Drops an unfinished file; the earlier one stays.
  ~PdfFileOutput();

  // Starts the file at path: pages of the given paper at 600 dots per inch, the whole sheet
  // printable, title as the PDF's title. Refused (false, with message()): path the same file
  // as document_path (the document printed; empty or "NonTitled" for none), and what the write
  // layer refuses (a folder, a write-protected file, a folder that takes no temporary file, a
  // file that cannot be created). A FIFO or character device gets the complete file.
  bool Open(const std::string &path, const std::string &document_path, QPageSize::PageSizeId paper,
            const QString &title);
  // The same with the sheet and margins of layout at resolution dots per inch: a printer's, as
  // its setup dialog left it.
  bool Open(const std::string &path, const std::string &document_path, const QPageLayout &layout,
            int resolution, const QString &title);

  // The sheet, printable area and resolution, for the layout.
  PrinterMetrics metrics() const;
  // What metrics() gives once a file is opened with layout at resolution, with no file: the
  // preview lays its pages out with them.
  static PrinterMetrics MetricsFor(const QPageLayout &layout, int resolution);
  // Starts painting; the canvas then draws the pages (its NewPage starts the next one).
  bool Begin();
  PrintCanvas &canvas() { return *canvas_; }
  // Ends painting, checks that every byte reached the file and that it is a complete PDF,
  // makes its text layer name the characters drawn, and puts it in place.
  bool Finish();

  // The failure as every writer words it (WriteFailureMessage): "ファイル <path> に書き込め
  // ません: ディスクがいっぱいです", ...
  const std::string &message() const { return message_; }

 private:
  class Device;
  bool Fail(int error);

  std::string path_;
  std::string message_;
  std::unique_ptr<Device> device_;
  std::unique_ptr<QPdfWriter> writer_;
  QPainter painter_;
  TextMeasurer measurer_;
  std::unique_ptr<PainterCanvas> canvas_;
};

}  // namespace toburi
