// A print job from the preview window: the pages go to a PDF file or to a CUPS printer. Either
// way they are drawn into a PDF file through the write layer (every write checked, the file
// complete and its text layer right before anything uses it), so a job that fails or is
// stopped leaves no broken output and nothing half printed.
#pragma once

#include <QPrinter>
#include <QString>

#include <memory>
#include <string>

#include "printing/print_canvas.h"
#include "printing/ui/cups_server.h"
#include "printing/ui/pdf_file_output.h"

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
  // After a Finish that succeeded: what the user should still be told of the job (it waits on
  // a paused printer), or nothing.
  virtual QString Notice() const { return {}; }
  // Stops the job: nothing is printed, an earlier file stays as it was.
  virtual void Abandon() = 0;
};

// What a job prints for, beside the printer's own setup.
struct JobRequest {
  QString title;              // the job's and the PDF's title: the main title
  std::string pdf_path;       // a PDF file to write in place of the printer's choice
  std::string document_path;  // the document printed, never an output
};

// The pages to a PDF file at path, on the printer's paper, margins and resolution.
class PdfFileJob : public PrintJob {
 public:
  PdfFileJob(const QPrinter &printer, std::string path, JobRequest request);
  bool Begin(QString &failure) override;
  PrintCanvas &canvas() override { return output_->canvas(); }
  PrinterMetrics metrics() const override { return output_->metrics(); }
  bool Finish(QString &failure) override;
  void Abandon() override { output_.reset(); }

 private:
  const QPrinter &printer_;  // not owned
  std::string path_;
  JobRequest request_;
  std::unique_ptr<PdfFileOutput> output_;
};

// The pages to the CUPS printer named destination (an instance after "/" keeps the printer's
// name before it), with the choices made in the print dialog. A printer known to be out of
// reach, gone or refusing jobs fails the job before its pages are drawn.
class CupsJob : public PrintJob {
 public:
  CupsJob(QPrinter &printer, QString destination, JobRequest request,
          CupsServer &server = SystemCupsServer());
  ~CupsJob() override;
  bool Begin(QString &failure) override;
  PrintCanvas &canvas() override { return output_->canvas(); }
  PrinterMetrics metrics() const override { return output_->metrics(); }
  bool Finish(QString &failure) override;
  QString Notice() const override { return notice_; }
  void Abandon() override;

 private:
  CupsServer::Options Options() const;
  void RemoveTemporary();

  QPrinter &printer_;   // not owned
  CupsServer &server_;  // not owned
  QString destination_;
  QString notice_;
  JobRequest request_;
  std::string temporary_;  // the PDF handed to CUPS
  std::unique_ptr<PdfFileOutput> output_;
};

// The job for the printer as set up: a PDF file at request.pdf_path when that is given, else
// at the printer's output file when it prints to one, else its CUPS printer.
std::unique_ptr<PrintJob> MakePrintJob(QPrinter &printer, const JobRequest &request);

// The sheet, printable area and resolution of the printer as set up.
PrinterMetrics MetricsOf(const QPrinter &printer);
// The sheet and resolution a job on the printer as set up lays its pages out with.
PrinterMetrics LayoutMetricsOf(const QPrinter &printer);

}  // namespace toburi
