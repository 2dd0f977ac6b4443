// Body editor against QPlainTextEdit on a 20 MB body of 200k lines of Japanese prose:
// load and first paint, one typed character with its repaint at the end and in the middle,
// re-wrap after a width change, and memory. Each widget runs in a process of its own so
// that its memory is its own:
//   build/bin/editor-bench              both widgets, one after the other, and a table
//   build/bin/editor-bench body|plain   one widget, figures as "name value" lines
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "editor/ui/body_editor.h"
#include "platform/cp932_codec.h"

namespace {

constexpr int kLines = 200'000;
constexpr std::size_t kTargetBytes = 20'000'000;

// Lines of prose made of a fixed set of sentences, the same on every run.
std::string MakeBody() {
  const char *sentences[] = {
      "吾輩は猫である。",
      "名前はまだ無い。",
      "どこで生れたかとんと見当がつかぬ。",
      "何でも薄暗いじめじめした所でニャーニャー泣いていた事だけは記憶している。",
      "「しかもあとで聞くとそれは書生という人間中で一番獰悪な種族であったそうだ。」",
      "この書生というのは時々我々を捕えて煮て食うという話である。",
      "しかしその当時は何という考もなかったから別段恐しいとも思わなかった。",
      "ただ彼の掌に載せられてスーと持ち上げられた時何だかフワフワした感じがあったばかりである。",
      "掌の上で少し落ちついて書生の顔を見たのがいわゆる人間というものの見始であろう。",
      "（第一毛をもって装飾されべきはずの顔がつるつるしてまるで薬缶だ。）"};
  std::vector<std::string> pool;
  for (const char *s : sentences)
    pool.push_back(toburi::cp932::EncodeFromUtf8(s));
  const std::size_t per_line = kTargetBytes / kLines - 2;
  std::string body;
  body.reserve(kTargetBytes + 4096);
  unsigned seed = 12345;
  for (int i = 0; i < kLines; ++i) {
    std::string line;
    while (line.size() < per_line) {
      seed = seed * 1103515245u + 12345u;
      line += pool[(seed >> 16) % pool.size()];
    }
    line.resize(toburi::cp932::CutPoint(line, per_line));
    body += line;
    if (i + 1 < kLines) body += "\r\n";
  }
  return body;
}

long StatusKb(const char *field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
  return 0;
}

double Ms(QElapsedTimer &t) {
  return t.nsecsElapsed() / 1e6;
}

void Idle() {
  for (int i = 0; i < 3; ++i)
    QApplication::processEvents();
}

// A key press and release; the repaint it asks for happens in the events that follow.
void Type(QWidget *w) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  QApplication::sendEvent(w, &release);
}

// Average and worst of n keystrokes, each with its repaint and the events it leaves.
std::pair<double, double> Keystrokes(QWidget *w, int n) {
  double total = 0, worst = 0;
  for (int i = 0; i < n; ++i) {
    QElapsedTimer t;
    t.start();
    Type(w);
    Idle();
    double ms = Ms(t);
    total += ms;
    worst = std::max(worst, ms);
  }
  return {total / n, worst};
}

struct Subject {
  QAbstractScrollArea *widget;
  std::function<void()> load;
  std::function<void()> caret_to_end;
  std::function<void()> caret_to_middle;
  std::function<void()> narrow;  // the wrap width falls from 80 columns to 60
};

int RunOne(const std::string &which) {
  int argc = 1;
  char name[] = "editor-bench";
  char *argv[] = {name, nullptr};
  QApplication app(argc, argv);
  const std::string body = MakeBody();
  QElapsedTimer t;
  t.start();
  // QPlainTextEdit needs the text decoded; that time is reported apart from its load.
  const QString decoded =
      which == "plain" ? QString::fromStdString(toburi::cp932::DecodeToUtf8(body)) : QString();
  const double decode_ms = Ms(t);
  long rss_before = 0;

  toburi::BodyEditor body_editor;
  QPlainTextEdit plain;
  Subject s;
  if (which == "body") {
    body_editor.SetWrapByte(80);
    s.widget = &body_editor;
    s.load = [&] { body_editor.SetText(body); };
    s.caret_to_end = [&] { body_editor.SetSelStart(body.size()); };
    s.caret_to_middle = [&] { body_editor.SetSelStart(body.size() / 2); };
    s.narrow = [&] { body_editor.SetWrapByte(60); };
  } else {
    plain.setFont(QFont(QStringLiteral("Noto Sans Mono CJK JP"), 10));
    s.widget = &plain;
    s.load = [&] { plain.setPlainText(decoded); };
    s.caret_to_end = [&] { plain.moveCursor(QTextCursor::End); };
    s.caret_to_middle = [&] {
      plain.setTextCursor(QTextCursor(plain.document()->findBlockByNumber(kLines / 2)));
    };
    s.narrow = [&] { plain.resize(plain.width() * 3 / 4, plain.height()); };
  }
  // Wide enough that 80 columns of the 10-point face fit.
  s.widget->resize(1000, 700);
  s.widget->show();
  s.widget->setFocus();
  Idle();
  rss_before = StatusKb("VmRSS:");  // after the window and its font are up

  std::map<std::string, double> fig;
  t.restart();
  s.load();
  fig["set_text_ms"] = Ms(t);
  s.widget->viewport()->repaint();
  fig["load_first_paint_ms"] = Ms(t);
  Idle();
  fig["load_paint_idle_ms"] = Ms(t);
  fig["rss_after_load_mb"] = (StatusKb("VmRSS:") - rss_before) / 1024.0;

  s.caret_to_end();
  Idle();
  auto [end_avg, end_max] = Keystrokes(s.widget, 200);
  fig["key_end_avg_ms"] = end_avg;
  fig["key_end_max_ms"] = end_max;
  s.caret_to_middle();
  Idle();
  auto [mid_avg, mid_max] = Keystrokes(s.widget, 200);
  fig["key_middle_avg_ms"] = mid_avg;
  fig["key_middle_max_ms"] = mid_max;

  {
    // The two halves of a keystroke: the edit alone, and a repaint alone.
    QElapsedTimer k;
    k.start();
    for (int i = 0; i < 200; ++i) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
      QApplication::sendEvent(s.widget, &press);
    }
    fig["key_edit_only_ms"] = Ms(k) / 200;
    Idle();
    k.restart();
    for (int i = 0; i < 50; ++i)
      s.widget->viewport()->repaint();
    fig["repaint_only_ms"] = Ms(k) / 50;
  }

  t.restart();
  s.narrow();
  s.widget->viewport()->repaint();
  fig["rewrap_paint_ms"] = Ms(t);
  Idle();
  fig["rewrap_paint_idle_ms"] = Ms(t);
  if (which == "body") {
    t.restart();
    body_editor.SetWrapByte(70);
    (void)body_editor.RowCount();
    fig["rewrap_all_rows_ms"] = Ms(t);
  }
  fig["rss_end_mb"] = (StatusKb("VmRSS:") - rss_before) / 1024.0;
  fig["peak_rss_mb"] = StatusKb("VmHWM:") / 1024.0;
  fig["text_mb"] = body.size() / 1048576.0;
  if (which == "plain") fig["decode_ms"] = decode_ms;
  for (auto &[k, v] : fig)
    std::printf("%s %.3f\n", k.c_str(), v);
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc == 2) return RunOne(argv[1]);
  std::map<std::string, std::map<std::string, double>> all;
  for (const char *which : {"body", "plain"}) {
    QProcess p;
    p.start(QString::fromLocal8Bit(argv[0]), {QString::fromLatin1(which)});
    if (!p.waitForFinished(600'000) || p.exitCode() != 0) {
      std::fprintf(stderr, "%s run failed\n", which);
      return 1;
    }
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
      QList<QByteArray> kv = line.split(' ');
      if (kv.size() == 2) all[which][kv[0].toStdString()] = kv[1].toDouble();
    }
  }
  std::printf("%-24s %12s %14s\n", "figure", "BodyEditor", "QPlainTextEdit");
  std::map<std::string, int> keys;
  for (auto &[which, figures] : all)
    for (auto &[k, v] : figures)
      keys[k] = 0;
  auto cell = [&](const char *which, const std::string &k) {
    return all[which].count(k) ? QString::number(all[which][k], 'f', 2) : QStringLiteral("-");
  };
  for (auto &[k, unused] : keys)
    std::printf("%-24s %12s %14s\n", k.c_str(), qPrintable(cell("body", k)),
                qPrintable(cell("plain", k)));
  return 0;
}
