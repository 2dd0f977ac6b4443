// What the main window's benchmarks share: a prompter that never waits for a person, the
// window opened on a document, and times taken with the window laid out and painted.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "mainwindow/ui/main_form.h"
#include "navigator/ui/navigator_tree.h"
#include "platform/ui/prompter.h"

namespace toburi::bench {

// Shows nothing; every question gets `answer`, every file dialog is cancelled.
class SilentPrompter : public Prompter {
 public:
  Answer answer = Answer::kNo;
  void Inform(QWidget *, const QString &text) override {
    std::fprintf(stderr, "inform: %s\n", qPrintable(text));
  }
  void Error(QWidget *, const QString &text) override {
    std::fprintf(stderr, "error: %s\n", qPrintable(text));
  }
  Answer Ask(QWidget *, const QString &, Buttons) override { return answer; }
  std::optional<QString> SaveFileName(QWidget *, const FileRequest &) override { return {}; }
  std::optional<QString> OpenFileName(QWidget *, const FileRequest &) override { return {}; }
};

inline void Settle() {
  for (int i = 0; i < 3; ++i)
    QApplication::processEvents();
}

// Milliseconds of f() with the window laid out and painted afterwards.
template <class F>
double Timed(QWidget *window, F f) {
  QElapsedTimer timer;
  timer.start();
  f();
  Settle();
  window->repaint();
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

inline void Report(const char *name, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  std::printf("%s median %.2f max %.2f\n", name, times[times.size() / 2], times.back());
}

inline std::unique_ptr<TMainForm> OpenWindow(Prompter &prompter, const std::string &settings,
                                             const std::string &document) {
  TMainForm::Options options;
  options.prompter = &prompter;
  options.settings_path = [settings] { return settings; };
  options.document_argument = document;
  auto form = std::make_unique<TMainForm>(std::move(options));
  form->resize(1000, 700);
  form->show();
  // The main title opens after the first paint, between turns of the event loop.
  while (form->tree()->Expanding())
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  Settle();
  return form;
}

}  // namespace toburi::bench
