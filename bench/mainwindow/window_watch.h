// What the window benchmarks share: a prompter that answers everything, watches on painting
// and on the event loop's stalls, running the loop for a while or until something holds, and
// the process's memory.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/document.h"
#include "platform/ui/prompter.h"

namespace toburi::bench {

inline double Ms(qint64 ns) {
  return static_cast<double>(ns) / 1e6;
}

// Answers every file dialog with one path, deleting an item with OK and every other question
// (the close question among them) with No.
class BenchPrompter : public Prompter {
 public:
  QString path;
  void Inform(QWidget *, const QString &) override {}
  void Error(QWidget *, const QString &text) override {
    std::fprintf(stderr, "error: %s\n", text.toUtf8().constData());
  }
  Answer Ask(QWidget *, const QString &, Buttons buttons) override {
    return buttons == Buttons::kOkCancel ? Answer::kOk : Answer::kNo;
  }
  std::optional<QString> SaveFileName(QWidget *, const FileRequest &) override { return path; }
  std::optional<QString> OpenFileName(QWidget *, const FileRequest &) override { return path; }
};

// Waits for a widget's paint. Wait() alone runs the event loop until the widget has been
// painted once more. Arm() before a change and Wait() after it count a paint that came in
// between too (while the loop ran for something else), so that the wait never hangs for a
// paint that has already happened; with shown, only a paint made while shown() holds counts.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget *widget) : widget_(widget) { widget_->installEventFilter(this); }
  void Arm(std::function<bool()> shown = {}) {
    painted_ = false;
    armed_ = true;
    shown_ = std::move(shown);
  }
  void Wait() {
    if (!armed_) painted_ = false;
    while (!painted_)
      QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    armed_ = false;
    shown_ = {};
  }
  bool eventFilter(QObject *object, QEvent *event) override {
    if (object == widget_ && event->type() == QEvent::Paint && (!shown_ || shown_()))
      painted_ = true;
    return false;
  }

 private:
  QWidget *widget_;
  bool painted_ = false;
  bool armed_ = false;
  std::function<bool()> shown_;
};

// The longest time the event loop went without turning, seen by a 1 ms timer: what the user
// feels as a window that does not react.
class StallWatch {
 public:
  StallWatch() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
  }
  void Start() {
    longest_ns_ = 0;
    clock_.start();
    last_ns_ = 0;
    timer_.start();
  }
  void Stop() {
    Tick();
    timer_.stop();
  }
  double LongestMs() const { return Ms(longest_ns_); }

 private:
  void Tick() {
    const qint64 now = clock_.nsecsElapsed();
    longest_ns_ = std::max(longest_ns_, now - last_ns_);
    last_ns_ = now;
  }
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 last_ns_ = 0;
  qint64 longest_ns_ = 0;
};

// Runs the event loop until done() holds, or most_ms have passed when that is not negative.
inline void RunUntil(const std::function<bool()> &done, int most_ms = -1) {
  if (most_ms < 0) {
    while (!done())
      QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return;
  }
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < most_ms)
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

// Runs the event loop for a while, so that work queued for later is done and measured.
inline void RunFor(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms)
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

inline long CurrentRssKb() {
  long pages = 0, resident = 0;
  if (FILE *f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * 4;
}

// A field of /proc/self/status in kB (RssAnon: the program's own memory; RssFile: pages of
// files it maps, a document's among them, shared with the system's cache).
inline long StatusKb(const char *field) {
  long kb = 0;
  if (FILE *f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    const std::size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
      if (std::strncmp(line, field, n) == 0) kb = std::atol(line + n);
    std::fclose(f);
  }
  return kb;
}

// Types one "a" into editor (key press and release) and returns the milliseconds until the
// editor has painted it.
inline double TimedKeystroke(QWidget *editor, PaintWatch &painted) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  painted.Arm();
  QElapsedTimer t;
  t.start();
  QApplication::sendEvent(editor, &press);
  QApplication::sendEvent(editor, &release);
  painted.Wait();
  return Ms(t.nsecsElapsed());
}

// Gives the main title's first child a body of about 1 MB and returns it.
inline Item *ItemWithLargeBody(Document &doc) {
  Item *item = doc.MainTitleItem()->child(0);
  std::vector<std::string> lines;
  const std::string line = doc.MainTitleItem()->title() + std::string(60, 'a');
  std::size_t bytes = 0;
  while (bytes < 1024 * 1024) {
    lines.push_back(line + std::to_string(lines.size()));
    bytes += lines.back().size() + 2;
  }
  doc.forest().SetBody(item, Body(lines));
  return item;
}

}  // namespace toburi::bench
