// Print jobs to a PDF file and to CUPS.
#include "printing/ui/print_job.h"

#include <cups/cups.h>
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

// The offsets run from the paper's corner to the printable area's: paper left 0 and page left 100
// give offset_x 100. All sizes are device pixels, so they change with the printer's resolution.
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

PdfFileJob::PdfFileJob(const QPrinter &printer, std::string path, JobRequest request)
    : printer_(printer), path_(std::move(path)), request_(std::move(request)) {}

// The output's own Begin is tried only after Open succeeds. If either fails, the message is copied
// before output_ is dropped, so canvas() and metrics() may be used only after a true result.
bool PdfFileJob::Begin(QString &failure) {
  output_ = std::make_unique<PdfFileOutput>();
  if (output_->Open(path_, request_.document_path, printer_.pageLayout(), printer_.resolution(),
                    request_.title) &&
      output_->Begin())
    return true;
  failure = QString::fromStdString(output_->message());
  output_.reset();
  return false;
}

// Needs a Begin that returned true, since output_ is dereferenced unchecked. Success and failure
// both end the job and drop the output.
bool PdfFileJob::Finish(QString &failure) {
  const bool done = output_->Finish();
  if (!done) failure = QString::fromStdString(output_->message());
  output_.reset();
  return done;
}

CupsJob::CupsJob(QPrinter &printer, QString destination, JobRequest request)
    : printer_(printer), destination_(std::move(destination)), request_(std::move(request)) {}

// Covers a job destroyed without Finish or Abandon. The reset is explicit because members are
// destroyed after this body, so output_ would otherwise still exist when its file is removed.
CupsJob::~CupsJob() {
  output_.reset();
  RemoveTemporary();
}

bool CupsJob::Begin(QString &failure) {
  std::string pattern = QDir::tempPath().toStdString() + "/toburi-print-XXXXXX";
  // mkstemp fills in the X's in place and creates the file, which reserves the name. The output
  // opens it by path, so the descriptor is not kept.
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    failure = PagesCannotBeMade(errno);
    return false;
  }
  ::close(fd);
  // Set only once the file exists, so a failed mkstemp leaves nothing to remove.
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
  // What Qt's own CUPS printing passes along with the file.
  std::vector<std::pair<QByteArray, QByteArray>> options;
  options.emplace_back("media", printer_.pageLayout().pageSize().key().toUtf8());
  if (printer_.copyCount() > 1) {
    options.emplace_back("copies", QByteArray::number(printer_.copyCount()));
    if (printer_.collateCopies()) options.emplace_back("Collate", "True");
  }
  const bool landscape = printer_.pageLayout().orientation() == QPageLayout::Landscape;
  switch (printer_.duplex()) {
    case QPrinter::DuplexNone:
      options.emplace_back("sides", "one-sided");
      break;
    // Automatic duplex follows the orientation: landscape turns on the short edge, portrait on the
    // long one.
    case QPrinter::DuplexAuto:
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
  // The list alternates names and values; a last name without a value is dropped, so five entries
  // give the pairs 0-1 and 2-3.
  for (qsizetype i = 0; i + 1 < chosen.size(); i += 2)
    options.emplace_back(chosen[i].toUtf8(), chosen[i + 1].toUtf8());
  // cups_option_t holds bare pointers into the byte arrays of options, so that list must be
  // complete here and stay unchanged until the print call returns.
  std::vector<cups_option_t> cups_options;
  for (auto &[name, value] : options)
    cups_options.push_back({name.data(), value.data()});

  // "Office/draft" becomes "Office"; a name without a slash is passed whole.
  const QByteArray printer_name = destination_.section(u'/', 0, 0).toUtf8();
  const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, printer_name.constData(), temporary_.c_str(),
                                 request_.title.toUtf8().constData(),
                                 static_cast<int>(cups_options.size()), cups_options.data());
  RemoveTemporary();
  // cupsPrintFile2 returns the job's number, or 0 on failure; the temporary file is gone in both
  // cases.
  if (job > 0) return true;
  failure = QStringLiteral("プリンタ「%1」で印刷できませんでした: %2")
                .arg(destination_, QString::fromUtf8(cupsLastErrorString()));
  return false;
}

void CupsJob::Abandon() {
  output_.reset();
  RemoveTemporary();
}

void CupsJob::RemoveTemporary() {
  // An empty name means there is no file. The name is cleared after the unlink, so the
  // destructor's later call does nothing.
  if (temporary_.empty()) return;
  ::unlink(temporary_.c_str());
  temporary_.clear();
}

std::unique_ptr<PrintJob> MakePrintJob(QPrinter &printer, const JobRequest &request) {
  // The request's path wins over the printer's own output file. The job made here keeps a
  // reference to printer, which must outlive it.
  if (!request.pdf_path.empty())
    return std::make_unique<PdfFileJob>(printer, request.pdf_path, request);
  if (printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty())
    return std::make_unique<PdfFileJob>(printer, printer.outputFileName().toStdString(), request);
  return std::make_unique<CupsJob>(printer, printer.printerName(), request);
}

}  // namespace toburi
