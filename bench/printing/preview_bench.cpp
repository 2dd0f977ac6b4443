// The print preview on a benchmark document: the time from the print command to page 1 shown,
// the pages laid out per second in that render, the memory the page pictures take (their
// recorded data, and the resident memory the render added); then "印刷" to a PDF file, in
// pages per second.
// Usage: preview-bench DOC OUT.pdf
#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "document/document.h"
#include "document/document_file.h"
#include "platform/ui/prompter.h"
#include "printing/ui/preview_form.h"
#include "printing/ui/preview_host.h"

namespace {

long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

class BenchHost : public toburi::PreviewHost {
 public:
  const toburi::Document &PrintedDocument() const override { return doc; }
  void StoreEditorIntoItem() override {}
  int TabWidth() const override { return 8; }
  toburi::Prompter &prompter() override { return prompter_; }
  void ShowHelp(int) override {}

  toburi::Document doc;
  toburi::QtPrompter prompter_;
};

}  // namespace

int main(int argc, char *argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: preview-bench DOC OUT.pdf\n");
    return 2;
  }
  if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  BenchHost host;
  if (!toburi::LoadDocument(host.doc, argv[1]).ok()) {
    std::fprintf(stderr, "cannot load %s\n", argv[1]);
    return 1;
  }
  toburi::TPreviewForm form(host);
  const long before = ResidentKb();
  QElapsedTimer timer;
  timer.start();
  form.show();  // the print command shows the window; its activation renders
  while (form.PreviewPages().Count() == 0 || form.Rendering())
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  const double seconds = timer.nsecsElapsed() / 1e9;
  const long added = ResidentKb() - before;
  const int pages = form.PreviewPages().Count();
  long long picture_bytes = 0;
  for (int n = 1; n <= pages; ++n)
    picture_bytes += form.PreviewPages().Bytes(n);
  form.printer().setOutputFileName(QString::fromLocal8Bit(argv[2]));
  timer.restart();
  form.PrintDocument();
  const double print_seconds = timer.nsecsElapsed() / 1e9;
  std::printf(
      "items %d pages %d seconds %.2f pages/s %.0f picture KB/page %.1f added KB/page %.1f "
      "print-seconds %.2f print-pages/s %.0f\n",
      host.doc.forest().ItemCount(), pages, seconds, pages / seconds,
      picture_bytes / 1024.0 / pages, static_cast<double>(added) / pages, print_seconds,
      pages / print_seconds);
  return 0;
}
