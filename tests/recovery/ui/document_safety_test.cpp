// The window's recovery copies, their offer at start-up, the document lock and the questions
// about a document changed on disk, driven through real keys and the scripted prompter.
#include <signal.h>
#include <sys/stat.h>

#include <QAction>
#include <QEvent>

#include "../../support/file_size_limit.h"
#include "recovery/document_lock.h"
#include "recovery/ui/safety_texts.h"
#include "safety_fixture.h"

using namespace toburi;
using namespace toburi::test;

namespace {

Item *ItemA(const Window &w) {
  return w.doc().MainTitleItem()->child(0);
}

void Save(const Window &w) {
  QTest::keyClick(w.form.get(), Qt::Key_S, Qt::ControlModifier);
}

// The window becomes active again, as it does when a question or dialog over it closes.
void Activate(const Window &w) {
  QEvent event(QEvent::WindowActivate);
  QApplication::sendEvent(w.form.get(), &event);
  QApplication::processEvents();
}

// A child process that waits until it is killed, standing in for another window.
struct OtherWindow {
  OtherWindow() {
    pid = ::fork();
    if (pid == 0) {
      ::pause();
      ::_exit(0);
    }
  }
  ~OtherWindow() {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
  recovery::ProcessOwner owner() const {
    recovery::ProcessOwner o = recovery::CurrentProcess();
    o.pid = static_cast<int>(pid);
    o.start_time = recovery::ProbeProcess(o.pid).value_or(0);
    return o;
  }
  // Writes its lock of document, as it would on opening it.
  void Lock(const std::string &folder, const std::string &document) const {
    recovery::MakeRecoveryFolder(folder);
    std::ofstream(recovery::LockPathFor(folder, document))
        << recovery::LockText({owner(), recovery::RealDocumentPath(document)});
  }
  pid_t pid = 0;
};

}  // namespace

class DocumentSafetyTest : public QObject {
  Q_OBJECT

 private slots:
  // The copy follows unsaved changes, holds what the editor has not stored yet, and goes
  // with a save, a new document, a load and a clean exit.
  void copyKeptWhileChangesAreUnsaved() {
    Scratch s;
    const std::string doc = s.Write("a.tbr", SmallDocument());
    s.Write("b.tbr", SmallDocument("other"));
    ScriptedPrompter prompter;
    Window w(s, prompter, doc);
    QVERIFY(s.CopyKeys().empty());
    QVERIFY(w.TypeAndWait(ItemA(w), Q(" 続き")));
    QCOMPARE(s.CopyKeys().size(), std::size_t{1});
    const recovery::RecoveryPaths paths = w.keeper()->paths();
    QVERIFY(w.editor()->Modified());  // the copy took the text the editor holds
    QCOMPARE(FileBytes(paths.copy()), w.SavedBytes());
    std::optional<recovery::RecoveryInfo> info = recovery::ParseInfo(FileBytes(paths.info()));
    QVERIFY(info);
    QCOMPARE(info->document, doc);
    QCOMPARE(info->selection, 1);
    QCOMPARE(FileBytes(doc), SmallDocument());  // never beside or over it

    Save(w);
    QTRY_VERIFY(s.CopyKeys().empty());
    QVERIFY(w.TypeAndWait(ItemA(w), Q("x")));
    prompter.QueueAnswer(Prompter::Answer::kNo);  // not saved before the new document
    QTest::keyClick(w.form.get(), Qt::Key_N, Qt::ControlModifier);
    QTRY_VERIFY(s.CopyKeys().empty());
    QVERIFY(w.TypeAndWait(w.doc().MainTitleItem(), Q("y")));
    prompter.QueueAnswer(Prompter::Answer::kNo);
    w.form->OpenDocumentByPath(s.Path("b.tbr"));
    QTRY_VERIFY(s.CopyKeys().empty());
    QVERIFY(w.TypeAndWait(ItemA(w), Q("z")));
    QVERIFY(std::filesystem::exists(recovery::LockPathFor(s.state(), s.Path("b.tbr"))));
    prompter.QueueAnswer(Prompter::Answer::kNo);
    w.form->close();
    QVERIFY(std::filesystem::is_empty(s.state()));  // no copy, no lock
    QVERIFY(!prompter.script_exhausted());
  }

  void copyOfferedAtStartUp_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("yes") << 0;
    QTest::newRow("no") << 1;
    QTest::newRow("discard") << 2;
  }
  void copyOfferedAtStartUp() {
    QFETCH(int, answer);
    Scratch s;
    const std::string doc = s.Write("a.tbr", SmallDocument());
    const std::string recovered = SmallDocument("recovered");
    s.LeaveCopy("gone-1-1", recovered, doc, 1);
    ScriptedPrompter prompter;
    prompter.QueueChoice(answer);
    Window w(s, prompter);
    QCOMPARE(prompter.shown().size(), std::size_t{1});
    const auto &asked = prompter.shown()[0];
    QVERIFY(asked.text.startsWith(Q(safety_text::kRecoveryQuestion)));
    QVERIFY(asked.text.contains(QString::fromStdString(doc)));
    QVERIFY(asked.text.contains(QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"))));
    QCOMPARE(asked.choices, (QStringList{Q("はい"), Q("いいえ"), Q("破棄")}));
    if (answer == 0) {
      // The recovered state, modified, under the original name; the file is not written.
      QCOMPARE(w.Dump(), DumpBytes(recovered));
      QVERIFY(w.doc().modified);
      QCOMPARE(w.doc().file_name, doc);
      QCOMPARE(w.Caption(), Q("とぶり - ") + QString::fromStdString(doc) + Q(" *"));
      QTRY_COMPARE(w.doc().selection(), ItemA(w));
      QCOMPARE(FileBytes(doc), SmallDocument());
      // The copy is this window's now, and saving turns it into the document.
      QTRY_COMPARE(recovery::ParseInfo(FileBytes(w.keeper()->paths().info()))->owner.pid,
                   static_cast<int>(::getpid()));
      Save(w);
      QCOMPARE(FileBytes(doc), recovered);
      QTRY_VERIFY(s.CopyKeys().empty());
    } else {
      QCOMPARE(w.doc().file_name, std::string(kNonTitled));
      QCOMPARE(s.CopyKeys().size(), answer == 1 ? std::size_t{1} : std::size_t{0});
    }
    w.form->close();
    // Kept: asked again at the next start.
    ScriptedPrompter next;
    Window again(s, next);
    QCOMPARE(next.shown().size(), answer == 1 ? std::size_t{1} : std::size_t{0});
  }

  void severalCopiesOfferedOneAfterAnother() {
    Scratch s;
    s.LeaveCopy("gone-1-1", SmallDocument("one"), s.Path("one.tbr"));
    s.LeaveCopy("gone-2-2", SmallDocument("two"), kNonTitled);
    s.LeaveCopy("gone-3-3", SmallDocument("three"), s.Path("three.tbr"));
    ScriptedPrompter prompter;
    for (int answer : {0, 0, 1})
      prompter.QueueChoice(answer);
    Window w(s, prompter);
    QCOMPARE(prompter.shown().size(), std::size_t{3});
    // The first restored here, the second in a window of its own, the third kept.
    QCOMPARE(w.elsewhere.size(), std::size_t{1});
    QVERIFY(w.doc().modified);
    QCOMPARE(s.CopyKeys().size(), std::size_t{3});
  }

  void damagedCopyIsKeptAsideAndNeverLoaded() {
    Scratch s;
    const std::string bytes = SmallDocument("recovered");
    s.LeaveCopy("gone-1-1", bytes.substr(0, bytes.size() - 5), s.Path("a.tbr"));
    ScriptedPrompter prompter;
    prompter.QueueChoice(0);
    Window w(s, prompter);
    QCOMPARE(prompter.shown().size(), std::size_t{2});
    QCOMPARE(prompter.shown()[1].kind, ScriptedPrompter::Shown::Kind::kError);
    QVERIFY(prompter.shown()[1].text.startsWith(Q(safety_text::kDamaged)));
    QVERIFY(std::filesystem::exists(s.state() + "gone-1-1.tbr.damaged"));
    QVERIFY(s.CopyKeys().empty());
    QCOMPARE(w.doc().file_name, std::string(kNonTitled));
    QVERIFY(!w.doc().modified);
  }

  // Opening a document whose copy was left behind offers that copy, and only that one.
  void openingADocumentOffersItsCopy() {
    Scratch s;
    const std::string doc = s.Write("a.tbr", SmallDocument());
    const std::string recovered = SmallDocument("recovered");
    ScriptedPrompter prompter;
    Window w(s, prompter);
    s.LeaveCopy("gone-1-1", recovered, doc);
    s.LeaveCopy("gone-2-2", recovered, s.Path("other.tbr"));
    prompter.QueueChoice(0);
    w.form->OpenDocumentByPath(s.Path("./a.tbr"));
    QCOMPARE(prompter.shown().size(), std::size_t{1});
    QCOMPARE(w.Dump(), DumpBytes(recovered));
    QCOMPARE(w.doc().file_name, doc);
    QVERIFY(w.doc().modified);
  }

  // A full disk during the copy's write leaves the copy before it and the editor usable; the
  // failure is said once and stays in sight, through typing and moves, until a copy is
  // written again.
  void fullDiskKeepsThePreviousCopy() {
    Scratch s;
    const std::string doc = s.Write("a.tbr", SmallDocument());
    ScriptedPrompter prompter;
    Window w(s, prompter, doc);
    QVERIFY(w.TypeAndWait(ItemA(w), Q("a")));
    const std::string previous = FileBytes(w.keeper()->paths().copy());
    const QString failure = Q("復元用のファイルを書き込めません: ディスクがいっぱいです");
    {
      FileSizeLimit full(previous.size() + 50);
      QSignalSpy started(w.keeper(), &RecoveryKeeper::writeStarted);
      w.TypeInto(ItemA(w), QString(100, QLatin1Char('b')));
      QTRY_COMPARE(w.StatusText(), failure);
      QCOMPARE(FileBytes(w.keeper()->paths().copy()), previous);
      const int tries = started.count();
      w.TypeInto(ItemA(w), Q("c"));  // typing on, the editor answers
      QCOMPARE(w.editor()->Text().back(), 'c');
      QCOMPARE(w.StatusText(), failure);
      QTRY_VERIFY(started.count() > tries + 1);
      w.form->SelectItem(w.doc().MainTitleItem());
      QCOMPARE(w.StatusText(), failure);
      QCOMPARE(FileBytes(w.keeper()->paths().copy()), previous);
    }
    QVERIFY(w.TypeAndWait(ItemA(w), Q("d")));
    QCOMPARE(FileBytes(w.keeper()->paths().copy()), w.SavedBytes());
    QCOMPARE(w.StatusText(), QString());
  }

  // A save leaves nothing unsaved to keep: the warning of a failed copy goes with it.
  void savingClearsTheFailureOfACopy() {
    Scratch s;
    const std::string doc = s.Write("a.tbr", SmallDocument());
    ScriptedPrompter prompter;
    Window w(s, prompter, doc);
    {
      FileSizeLimit full(10);
      w.TypeInto(ItemA(w), Q("b"));
      QTRY_VERIFY(!w.StatusText().isEmpty());
    }
    Save(w);
    QVERIFY(!w.doc().modified);
    QCOMPARE(w.StatusText(), QString());
  }

  void documentOpenInAnotherWindow_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("read_only") << 0;
    QTest::newRow("open") << 1;
    QTest::newRow("cancel") << 2;
  }
  void documentOpenInAnotherWindow() {
    QFETCH(int, answer);
    Scratch s;
    const std::string doc = s.Write("a.tbr", SmallDocument());
    OtherWindow other;
    other.Lock(s.state(), doc);
    ScriptedPrompter prompter;
    prompter.QueueChoice(answer);
    Window w(s, prompter, doc);
    QCOMPARE(prompter.shown().size(), std::size_t{1});
    QVERIFY(prompter.shown()[0].text.startsWith(Q("この文書は別のウィンドウで開かれています")));
    QCOMPARE(prompter.shown()[0].choices,
             (QStringList{Q("読み取り専用で開く"), Q("開く"), Q("キャンセル")}));
    std::optional<recovery::ProcessOwner> holder =
        recovery::OtherLockHolder(s.state(), doc, recovery::CurrentProcess());
    if (answer == 2) {
      QCOMPARE(w.doc().file_name, std::string(kNonTitled));
      QCOMPARE(holder, other.owner());
      return;
    }
    QCOMPARE(w.doc().file_name, doc);
    if (answer == 1) {
      QVERIFY(!holder);  // this window's now
      return;
    }
    QCOMPARE(holder, other.owner());
    QVERIFY(w.Caption().contains(Q("[読み取り専用]")));
    w.TypeInto(ItemA(w), Q("edit"));
    Save(w);
    QCOMPARE(prompter.shown().back().kind, ScriptedPrompter::Shown::Kind::kInform);
    QCOMPARE(prompter.shown().back().text, Q(safety_text::kReadOnlySave));
    QCOMPARE(FileBytes(doc), SmallDocument());
    QVERIFY(w.doc().modified);
    prompter.QueueFile(QString::fromStdString(doc));  // not by Save As to its own name either
    QVERIFY(!w.form->SaveDocumentAs());
    QCOMPARE(FileBytes(doc), SmallDocument());
    prompter.QueueFile(QString::fromStdString(s.Path("copy.tbr")));
    QVERIFY(w.form->SaveDocumentAs());
    QVERIFY(!w.Caption().contains(Q("[読み取り専用]")));
    QVERIFY(std::filesystem::exists(recovery::LockPathFor(s.state(), s.Path("copy.tbr"))));
    QCOMPARE(recovery::OtherLockHolder(s.state(), doc, recovery::CurrentProcess()), other.owner());
  }

  // Reloading a document opened read-only, after the other window saved it, keeps it
  // read-only without asking the lock question again.
  void aReadOnlyDocumentReloadsReadOnly() {
    Scratch s;
    const std::string doc = s.Write("a.tbr", SmallDocument());
    OtherWindow other;
    other.Lock(s.state(), doc);
    ScriptedPrompter prompter;
    prompter.QueueChoice(0);  // 読み取り専用で開く
    Window w(s, prompter, doc);
    const std::string theirs = SmallDocument("saved by the other window");
    s.Write("a.tbr", theirs);
    prompter.QueueChoice(0);  // 再読み込み
    Activate(w);
    QCOMPARE(prompter.shown().size(), std::size_t{2});
    QVERIFY(prompter.shown()[1].text.startsWith(Q(safety_text::kChangedOnDisk)));
    QCOMPARE(w.Dump(), DumpBytes(theirs));
    QVERIFY(w.Caption().contains(Q("[読み取り専用]")));
    QCOMPARE(recovery::OtherLockHolder(s.state(), doc, recovery::CurrentProcess()), other.owner());
    QVERIFY(!prompter.script_exhausted());
  }

  void aLockLeftByAProgramThatIsGoneIsNoQuestion() {
    Scratch s;
    const std::string doc = s.Write("a.tbr", SmallDocument());
    {
      OtherWindow gone;
      gone.Lock(s.state(), doc);
    }
    ScriptedPrompter prompter;
    Window w(s, prompter, doc);
    QVERIFY(prompter.shown().empty());
    QCOMPARE(w.doc().file_name, doc);
  }

  void saveAsOverADocumentOpenElsewhereIsRefused() {
    Scratch s;
    const std::string taken = s.Write("b.tbr", SmallDocument("b"));
    OtherWindow other;
    other.Lock(s.state(), taken);
    ScriptedPrompter prompter;
    Window w(s, prompter);
    prompter.QueueFile(QString::fromStdString(taken));
    QVERIFY(!w.form->SaveDocumentAs());
    QVERIFY(prompter.shown().back().text.startsWith(Q(safety_text::kSaveAsOpenElsewhere)));
    QCOMPARE(FileBytes(taken), SmallDocument("b"));
    QCOMPARE(w.doc().file_name, std::string(kNonTitled));
  }

  void changedOnDiskBeforeASave_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("overwrite") << 0;
    QTest::newRow("save_as") << 1;
    QTest::newRow("cancel") << 2;
  }
  void changedOnDiskBeforeASave() {
    QFETCH(int, answer);
    Scratch s;
    const std::string doc = s.Write("a.tbr", SmallDocument());
    ScriptedPrompter prompter;
    Window w(s, prompter, doc);
    w.TypeInto(ItemA(w), Q("mine"));
    const std::string theirs = SmallDocument("theirs, longer");
    s.Write("a.tbr", theirs);
    prompter.QueueChoice(answer);
    if (answer == 1) prompter.QueueFile(QString::fromStdString(s.Path("mine.tbr")));
    Save(w);
    QCOMPARE(prompter.shown()[0].kind, ScriptedPrompter::Shown::Kind::kChoose);
    QVERIFY(prompter.shown()[0].text.startsWith(Q(safety_text::kChangedOnDisk)));
    QCOMPARE(prompter.shown()[0].choices,
             (QStringList{Q("上書き保存"), Q("名前を付けて保存"), Q("キャンセル")}));
    QCOMPARE(prompter.shown()[0].preferred, 1);  // Enter overwrites nothing
    const bool written = answer == 0;
    QCOMPARE(FileBytes(doc) == theirs, !written);
    QCOMPARE(w.doc().modified, answer == 2);
    QCOMPARE(std::filesystem::exists(s.Path("mine.tbr")), answer == 1);
    // The window active again once the question closes does not ask about the same change.
    const std::size_t asked = prompter.shown().size();
    Activate(w);
    QCOMPARE(prompter.shown().size(), asked);
    // Once saved, the file as written is the one known: no question at the next save.
    if (written) {
      prompter.Clear();
      w.TypeInto(ItemA(w), Q("more"));
      Save(w);
      QVERIFY(prompter.shown().empty());
    }
    QVERIFY(!prompter.script_exhausted());
  }

  void changedOnDiskWhenTheWindowIsActivated() {
    Scratch s;
    const std::string doc = s.Write("a.tbr", SmallDocument());
    ScriptedPrompter prompter;
    Window w(s, prompter, doc);
    auto activate = [&] { Activate(w); };
    activate();
    QVERIFY(prompter.shown().empty());

    s.Write("a.tbr", SmallDocument("changed elsewhere"));
    prompter.QueueChoice(1);  // 無視
    activate();
    QCOMPARE(prompter.shown().size(), std::size_t{1});
    QVERIFY(prompter.shown()[0].text.startsWith(Q(safety_text::kChangedOnDisk)));
    QCOMPARE(prompter.shown()[0].choices, (QStringList{Q("再読み込み"), Q("無視")}));
    activate();  // the same change is not asked about again
    QCOMPARE(prompter.shown().size(), std::size_t{1});

    // Changed once more, with unsaved changes here: the reload asks first.
    w.TypeInto(ItemA(w), Q("mine"));
    const std::string latest = SmallDocument("changed again, longer");
    s.Write("a.tbr", latest);
    prompter.QueueChoice(0);
    prompter.QueueAnswer(Prompter::Answer::kNo);
    activate();
    QCOMPARE(prompter.shown().back().text, Q(safety_text::kReloadLosesChanges));
    QVERIFY(w.doc().modified);
    s.Write("a.tbr", latest + "");  // the same bytes, a new time: asked again
    std::filesystem::last_write_time(
        doc, std::filesystem::last_write_time(doc) + std::chrono::seconds(2));
    prompter.QueueChoice(0);
    prompter.QueueAnswer(Prompter::Answer::kYes);
    activate();
    QCOMPARE(w.Dump(), DumpBytes(latest));
    QVERIFY(!w.doc().modified);
    QVERIFY(!prompter.script_exhausted());
  }

  // A Save As that named another file but could not write it knows nothing of that file: no
  // other program changed it, so neither the window's activation nor the next save says so.
  void aSaveAsThatFailedTellsOfNoChangedFile() {
    Scratch s;
    const std::string doc = s.Write("a.tbr", SmallDocument());
    const std::string other = s.Write("other.tbr", SmallDocument("another document"));
    QVERIFY(::chmod(other.c_str(), 0444) == 0);
    ScriptedPrompter prompter;
    Window w(s, prompter, doc);
    w.TypeInto(ItemA(w), Q("mine"));
    prompter.QueueFile(QString::fromStdString(other));
    QVERIFY(!w.form->SaveDocumentAs());
    QCOMPARE(prompter.shown().back().kind, ScriptedPrompter::Shown::Kind::kError);
    const std::size_t asked = prompter.shown().size();
    Activate(w);
    QCOMPARE(prompter.shown().size(), asked);
    Save(w);  // refused again, without a question about another program
    QCOMPARE(prompter.shown().size(), asked + 1);
    QCOMPARE(prompter.shown().back().kind, ScriptedPrompter::Shown::Kind::kError);
    QCOMPARE(FileBytes(other), SmallDocument("another document"));
    QVERIFY(w.doc().modified);
  }
};

QTEST_MAIN(DocumentSafetyTest)
#include "document_safety_test.moc"
