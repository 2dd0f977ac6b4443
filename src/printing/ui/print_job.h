// A print job from the preview window: the pages go to a PDF file or to a CUPS printer. Either
// way they are first drawn into a PDF file of ours, checked and given its text layer, so a job
// that fails or is stopped leaves no broken output and nothing half printed.
#pragma once

#include <QPrinter>
#include <QString>

#include <memory>
#include <string>

#include "platform/file_writer.h"
#include "printing/print_canvas.h"
#include "printing/ui/printer_canvas.h"

namespace toburi {

class PrintJob {
 public:
  virtual ~PrintJob() = default;

  // Starts the job; false with the message to show when it cannot start.
  virtual bool Begin(QString &failure) = 0;
  // Valid between Begin and Finish or Abandon.
  virtual PrintCanvas &canvas() = 0;
  virtual PrinterMetrics metrics() const = 0;
  // Completes the job: the file in place or the pages sent; false with the message to show.
  virtual bool Finish(QString &failure) = 0;
  // Stops the job: nothing is printed, an earlier file stays as it was.
  virtual void Abandon() = 0;
};

// The pages drawn into a temporary file through the printer as set up (its paper, margins and
// resolution), its output file name pointed there for the job's length.
class PdfDrawing {
 public:
  explicit PdfDrawing(QPrinter &printer) : printer_(printer) {}
  ~PdfDrawing();
  PdfDrawing(const PdfDrawing &) = delete;
  PdfDrawing &operator=(const PdfDrawing &) = delete;

  bool Begin(const std::string &temp_path);
  PrintCanvas &canvas() { return canvas_->canvas(); }
  PrinterMetrics metrics() const { return MetricsOf(printer_); }
  // Ends the drawing and makes the file complete (checked, its text layer fixed): 0 or the
  // errno of the failure.
  int End();
  // Ends the drawing, the file left as it is.
  void Stop();

 private:
  void Restore();

  QPrinter &printer_;  // not owned
  QString saved_file_name_;
  std::string temp_path_;
  std::unique_ptr<PrinterCanvas> canvas_;
};

// The printer prints to a PDF file at path: the file is replaced only once complete.
class PdfFileJob : public PrintJob {
 public:
  PdfFileJob(QPrinter &printer, std::string path) : drawing_(printer), path_(std::move(path)) {}
  bool Begin(QString &failure) override;
  PrintCanvas &canvas() override { return drawing_.canvas(); }
  PrinterMetrics metrics() const override { return drawing_.metrics(); }
  bool Finish(QString &failure) override;
  void Abandon() override;

 private:
  PdfDrawing drawing_;
  std::string path_;
  PendingFile pending_;
};

// The pages go to the CUPS printer named destination (an instance after "/" keeps the
// printer's name before it), with the choices made in the print dialog.
class CupsJob : public PrintJob {
 public:
  CupsJob(QPrinter &printer, QString destination, QString title);
  ~CupsJob() override;
  bool Begin(QString &failure) override;
  PrintCanvas &canvas() override { return drawing_.canvas(); }
  PrinterMetrics metrics() const override { return drawing_.metrics(); }
  bool Finish(QString &failure) override;
  void Abandon() override;

 private:
  void RemoveTemp();

  QPrinter &printer_;  // not owned
  PdfDrawing drawing_;
  QString destination_;
  QString title_;
  std::string temp_path_;
};

// The job for the printer as set up: a PDF file at pdf_path when that is given, else at the
// printer's output file when it prints to one, else its CUPS printer. title names the job.
std::unique_ptr<PrintJob> MakePrintJob(QPrinter &printer, const QString &title,
                                       const std::string &pdf_path);

// "ファイル <path> に書き込めません: <reason>", as print-pdf says it.
QString CannotWriteMessage(const std::string &path, int error);

}  // namespace toburi
