// PDF output over the write layer.
#include "printing/ui/pdf_file_output.h"

#include <QBuffer>
#include <QIODevice>
#include <QMarginsF>
#include <QPageLayout>
#include <QPdfWriter>

#include <cerrno>

#include "exchange/export_file.h"
#include "platform/file_writer.h"
#include "platform/io_error.h"
#include "printing/pdf_text_layer.h"
#include "printing/print_context.h"
#include "printing/ui/text_layer_fixes.h"

namespace toburi {

// The file as Qt's PDF writer sees it: a sequential device whose writes go to the replacing
// writer, which remembers the first failure (the PDF writer itself does not look).
class PdfFileOutput::Device : public QIODevice {
 public:
  AtomicFileWriter file;

  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char *, qint64) override { return -1; }
  qint64 writeData(const char *data, qint64 size) override {
    return file.Write({data, static_cast<std::size_t>(size)}) ? size : -1;
  }
};

namespace {

void SetUp(QPdfWriter &writer, const QPageLayout &layout, int resolution) {
  writer.setResolution(resolution);
  writer.setPageLayout(layout);
}

PrinterMetrics MetricsOf(const QPdfWriter &writer) {
  const QPageLayout layout = writer.pageLayout();
  const QRect sheet = layout.fullRectPixels(writer.resolution());
  const QRect printable = layout.paintRectPixels(writer.resolution());
  PrinterMetrics m;
  m.width = RoundEven(sheet.width());
  m.height = RoundEven(sheet.height());
  m.offset_x = RoundEven(printable.left() - sheet.left());
  m.offset_y = RoundEven(printable.top() - sheet.top());
  m.dpi_y = writer.logicalDpiY();
  return m;
}

}  // namespace

PdfFileOutput::PdfFileOutput() = default;

PdfFileOutput::~PdfFileOutput() {
  if (painter_.isActive()) painter_.end();
  canvas_.reset();
  writer_.reset();
}

bool PdfFileOutput::Fail(int error) {
  if (!message_.empty()) return false;
  if (device_ && device_->file.failed_stage() != WriteStage::kNone)
    message_ = WriteFailureMessage(path_, device_->file);
  else
    message_ = WriteFailureMessage(path_, WriteStage::kWrite, error ? error : EIO);
  if (device_) device_->file.Abandon();
  return false;
}

bool PdfFileOutput::Open(const std::string &path, const std::string &document_path,
                         QPageSize::PageSizeId paper, const QString &title) {
  const QPageLayout layout(QPageSize(paper), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                           QPageLayout::Millimeter);
  return Open(path, document_path, layout, 600, title);
}

bool PdfFileOutput::Open(const std::string &path, const std::string &document_path,
                         const QPageLayout &layout, int resolution, const QString &title) {
  path_ = path;
  if (IsTheDocument(path, document_path)) {
    message_ = kOutputIsDocument;
    return false;
  }
  device_ = std::make_unique<Device>();
  // A device or FIFO (/dev/stdout) gets the PDF once it is complete and its text layer mended.
  if (!device_->file.Open(path, {.write_streams = true, .spool_streams = true}))
    return Fail(device_->file.error());
  device_->open(QIODevice::WriteOnly);
  writer_ = std::make_unique<QPdfWriter>(device_.get());
  SetUp(*writer_, layout, resolution);
  writer_->setCreator(QStringLiteral("TOBURI"));
  writer_->setTitle(title);
  canvas_ = std::make_unique<PainterCanvas>(painter_, measurer_, writer_.get());
  return true;
}

PrinterMetrics PdfFileOutput::metrics() const {
  return MetricsOf(*writer_);
}

PrinterMetrics PdfFileOutput::MetricsFor(const QPageLayout &layout, int resolution) {
  QBuffer nowhere;  // nothing is written before painting starts
  QPdfWriter writer(&nowhere);
  SetUp(writer, layout, resolution);
  return MetricsOf(writer);
}

bool PdfFileOutput::Begin() {
  if (!writer_ || !message_.empty()) return false;
  return painter_.begin(writer_.get()) || Fail(EIO);
}

bool PdfFileOutput::Finish() {
  if (!device_ || !message_.empty()) return false;
  // The text still held back goes on the last page; the PDF's trailer is written as the
  // painter ends.
  if (canvas_ && painter_.isActive()) canvas_->Flush();
  bool ended = painter_.isActive() && painter_.end();
  device_->close();
  if (!ended) return Fail(device_->file.error());
  // The file must be complete before it replaces anything, and its text layer must name the
  // characters drawn rather than those Qt guessed from the font.
  const CodePointFixes fixes = TextLayerFixes(measurer_);
  auto finish = [&](const std::string &temporary) { return FinishPdfFile(temporary, fixes); };
  if (!device_->file.Finish(finish) || !device_->file.Commit()) return Fail(device_->file.error());
  return true;
}

}  // namespace toburi
