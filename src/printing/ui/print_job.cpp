// Print jobs to a PDF file and to CUPS.
#include "printing/ui/print_job.h"

#include <cups/cups.h>
#include <unistd.h>

#include <QDir>
#include <QPrintEngine>
#include <QStringList>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/io_error.h"
#include "printing/pdf_text_layer.h"

namespace toburi {
namespace {

// The print dialog's CUPS choices (banners, pages per sheet, priority ...), as name and value
// pairs: the printer's engine keeps them under this key.
constexpr auto kCupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

}  // namespace

QString CannotWriteMessage(const std::string &path, int error) {
  return QString::fromStdString("ファイル " + path + " に書き込めません: " + IoErrorMessage(error));
}

PdfDrawing::~PdfDrawing() {
  if (canvas_) Stop();
}

bool PdfDrawing::Begin(const std::string &temp_path) {
  temp_path_ = temp_path;
  saved_file_name_ = printer_.outputFileName();
  // A name without ".pdf" keeps a CUPS printer a CUPS printer: its engine writes the file.
  printer_.setOutputFileName(QString::fromStdString(temp_path));
  canvas_ = std::make_unique<PrinterCanvas>(printer_);
  if (canvas_->Begin()) return true;
  canvas_.reset();
  Restore();
  return false;
}

int PdfDrawing::End() {
  const bool ended = canvas_->End();
  const CodePointFixes fixes = canvas_->TextLayerFixes();
  canvas_.reset();
  Restore();
  if (!ended) return EIO;
  return FinishPdfFile(temp_path_, fixes);
}

void PdfDrawing::Stop() {
  canvas_->End();
  canvas_.reset();
  Restore();
}

void PdfDrawing::Restore() {
  printer_.setOutputFileName(saved_file_name_);
}

bool PdfFileJob::Begin(QString &failure) {
  const int fd = pending_.Create(path_);
  if (fd < 0) {
    failure = CannotWriteMessage(path_, pending_.error());
    return false;
  }
  ::close(fd);  // the printer writes the file by its name
  if (drawing_.Begin(pending_.temp_path())) return true;
  pending_.Abandon();
  failure = CannotWriteMessage(path_, EIO);
  return false;
}

bool PdfFileJob::Finish(QString &failure) {
  if (const int error = drawing_.End()) {
    pending_.Abandon();
    failure = CannotWriteMessage(path_, error);
    return false;
  }
  if (!pending_.Commit()) {
    failure = CannotWriteMessage(path_, pending_.error() ? pending_.error() : EIO);
    return false;
  }
  return true;
}

void PdfFileJob::Abandon() {
  drawing_.Stop();
  pending_.Abandon();
}

CupsJob::CupsJob(QPrinter &printer, QString destination, QString title)
    : printer_(printer),
      drawing_(printer),
      destination_(std::move(destination)),
      title_(std::move(title)) {}

CupsJob::~CupsJob() {
  RemoveTemp();
}

bool CupsJob::Begin(QString &failure) {
  std::string pattern = QDir::tempPath().toStdString() + "/toburi-print-XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    failure = QStringLiteral("印刷するページを作れません: ") +
              QString::fromStdString(IoErrorMessage(errno));
    return false;
  }
  ::close(fd);
  temp_path_ = pattern;
  if (drawing_.Begin(temp_path_)) return true;
  RemoveTemp();
  failure = QStringLiteral("プリンタ「%1」で印刷を始められません").arg(destination_);
  return false;
}

bool CupsJob::Finish(QString &failure) {
  if (const int error = drawing_.End()) {
    RemoveTemp();
    failure = QStringLiteral("印刷するページを作れません: ") +
              QString::fromStdString(IoErrorMessage(error));
    return false;
  }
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
  for (qsizetype i = 0; i + 1 < chosen.size(); i += 2)
    options.emplace_back(chosen[i].toUtf8(), chosen[i + 1].toUtf8());
  std::vector<cups_option_t> cups_options;
  for (auto &[name, value] : options)
    cups_options.push_back({name.data(), value.data()});

  const QByteArray printer_name = destination_.section(u'/', 0, 0).toUtf8();
  const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, printer_name.constData(), temp_path_.c_str(),
                                 title_.toUtf8().constData(), static_cast<int>(cups_options.size()),
                                 cups_options.data());
  RemoveTemp();
  if (job > 0) return true;
  failure = QStringLiteral("プリンタ「%1」で印刷できませんでした: %2")
                .arg(destination_, QString::fromUtf8(cupsLastErrorString()));
  return false;
}

void CupsJob::Abandon() {
  drawing_.Stop();
  RemoveTemp();
}

void CupsJob::RemoveTemp() {
  if (temp_path_.empty()) return;
  ::unlink(temp_path_.c_str());
  temp_path_.clear();
}

std::unique_ptr<PrintJob> MakePrintJob(QPrinter &printer, const QString &title,
                                       const std::string &pdf_path) {
  if (!pdf_path.empty()) return std::make_unique<PdfFileJob>(printer, pdf_path);
  if (printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty())
    return std::make_unique<PdfFileJob>(printer, printer.outputFileName().toStdString());
  return std::make_unique<CupsJob>(printer, printer.printerName(), title);
}

}  // namespace toburi
