// The main window's figures on a benchmark document (run offscreen by run-bench.sh):
//   mainwindow-bench --empty-qt          start-up to the first paint of an empty QMainWindow
//   mainwindow-bench --text-qt           the same with a Japanese menu, label and status text
//   mainwindow-bench --empty-form        the same for the editor's window, no document
//   mainwindow-bench DOC                 the window opening DOC as from the command line: time
//                                        until painted with its tree and until the main title
//                                        is expanded, the longest the event loop stood still
//                                        meanwhile, the memory then against the file's size,
//                                        selecting an item with a 1 MB body, a keystroke in
//                                        it, adding, moving, indenting and deleting an item,
//                                        Collapse all and Expand all,
//                                        saving, opening DOC again through the Open command
//                                        (the longest stall then), quitting
// Times are milliseconds of wall clock; MB are 10^6 bytes, the unit of the file's size. A
// figure with a goal says so: "(goal < N ms)".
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
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/ui/forest_model.h"
#include "editor/ui/body_editor.h"
#include "mainwindow/ui/main_form.h"
#include "navigator/ui/navigator_tree.h"
#include "platform/ui/prompter.h"
#include "window_watch.h"

using namespace toburi;
using namespace toburi::bench;

namespace {

QElapsedTimer g_clock;  // started first thing in main()

QModelIndex IndexOf(TMainForm &form, const Item *item) {
  return static_cast<ForestModel *>(form.tree()->model())->IndexOf(item);
}

// The main title's subtree is shown expanded: its last item has every ancestor open.
bool MainTitleShown(TMainForm &form) {
  const Item *last = form.document().MainTitleItem();
  while (last->HasChildren())
    last = last->LastChild();
  for (const Item *p = last->parent(); p; p = p->parent())
    if (!form.tree()->isExpanded(IndexOf(form, p))) return false;
  return true;
}

// What the window must show after a load: every item of the main title's subtree that has
// children expanded, the other roots closed, the main title current and in the first row.
std::string LoadedState(TMainForm &form) {
  Document &doc = form.document();
  NavigatorTree *tree = form.tree();
  long closed = 0;
  WalkSubtree(doc.MainTitleItem(), [&](const Item *item, int) {
    if (item->HasChildren() && !tree->isExpanded(IndexOf(form, item))) ++closed;
  });
  std::string faults;
  if (closed) faults += " " + std::to_string(closed) + " items of the main title closed;";
  for (int r = 1; r < doc.forest().RootCount(); ++r) {
    const Item *root = doc.forest().root(r);
    if (root->HasChildren() && tree->isExpanded(IndexOf(form, root))) faults += " a folder open;";
  }
  if (tree->currentIndex() != IndexOf(form, doc.MainTitleItem())) faults += " not current;";
  if (tree->indexAt(QPoint(1, 1)) != IndexOf(form, doc.MainTitleItem()))
    faults += " not in the first row;";
  return faults.empty() ? "as it should be" : "WRONG:" + faults;
}

long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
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
  const double file_mb = static_cast<double>(QFileInfo(QString::fromStdString(path)).size()) / 1e6;
  auto memory = [file_mb](const char *when, long kb) {
    const double mb = static_cast<double>(kb) * 1024 / 1e6;
    std::printf("%s: %.1f MB for a %.1f MB file (%.2f x)\n", when, mb, file_mb, mb / file_mb);
  };
  QTemporaryDir scratch;
  BenchPrompter prompter;
  auto form = std::make_unique<TMainForm>(FormOptions(prompter, scratch, path));
  const double constructed = Ms(g_clock.nsecsElapsed());
  form->resize(1000, 700);
  QWidget *viewport = form->tree()->viewport();
  PaintWatch painted(viewport);
  // The main title's subtree is expanded after the first paint, perhaps in the same turn of
  // the loop (or before it, for a smaller document): the paint that shows it is watched from
  // the start.
  PaintWatch expanded_painted_watch(viewport);
  expanded_painted_watch.Arm([&] { return MainTitleShown(*form); });
  StallWatch stalls;
  form->show();
  painted.Wait();
  const double first_paint = Ms(g_clock.nsecsElapsed());
  // The loop is watched until a while after the main title is shown.
  stalls.Start();
  RunUntil([&] { return MainTitleShown(*form); });
  const double expanded = Ms(g_clock.nsecsElapsed());
  expanded_painted_watch.Wait();
  const double expanded_painted = Ms(g_clock.nsecsElapsed());
  RunFor(300);
  stalls.Stop();
  std::printf("items: %d\n", form->document().forest().ItemCount());
  std::printf("window made, the document read: %.1f ms\n", constructed);
  std::printf("window painted with its tree: %.1f ms (goal < 300 ms)\n", first_paint);
  std::printf("main title expanded: %.1f ms\n", expanded);
  std::printf("main title expanded and painted: %.1f ms\n", expanded_painted);
  std::printf("main title expanded and painted, after the first paint: %.1f ms (goal < 50 ms)\n",
              expanded_painted - first_paint);
  std::printf("longest stall of the event loop after the first paint: %.1f ms (goal < 30 ms)\n",
              stalls.LongestMs());
  std::printf("the tree after the load: %s\n", LoadedState(*form).c_str());
  // The goals: at a million items 1.3 x and 1.5 x the file, at 100k 2 x and 2.5 x.
  const bool million = form->document().forest().ItemCount() >= 1000000;
  memory(million ? "memory after opening (goal 1.30 x)" : "memory after opening (goal 2.00 x)",
         CurrentRssKb());
  std::printf("  of it mapped file pages %.1f MB, the program's own %.1f MB\n",
              StatusKb("RssFile:") * 1024 / 1e6, StatusKb("RssAnon:") * 1024 / 1e6);
  memory(million ? "peak memory after opening (goal 1.50 x)"
                 : "peak memory after opening (goal 2.50 x)",
         PeakRssKb());

  // Selecting items: a plain one, then one with a 1 MB body, each through the tree.
  Document &doc = form->document();
  Item *large = ItemWithLargeBody(doc);
  Item *other = doc.MainTitleItem()->child(1);
  QElapsedTimer t;
  std::vector<double> plain, big;
  for (int i = 0; i < 5; ++i) {
    painted.Arm();
    t.start();
    form->SelectItem(other);
    painted.Wait();
    plain.push_back(Ms(t.nsecsElapsed()));
    painted.Arm();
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
  for (int i = 0; i < 20; ++i)
    keys.push_back(TimedKeystroke(editor, editor_painted));
  std::sort(keys.begin(), keys.end());
  std::printf("keystroke in the 1 MB body, painted (median of 20): %.2f ms, worst %.2f ms\n",
              keys[10], keys.back());

  // A new item after the main title's first child: the tree lays out all its rows again.
  if (doc.selection() != doc.MainTitleItem()->child(0)) {
    painted.Arm();
    form->SelectItem(doc.MainTitleItem()->child(0));
    painted.Wait();
  }
  // Then each of the tree's commands on it, painted: the new item, second child of the main
  // title, moved up and back, indented into the first child and out again, deleted into the
  // trash; the whole main title closed and opened with the tree toolbar's buttons.
  auto command = [&](const char *what, Command id, int goal_ms) {
    painted.Arm();
    t.start();
    form->action(id)->trigger();
    painted.Wait();
    std::printf("%s, painted: %.1f ms (goal < %d ms)\n", what, Ms(t.nsecsElapsed()), goal_ms);
  };
  command("add an item after the first child of the main title", Command::kAddAfter, 16);
  command("move it up before the first child", Command::kMoveUp, 16);
  command("move it down again", Command::kMoveDown, 16);
  command("indent it into the first child", Command::kIndent, 16);
  command("outdent it again", Command::kOutdent, 16);
  command("delete it into the trash", Command::kDeleteItem, 16);
  command("collapse all", Command::kCollapseAll, 50);
  command("expand all", Command::kExpandAll, 50);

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
  memory("memory after saving", CurrentRssKb());

  // Opening the document again through the Open command, from the running window.
  prompter.path = QString::fromStdString(path);
  doc.modified = true;  // the close question is answered No
  auto reopened_shown = [&] {
    return doc.forest().ItemCount() > 4 && !doc.modified && MainTitleShown(*form);
  };
  stalls.Start();
  painted.Arm(reopened_shown);
  t.start();
  QTimer::singleShot(0, form.get(), [&] { form->OpenDocument(); });
  RunUntil(reopened_shown);
  const double reopened = Ms(t.nsecsElapsed());
  painted.Wait();
  const double reopened_painted = Ms(t.nsecsElapsed());
  RunFor(300);
  stalls.Stop();
  std::printf("open it again from the window, expanded: %.1f ms, painted: %.1f ms\n", reopened,
              reopened_painted);
  std::printf("longest stall of the event loop while opening it again: %.1f ms\n",
              stalls.LongestMs());
  std::printf("the tree after opening it again: %s\n", LoadedState(*form).c_str());
  memory("memory after opening it again", CurrentRssKb());
  memory("peak memory", PeakRssKb());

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
