// The main window's figures on a benchmark document (run offscreen by run-bench.sh):
//   mainwindow-bench --empty-qt          start-up to the first paint of an empty QMainWindow
//   mainwindow-bench --text-qt           the same with a Japanese menu, label and status text
//   mainwindow-bench --empty-form        the same for the editor's window, no document
//   mainwindow-bench DOC                 the window opening DOC as from the command line: time
//                                        until painted with its tree, selecting an item with
//                                        a 1 MB body, a keystroke in it, saving, quitting, and
//                                        the peak memory against the file's size
// Times are milliseconds of wall clock.
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/document.h"
#include "editor/ui/body_editor.h"
#include "mainwindow/ui/main_form.h"
#include "mainwindow/ui/navigator_tree.h"
#include "platform/ui/prompter.h"

using namespace toburi;

namespace {

QElapsedTimer g_clock;  // started first thing in main()

double Ms(qint64 ns) {
  return static_cast<double>(ns) / 1e6;
}

// Answers every file dialog with one path and every question with No.
class BenchPrompter : public Prompter {
 public:
  QString path;
  void Inform(QWidget *, const QString &) override {}
  void Error(QWidget *, const QString &text) override {
    std::fprintf(stderr, "error: %s\n", text.toUtf8().constData());
  }
  Answer Ask(QWidget *, const QString &, Buttons) override { return Answer::kNo; }
  std::optional<QString> SaveFileName(QWidget *, const FileRequest &) override { return path; }
  std::optional<QString> OpenFileName(QWidget *, const FileRequest &) override { return path; }
};

// Runs the event loop until widget has been painted once more.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget *widget) : widget_(widget) { widget_->installEventFilter(this); }
  void Wait() {
    painted_ = false;
    while (!painted_)
      QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  bool eventFilter(QObject *object, QEvent *event) override {
    if (object == widget_ && event->type() == QEvent::Paint) painted_ = true;
    return false;
  }

 private:
  QWidget *widget_;
  bool painted_ = false;
};

long CurrentRssKb() {
  long pages = 0, resident = 0;
  if (FILE *f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * 4;
}

long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The item with the most lines below the main title, given a body of about 1 MB.
Item *ItemWithLargeBody(Document &doc) {
  Item *item = doc.MainTitleItem()->child(0);
  std::vector<std::string> lines;
  const std::string line = doc.MainTitleItem()->title() + std::string(60, 'a');
  std::size_t bytes = 0;
  while (bytes < 1024 * 1024) {
    lines.push_back(line + std::to_string(lines.size()));
    bytes += lines.back().size() + 2;
  }
  item->body().SetLines(lines);
  return item;
}

TMainForm::Options FormOptions(BenchPrompter &prompter, const QTemporaryDir &scratch,
                               std::string document) {
  TMainForm::Options options;
  options.prompter = &prompter;
  std::string settings = scratch.filePath(QStringLiteral("toburi.ini")).toStdString();
  options.settings_path = [settings] { return settings; };
  options.document_argument = std::move(document);
  options.default_last_folder = scratch.path().toStdString() + "/";
  return options;
}

int EmptyQt() {
  QMainWindow window;
  window.resize(1000, 700);
  PaintWatch painted(&window);
  window.show();
  painted.Wait();
  std::printf("empty QMainWindow painted: %.1f ms\n", Ms(g_clock.nsecsElapsed()));
  return 0;
}

// The same window with a Japanese menu and a label: what any window that shows Japanese text
// pays first (the font configuration and a CJK face).
int TextQt() {
  QMainWindow window;
  window.menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"))->addAction(QStringLiteral("開く(&O)..."));
  window.setCentralWidget(new QLabel(QStringLiteral("メインタイトル")));
  window.statusBar()->showMessage(QStringLiteral("挿入"));
  window.resize(1000, 700);
  PaintWatch painted(&window);
  window.show();
  painted.Wait();
  std::printf("QMainWindow with Japanese text painted: %.1f ms\n", Ms(g_clock.nsecsElapsed()));
  return 0;
}

int EmptyForm() {
  QTemporaryDir scratch;
  BenchPrompter prompter;
  TMainForm form(FormOptions(prompter, scratch, {}));
  form.resize(1000, 700);
  PaintWatch painted(form.tree()->viewport());
  form.show();
  painted.Wait();
  std::printf("empty TMainForm painted: %.1f ms\n", Ms(g_clock.nsecsElapsed()));
  std::fprintf(stderr, "memory of the empty window: %.1f MB\n", CurrentRssKb() / 1024.0);
  return 0;
}

int OpenDocument(const std::string &path) {
  QTemporaryDir scratch;
  BenchPrompter prompter;
  auto form = std::make_unique<TMainForm>(FormOptions(prompter, scratch, path));
  form->resize(1000, 700);
  QWidget *viewport = form->tree()->viewport();
  PaintWatch painted(viewport);
  form->show();
  painted.Wait();
  const double first_paint = Ms(g_clock.nsecsElapsed());
  // The main title's subtree is expanded right after that first paint.
  painted.Wait();
  const double expanded = Ms(g_clock.nsecsElapsed());
  std::printf("items: %d\n", form->document().forest().ItemCount());
  std::printf("window painted with its tree: %.1f ms\n", first_paint);
  std::printf("main title expanded and painted: %.1f ms\n", expanded);
  std::printf("memory after opening: %.1f MB\n", CurrentRssKb() / 1024.0);

  // Selecting items: a plain one, then one with a 1 MB body, each through the tree.
  Document &doc = form->document();
  Item *large = ItemWithLargeBody(doc);
  Item *other = doc.MainTitleItem()->child(1);
  QElapsedTimer t;
  std::vector<double> plain, big;
  for (int i = 0; i < 5; ++i) {
    t.start();
    form->SelectItem(other);
    painted.Wait();
    plain.push_back(Ms(t.nsecsElapsed()));
    t.start();
    form->SelectItem(large);
    painted.Wait();
    big.push_back(Ms(t.nsecsElapsed()));
  }
  std::sort(plain.begin(), plain.end());
  std::sort(big.begin(), big.end());
  std::printf("select an item (median of 5): %.1f ms\n", plain[2]);
  std::printf("select an item with a 1 MB body (median of 5): %.1f ms\n", big[2]);

  // A keystroke in the 1 MB body, until the editor has painted it.
  BodyEditor *editor = form->bodyEditor();
  editor->setFocus();
  QApplication::processEvents();
  PaintWatch editor_painted(editor->viewport());
  std::vector<double> keys;
  for (int i = 0; i < 20; ++i) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    t.start();
    QApplication::sendEvent(editor, &press);
    QApplication::sendEvent(editor, &release);
    editor_painted.Wait();
    keys.push_back(Ms(t.nsecsElapsed()));
  }
  std::sort(keys.begin(), keys.end());
  std::printf("keystroke in the 1 MB body, painted (median of 20): %.2f ms, worst %.2f ms\n",
              keys[10], keys.back());

  // Saving to a new file (no backup), then again over it (with the backup).
  prompter.path = scratch.filePath(QStringLiteral("saved.tbr"));
  t.start();
  bool saved = form->SaveDocumentAs();
  const double save_new = Ms(t.nsecsElapsed());
  doc.modified = true;
  t.start();
  saved = saved && form->SaveDocument();
  const double save_again = Ms(t.nsecsElapsed());
  std::printf("save as a new file: %.1f ms%s\n", save_new, saved ? "" : " (FAILED)");
  std::printf("save over it with the backup: %.1f ms\n", save_again);

  std::printf("memory after saving: %.1f MB\n", CurrentRssKb() / 1024.0);
  const long peak_kb = PeakRssKb();
  const double file_mb = static_cast<double>(QFileInfo(QString::fromStdString(path)).size()) / 1e6;
  std::printf("peak memory: %.1f MB for a %.1f MB file (%.2f x)\n", peak_kb / 1024.0, file_mb,
              peak_kb / 1024.0 / file_mb);

  t.start();
  form->close();
  std::printf("quit: the close question and the exit settings: %.1f ms\n", Ms(t.nsecsElapsed()));
  t.start();
  form.reset();
  std::printf(
      "tearing the window and document down (the program leaves it to the system): "
      "%.1f ms\n",
      Ms(t.nsecsElapsed()));
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  g_clock.start();
  if (argc != 2) {
    std::fprintf(stderr, "usage: mainwindow-bench --empty-qt | --text-qt | --empty-form | DOC\n");
    return 2;
  }
  QApplication app(argc, argv);
  std::string arg = argv[1];
  if (arg == "--empty-qt") return EmptyQt();
  if (arg == "--empty-form") return EmptyForm();
  if (arg == "--text-qt") return TextQt();
  return OpenDocument(QFileInfo(QString::fromStdString(arg)).absoluteFilePath().toStdString());
}
