// The editor's window in a process of its own, typed into by real key events, for the tests
// that kill it: typing-child STATE SETTINGS DOC SEGMENTS
// Opens DOC with its recovery copies in STATE; then for each segment k = 1.. SEGMENTS types
// SegmentText(k) (into the body of the main title's first child, every third one into its title
// field), prints "typed k", waits for the copy taken at the pause after it to be on disk and
// prints "written k". "writing k" is printed as each copy's write begins.
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>

#include "crash_script.h"
#include "editor/ui/body_editor.h"
#include "mainwindow/ui/main_form.h"
#include "mainwindow/ui/title_field.h"
#include "platform/ui/prompter.h"
#include "recovery/ui/recovery_keeper.h"

using namespace toburi;

namespace {

// Nothing may be asked: the question is printed and answered as closed.
class NoQuestions : public Prompter {
 public:
  void Inform(QWidget *, const QString &text) override { Print("inform", text); }
  void Error(QWidget *, const QString &text) override { Print("error", text); }
  Answer Ask(QWidget *, const QString &text, Buttons) override {
    Print("ask", text);
    return Answer::kCancel;
  }
  int Choose(QWidget *, const QString &text, const Choice &choice) override {
    Print("choose", text);
    return choice.escape;
  }
  std::optional<QString> SaveFileName(QWidget *, const FileRequest &) override { return {}; }
  std::optional<QString> OpenFileName(QWidget *, const FileRequest &) override { return {}; }

 private:
  static void Print(const char *kind, const QString &text) {
    std::printf("%s %s\n", kind, text.toUtf8().constData());
    std::fflush(stdout);
  }
};

void Say(const char *what, int k) {
  std::printf("%s %d\n", what, k);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 5) return 2;
  NoQuestions prompter;
  TMainForm::Options options;
  options.prompter = &prompter;
  options.settings_path = [path = std::string(argv[2])] { return path; };
  options.document_argument = argv[3];
  options.safety.folder = argv[1];
  options.safety.timing = test::kCrashTiming;
  TMainForm form(std::move(options));
  form.show();
  QApplication::processEvents();
  RecoveryKeeper *keeper = form.safety().keeper();
  int segment = 0;
  QObject::connect(keeper, &RecoveryKeeper::writeStarted, [&] { Say("writing", segment); });

  Item *item = form.document().MainTitleItem()->child(0);
  form.SelectItem(item);
  const int segments = std::atoi(argv[4]);
  for (segment = 1; segment <= segments; ++segment) {
    QSignalSpy written(keeper, &RecoveryKeeper::copyWritten);
    const QString text = QString::fromStdString(test::SegmentText(segment));
    if (test::SegmentGoesToTitle(segment)) {
      form.titleField()->setFocus();
      QTest::keyClick(form.titleField(), Qt::Key_End);
      QTest::keyClicks(form.titleField(), text);
    } else {
      form.bodyEditor()->setFocus();
      QTest::keyClick(form.bodyEditor(), Qt::Key_End, Qt::ControlModifier);
      QTest::keyClicks(form.bodyEditor(), text);
    }
    Say("typed", segment);
    if (written.count() == 0 && !written.wait(10000)) return 1;
    Say("written", segment);
  }
  return 0;
}
