// The editor killed with SIGKILL while it is typed into: a new start offers the copy taken at
// the last pause before the kill, and a kill during a copy's write leaves the copy before it.
#include <signal.h>

#include <QElapsedTimer>
#include <QProcess>
#include <random>

#include "crash_script.h"
#include "safety_fixture.h"

using namespace toburi;
using namespace toburi::test;

namespace {

// What the child said before it was killed.
struct Told {
  int typed = 0;
  int written = 0;
  int writing = 0;
  void Read(const QByteArray &line) {
    const QList<QByteArray> words = line.trimmed().split(' ');
    if (words.size() != 2) return;
    const int k = words[1].toInt();
    if (words[0] == "typed") typed = k;
    if (words[0] == "written") written = k;
    if (words[0] == "writing") writing = k;
  }
};

class Child {
 public:
  Child(const Scratch &s, const std::string &doc, int segments) {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral(TOBURI_TYPING_CHILD),
                   {QString::fromStdString(s.state()), QString::fromStdString(s.settings()),
                    QString::fromStdString(doc), QString::number(segments)});
    process_.waitForStarted();
  }
  ~Child() { Kill(); }
  // Reads what the child says until done(told) or the time is up.
  template <class Done>
  void ReadUntil(Done done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done(told) && clock.elapsed() < ms) {
      if (!process_.canReadLine()) process_.waitForReadyRead(10);
      while (process_.canReadLine())
        told.Read(process_.readLine());
    }
  }
  void Kill() {
    if (process_.state() == QProcess::NotRunning) return;
    ::kill(static_cast<pid_t>(process_.processId()), SIGKILL);
    process_.waitForFinished();
    while (process_.canReadLine())
      told.Read(process_.readLine());
  }
  Told told;

 private:
  QProcess process_;
};

// The files of writes under way (or cut short) in the recovery folder.
std::vector<std::string> Temporaries(const Scratch &s) {
  std::vector<std::string> found;
  std::error_code ignored;
  for (const auto &entry : std::filesystem::directory_iterator(s.state(), ignored))
    if (entry.path().filename().string().front() == '.') found.push_back(entry.path().string());
  return found;
}

// The document after k segments, as a file.
std::string StateAfter(const std::string &original, int k) {
  Document doc;
  ReadDocumentResult read = ReadDocument(original);
  doc.forest().ReplaceRoots(std::move(read.roots), std::move(read.order));
  ApplySegments(doc, doc.MainTitleItem()->child(0), k);
  return DocumentBytes(doc);
}

// The state among first..last that the window shows; -1 for none.
int StateShown(const Window &w, const std::string &original, int first, int last) {
  for (int k = first; k <= last; ++k)
    if (w.Dump() == DumpBytes(StateAfter(original, k))) return k;
  return -1;
}

}  // namespace

class CrashTest : public QObject {
  Q_OBJECT

 private slots:
  void killedAtRandomMoments() {
    const unsigned seed = std::random_device{}();
    qInfo("seed %u", seed);
    std::mt19937 rng(seed);
    int recovered = 0;
    for (int round = 0; round < 6; ++round) {
      Scratch s;
      const std::string original = SmallDocument();
      const std::string doc = s.Write("a.tbr", original);
      Told told;
      {
        Child child(s, doc, 60);
        child.ReadUntil([](const Told &t) { return t.typed > 0; }, 10000);
        QVERIFY2(child.told.typed > 0, "the child never typed");
        QTest::qWait(std::uniform_int_distribution<int>(0, 700)(rng));
        child.Kill();
        told = child.told;
      }
      ScriptedPrompter prompter;
      prompter.QueueChoice(0);
      Window w(s, prompter);
      if (prompter.shown().empty()) {
        qInfo("round %d: typed %d, written %d, nothing to restore", round, told.typed,
              told.written);
        QCOMPARE(told.written, 0);  // killed before its first copy was complete
        continue;
      }
      ++recovered;
      // The last pause the child reported written, or one after it whose report the kill cut.
      const int shown = StateShown(w, original, std::max(told.written, 1), told.typed);
      QVERIFY2(shown >= 0, qPrintable(QStringLiteral("round %1: written %2, typed %3")
                                          .arg(round)
                                          .arg(told.written)
                                          .arg(told.typed)));
      qInfo("round %d: typed %d, written %d, restored %d", round, told.typed, told.written, shown);
      QVERIFY(w.doc().modified);
      QCOMPARE(w.doc().file_name, doc);
      QTest::keyClick(w.form.get(), Qt::Key_S, Qt::ControlModifier);
      QCOMPARE(FileBytes(doc), StateAfter(original, shown));
      QVERIFY(prompter.shown().size() == 1 && !prompter.script_exhausted());
    }
    QVERIFY2(recovered > 0, "no round reached a copy");
  }

  void killedDuringACopysWrite() {
    // A body large enough that writing the copy takes a while.
    Document big;
    big.forest().Append(
        big.MainTitleItem(),
        std::make_unique<Item>("A", Body(std::vector<std::string>(300000, std::string(100, 'x')))));
    const std::string original = DocumentBytes(big);
    bool cut = false;
    for (int attempt = 0; attempt < 6 && !cut; ++attempt) {
      Scratch s;
      const std::string doc = s.Write("a.tbr", original);
      {
        Child child(s, doc, 3);
        child.ReadUntil([](const Told &t) { return t.writing == 2; }, 20000);
        QCOMPARE(child.told.written, 1);
        // Killed as soon as the new copy's file is begun.
        QElapsedTimer clock;
        clock.start();
        while (Temporaries(s).empty() && clock.elapsed() < 10000)
          QTest::qSleep(1);
        child.Kill();
      }
      // A temporary beside the copy: the kill came before the new copy was complete.
      const std::vector<std::string> temporaries = Temporaries(s);
      const std::vector<std::string> keys = s.CopyKeys();
      QCOMPARE(keys.size(), std::size_t{1});
      const std::string copy = FileBytes(recovery::RecoveryPaths{s.state(), keys[0]}.copy());
      if (temporaries.empty()) {
        // Killed before the new file was begun, or after it was complete: try again.
        QVERIFY(copy == StateAfter(original, 1) || copy == StateAfter(original, 2));
        continue;
      }
      cut = true;
      qInfo("cut in attempt %d", attempt + 1);
      QCOMPARE(copy, StateAfter(original, 1));
      ScriptedPrompter prompter;
      prompter.QueueChoice(0);
      Window w(s, prompter);
      QCOMPARE(w.Dump(), DumpBytes(StateAfter(original, 1)));
      for (const std::string &t : temporaries)
        QVERIFY(!std::filesystem::exists(t));
    }
    QVERIFY2(cut, "no kill came during a write");
  }
};

QTEST_MAIN(CrashTest)
#include "crash_test.moc"
