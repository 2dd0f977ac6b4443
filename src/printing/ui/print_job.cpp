// Print jobs to a PDF file and to CUPS.
#include "printing/ui/print_job.h"

#include <unistd.h>

#include <QDir>
#include <QPrintEngine>
#include <QStringList>

#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/io_error.h"
#include "printing/print_context.h"

namespace toburi {
namespace {

// The print dialog's CUPS choices (banners, pages per sheet, priority ...), as name and value
// pairs: the printer's engine keeps them under this key.
constexpr auto kCupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

QString PagesCannotBeMade(int error) {
  return QStringLiteral("印刷するページを作れません: ") +
         QString::fromStdString(IoErrorMessage(error));
}

}  // namespace

// The offsets are measured from the paper's left and top edges, not from the device origin: paper
// starting at x = -100 and a printable area starting at x = 0 give offset_x 100. Each value is
// rounded on its own, so offset plus printable width can differ by a pixel from the rounded right
// edge.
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

// Takes the same page layout and resolution that both jobs' Begin pass to Open; the two must stay
// in step, or the layout computed here no longer matches the pages printed.
PrinterMetrics LayoutMetricsOf(const QPrinter &printer) {
  // Every job draws into a PDF file set up as this.
  return PdfFileOutput::MetricsFor(printer.pageLayout(), printer.resolution());
}

// Keeps a reference to the printer, which must outlive the job; its layout and resolution are read
// in Begin, not here.
PdfFileJob::PdfFileJob(const QPrinter &printer, std::string path, JobRequest request)
    : printer_(printer), path_(std::move(path)), request_(std::move(request)) {}

bool PdfFileJob::Begin(QString &failure) {
  output_ = std::make_unique<PdfFileOutput>();
  if (output_->Open(path_, request_.document_path, printer_.pageLayout(), printer_.resolution(),
                    request_.title) &&
      output_->Begin())
    return true;
  // The message belongs to the output, so it is copied out before the reset.
  failure = QString::fromStdString(output_->message());
  output_.reset();
  return false;
}

// Needs a Begin that succeeded, since output_ is null otherwise. The output is released whether or
// not finishing worked, so canvas() and metrics() are invalid afterwards.
bool PdfFileJob::Finish(QString &failure) {
  const bool done = output_->Finish();
  if (!done) failure = QString::fromStdString(output_->message());
  output_.reset();
  return done;
}

CupsJob::CupsJob(QPrinter &printer, QString destination, JobRequest request, CupsServer &server)
    : printer_(printer),
      server_(server),
      destination_(std::move(destination)),
      request_(std::move(request)) {}

// Covers a job dropped between Begin and Finish: the output goes first, then the file it was
// writing.
CupsJob::~CupsJob() {
  output_.reset();
  RemoveTemporary();
}

bool CupsJob::Begin(QString &failure) {
  notice_.clear();
  const std::string destination = destination_.toStdString();
  // Asked before the temporary file exists, so a refusal here has nothing to clean up.
  if (const std::string trouble = PrinterTrouble(destination, server_.Status(destination));
      !trouble.empty()) {
    failure = QString::fromStdString(trouble);
    return false;
  }
  std::string pattern = QDir::tempPath().toStdString() + "/toburi-print-XXXXXX";
  // mkstemp creates the file and writes the chosen name over the X's in pattern, which therefore
  // has to be a modifiable string.
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    failure = PagesCannotBeMade(errno);
    return false;
  }
  ::close(fd);
  // Recorded before Open, so that Abandon can remove the file if opening or beginning fails.
  temporary_ = pattern;
  output_ = std::make_unique<PdfFileOutput>();
  if (output_->Open(temporary_, {}, printer_.pageLayout(), printer_.resolution(), request_.title) &&
      output_->Begin())
    return true;
  failure = QString::fromStdString(output_->message());
  Abandon();
  return false;
}

bool CupsJob::Finish(QString &failure) {
  if (!output_->Finish()) {
    failure = QString::fromStdString(output_->message());
    Abandon();
    return false;
  }
  output_.reset();
  const std::string destination = destination_.toStdString();
  const SubmitResult submitted =
      server_.PrintFile(destination, temporary_, request_.title.toStdString(), Options());
  // Removed whether or not the submission worked, so PrintFile must be done with the file when it
  // returns.
  RemoveTemporary();
  // The status is queried afresh, because the printer's state may have changed since Begin.
  const JobOutcome outcome = JudgeSubmission(destination, submitted, server_.Status(destination));
  if (!outcome.sent) {
    failure = QString::fromStdString(outcome.message);
    return false;
  }
  notice_ = QString::fromStdString(outcome.message);
  return true;
}

// What Qt's own CUPS printing passes along with the file.
CupsServer::Options CupsJob::Options() const {
  CupsServer::Options options;
  options.emplace_back("media", printer_.pageLayout().pageSize().key().toStdString());
  if (printer_.copyCount() > 1) {
    options.emplace_back("copies", std::to_string(printer_.copyCount()));
    if (printer_.collateCopies()) options.emplace_back("Collate", "True");
  }
  const bool landscape = printer_.pageLayout().orientation() == QPageLayout::Landscape;
  switch (printer_.duplex()) {
    case QPrinter::DuplexNone:
      options.emplace_back("sides", "one-sided");
      break;
    case QPrinter::DuplexAuto:
      // Automatic duplex follows the orientation: landscape pages turn on the short edge, portrait
      // ones on the long edge.
      options.emplace_back("sides", landscape ? "two-sided-short-edge" : "two-sided-long-edge");
      break;
    case QPrinter::DuplexLongSide:
      options.emplace_back("sides", "two-sided-long-edge");
      break;
    case QPrinter::DuplexShortSide:
      options.emplace_back("sides", "two-sided-short-edge");
      break;
  }
  if (landscape) options.emplace_back("landscape", "");
  const QStringList chosen = printer_.printEngine()->property(kCupsOptionsKey).toStringList();
  // Steps through name and value pairs; a trailing name without a value is skipped, so five
  // entries yield two options. They are appended without checking for names already added above.
  for (qsizetype i = 0; i + 1 < chosen.size(); i += 2)
    options.emplace_back(chosen[i].toStdString(), chosen[i + 1].toStdString());
  return options;
}

// May be called repeatedly or before Begin: a null output and an empty path are both left alone.
void CupsJob::Abandon() {
  output_.reset();
  RemoveTemporary();
}

void CupsJob::RemoveTemporary() {
  if (temporary_.empty()) return;
  ::unlink(temporary_.c_str());
  // Clearing the path keeps a later call from unlinking another file that has since taken the
  // name.
  temporary_.clear();
}

// The request's PDF path wins over the printer's own output file, and CUPS is used only when
// neither applies.
std::unique_ptr<PrintJob> MakePrintJob(QPrinter &printer, const JobRequest &request) {
  if (!request.pdf_path.empty())
    return std::make_unique<PdfFileJob>(printer, request.pdf_path, request);
  if (printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty())
    return std::make_unique<PdfFileJob>(printer, printer.outputFileName().toStdString(), request);
  return std::make_unique<CupsJob>(printer, printer.printerName(), request);
}

}  // namespace toburi
