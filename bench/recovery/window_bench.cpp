// The recovery copy's cost to the window, on a benchmark document, in one run without and then
// with recovery copies (run offscreen by run-bench.sh):
//   recovery-window-bench DOC [--with | --without]
// For each: 200 keystrokes in a 1 MB body in ten bursts of twenty, each burst followed by a
// pause long enough for a copy to be taken and written; five new items, each followed by such a
// pause; a save. Printed: keystroke and item-operation latency (until painted; median and
// worst), the longest the event loop stood still meanwhile, the window's time to hand over
// each kind of copy (all its slices, and the longest slice), the write on the writer's thread,
// the memory the copy holds and the process's memory.
#include <time.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "../mainwindow/window_watch.h"
#include "document/document.h"
#include "document/ui/forest_model.h"
#include "editor/ui/body_editor.h"
#include "mainwindow/ui/main_form.h"
#include "navigator/ui/navigator_tree.h"
#include "platform/ui/prompter.h"
#include "recovery/ui/recovery_keeper.h"

using namespace toburi;
using namespace toburi::bench;

namespace {

// The processor time the calling thread has used: what the window's thread spent, whatever the
// other programs on the machine take.
double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

struct Spread {
  double median = 0, worst = 0;
};
Spread SpreadOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return {v[v.size() / 2], v.back()};
}

void Run(const std::string &path, bool recovery) {
  QTemporaryDir scratch;
  BenchPrompter prompter;
  TMainForm::Options options;
  options.prompter = &prompter;
  const std::string settings = scratch.filePath(QStringLiteral("toburi.ini")).toStdString();
  options.settings_path = [settings] { return settings; };
  options.document_argument = path;
  options.default_last_folder = scratch.path().toStdString() + "/";
  if (recovery) options.safety.folder = scratch.path().toStdString() + "/recovery/";
  auto form = std::make_unique<TMainForm>(std::move(options));
  form->resize(1000, 700);
  form->show();
  RunUntil([&] { return !form->tree()->Expanding(); }, 60000);
  RunFor(300);
  const char *mode = recovery ? "with recovery" : "without recovery";
  std::printf("-- %s\n", mode);

  Document &doc = form->document();
  form->SelectItem(ItemWithLargeBody(doc));
  BodyEditor *editor = form->bodyEditor();
  editor->setFocus();
  RunFor(100);
  RecoveryKeeper *keeper = recovery ? form->safety().keeper() : nullptr;
  int written = 0;
  if (keeper) QObject::connect(keeper, &RecoveryKeeper::copyWritten, [&] { ++written; });
  // A pause after some work: long enough for the copy to be taken, and waited for until it
  // is written.
  auto pause = [&](RecoveryKeeper::Figures *figures) {
    const int before = written;
    RunFor(1300);
    if (keeper) RunUntil([&] { return written > before; }, 20000);
    if (keeper && figures) *figures = keeper->figures();
  };

  PaintWatch editor_painted(editor->viewport());
  StallWatch stalls;
  std::vector<double> keys;
  RecoveryKeeper::Figures first_copy, typing_copy;
  const long rss_before = CurrentRssKb();
  stalls.Start();
  QElapsedTimer t;
  for (int burst = 0; burst < 10; ++burst) {
    for (int i = 0; i < 20; ++i)
      keys.push_back(TimedKeystroke(editor, editor_painted));
    pause(burst == 0 ? &first_copy : &typing_copy);
  }
  stalls.Stop();
  const double typing_stall = stalls.LongestMs();
  const long rss_typing = CurrentRssKb();
  const Spread k = SpreadOf(keys);
  std::printf("keystroke in the 1 MB body, painted (200): median %.2f ms, worst %.2f ms\n",
              k.median, k.worst);
  std::printf("longest stall of the event loop while typing and pausing: %.1f ms\n", typing_stall);

  PaintWatch tree_painted(form->tree()->viewport());
  std::vector<double> ops, ops_cpu;
  RecoveryKeeper::Figures shape_copy;
  stalls.Start();
  for (int i = 0; i < 5; ++i) {
    form->SelectItem(doc.MainTitleItem()->child(0));
    RunFor(50);
    const double cpu = ThreadCpuMs();
    tree_painted.Arm();
    t.start();
    form->action(Command::kAddAfter)->trigger();
    tree_painted.Wait();
    ops.push_back(Ms(t.nsecsElapsed()));
    ops_cpu.push_back(ThreadCpuMs() - cpu);
    pause(&shape_copy);
  }
  stalls.Stop();
  const double ops_stall = stalls.LongestMs();
  const Spread o = SpreadOf(ops);
  const Spread oc = SpreadOf(ops_cpu);
  std::printf(
      "add an item, painted (5): median %.1f ms, worst %.1f ms; the window's thread busy "
      "median %.1f ms, worst %.1f ms\n",
      o.median, o.worst, oc.median, oc.worst);
  std::printf("longest stall of the event loop around the item operations: %.1f ms\n", ops_stall);

  if (keeper) {
    auto copy_line = [](const char *what, const RecoveryKeeper::Figures &f) {
      std::printf(
          "%s: handed over in %.2f ms (longest slice %.2f ms), written in %.0f ms; the copy "
          "holds %.1f MB of its own, %.3f MB of it new\n",
          what, f.hand_over_ms, f.longest_slice_ms, f.write_ms, f.held_bytes / 1e6,
          f.new_bytes / 1e6);
    };
    copy_line("first copy after the load (every piece built)", first_copy);
    copy_line("copy while typing (the edited piece)", typing_copy);
    copy_line("copy after a new item (every piece built again)", shape_copy);
  }
  std::printf("memory: %.0f MB before typing, %.0f MB after (%+.1f MB)\n", rss_before / 1024.0,
              rss_typing / 1024.0, (rss_typing - rss_before) / 1024.0);

  prompter.path = scratch.filePath(QStringLiteral("saved.tbr"));
  t.start();
  const bool saved = form->SaveDocumentAs();
  std::printf("save as a new file: %.1f ms%s\n", Ms(t.nsecsElapsed()), saved ? "" : " (FAILED)");
  RunFor(200);
  form->close();
}

}  // namespace

int main(int argc, char **argv) {
  const std::string only = argc == 3 ? argv[2] : "";
  if (argc < 2 || argc > 3 || (argc == 3 && only != "--with" && only != "--without")) {
    std::fprintf(stderr, "usage: recovery-window-bench DOC [--with | --without]\n");
    return 2;
  }
  QApplication app(argc, argv);
  const std::string path = QFileInfo(QString::fromUtf8(argv[1])).absoluteFilePath().toStdString();
  if (only != "--with") Run(path, false);
  if (only != "--without") Run(path, true);
  return 0;
}
