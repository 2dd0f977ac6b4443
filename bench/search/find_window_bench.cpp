// The find window on a large document: a search with the grid filled, scrolling the grid from
// top to bottom, and the memory of millions of results; with --shots, pictures of the find and
// replace windows.
//   find-window-bench DOC TEXT            search, fill and scroll; figures as "name value" lines
//   find-window-bench --shots DIR DOC TEXT  PNGs of the windows, empty and with results
// Run it offscreen (QT_QPA_PLATFORM=offscreen) for figures that do not depend on a display.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <cstdio>
#include <fstream>
#include <string>

#include "document/document_file.h"
#include "editor/ui/body_editor.h"
#include "platform/cp932_codec.h"
#include "platform/ui/prompter.h"
#include "search/ui/find_form.h"
#include "search/ui/replace_form.h"

using namespace toburi;

namespace {

// The main window as far as the windows need it: the document and a body editor.
class BenchHost : public FindHost {
 public:
  Document &HostDocument() override { return doc; }
  BodyEditor &HostBodyEditor() override { return editor; }
  void StoreEditorIntoItem() override {
    if (Item *item = doc.selection()) item->body().SetLines(editor.Lines());
    doc.modified = true;
    editor.SetModified(false);
  }
  void ShowItemInEditor() override {
    if (Item *item = doc.selection()) editor.SetLines(item->body().LineStrings());
    editor.SetModified(false);
  }
  void SelectItem(Item *item) override {
    if (editor.Modified()) StoreEditorIntoItem();
    doc.Select(item);
    ShowItemInEditor();
  }
  void RefreshWindowState() override {}
  Prompter &HostPrompter() override { return prompter; }
  void ShowHelp(int) override {}

  Document doc;
  BodyEditor editor;
  QtPrompter prompter;
};

// Peak and current resident memory in KB.
long StatusKb(const char *field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  std::size_t n = std::char_traits<char>::length(field);
  while (std::getline(in, line))
    if (line.compare(0, n, field) == 0) return std::stol(line.substr(n + 1));
  return 0;
}

void Settle() {
  for (int i = 0; i < 3; ++i)
    QApplication::processEvents();
}

}  // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  QString shots;
  if (args.size() == 4 && args[0] == "--shots") {
    shots = args[1];
    args = args.mid(2);
  }
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: find-window-bench [--shots DIR] DOC TEXT\n");
    return 2;
  }
  BenchHost host;
  long rss_empty = StatusKb("VmRSS:");
  QElapsedTimer timer;
  timer.start();
  FileOutcome loaded = LoadDocument(host.doc, args[0].toStdString());
  if (!loaded.ok()) {
    std::fprintf(stderr, "%s\n", loaded.message.c_str());
    return 1;
  }
  std::printf("load %.3f s\n", timer.nsecsElapsed() / 1e9);
  host.doc.Select(host.doc.MainTitleItem());
  host.ShowItemInEditor();
  long rss_loaded = StatusKb("VmRSS:");

  SearchSession session(host.doc.forest());
  TFindForm form(host, session);
  auto *field = form.findChild<QComboBox *>("cbFindString");
  auto *grid = form.findChild<QTableView *>("StringGrid1");
  form.ShowWindow();
  Settle();
  if (!shots.isEmpty()) form.grab().save(shots + "/find-empty.png");

  field->setEditText(args[1]);
  timer.restart();
  form.Find();  // the button: search, fill the grid, jump to the first hit
  grid->viewport()->repaint();
  double t_find = timer.nsecsElapsed() / 1e9;
  std::printf("hits %zu\n", session.results.size());
  std::printf("search and fill %.3f s\n", t_find);
  long rss_results = StatusKb("VmRSS:");

  // Dragging the scroll bar's thumb from top to bottom, a repaint at each of 200 places.
  QScrollBar *bar = grid->verticalScrollBar();
  timer.restart();
  for (int step = 0; step <= 200; ++step) {
    bar->setValue(static_cast<int>(static_cast<long long>(bar->maximum()) * step / 200));
    grid->viewport()->repaint();
  }
  std::printf("scroll top to bottom (200 repaints) %.3f s\n", timer.nsecsElapsed() / 1e9);
  // Ctrl+Home and Ctrl+End in the grid, with the jump each makes.
  timer.restart();
  grid->scrollToTop();
  grid->viewport()->repaint();
  grid->scrollToBottom();
  grid->viewport()->repaint();
  std::printf("top and bottom %.3f s\n", timer.nsecsElapsed() / 1e9);
  // Page Down from the top through 2000 pages.
  grid->setFocus();
  grid->scrollToTop();
  timer.restart();
  for (int i = 0; i < 2000; ++i) {
    bar->setValue(bar->value() + bar->pageStep());
    grid->viewport()->repaint();
  }
  std::printf("2000 page steps %.3f s\n", timer.nsecsElapsed() / 1e9);

  std::printf("memory: document %ld MB, results %ld MB, peak %ld MB\n",
              (rss_loaded - rss_empty) / 1024, (rss_results - rss_loaded) / 1024,
              StatusKb("VmHWM:") / 1024);

  if (!shots.isEmpty()) {
    grid->scrollToTop();
    form.FindNext();
    form.FindNext();
    Settle();
    form.grab().save(shots + "/find-results.png");
    TReplaceForm replace(host, session);
    replace.ShowWindow();
    Settle();
    replace.grab().save(shots + "/replace-empty.png");
    replace.findChild<QComboBox *>("cbFindString")->setEditText(args[1]);
    replace.findChild<QComboBox *>("cbReplaceString")->setEditText(QStringLiteral("ゆきぐに"));
    Settle();
    replace.grab().save(shots + "/replace-texts.png");
  }
  return 0;
}
