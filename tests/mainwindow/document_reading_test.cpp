// A large document opened from the window is read on a worker thread: the event loop keeps
// turning, the window takes no input meanwhile, and a file that fails leaves the document.
#include "document/ui/document_reading.h"
#include "form_fixture.h"

using namespace toburi;
using namespace toburi::test;

namespace {

// A document file large enough to be read on the worker: items under the main title, each with
// a body of a hundred bytes or so, then the three folders.
std::string LargeDocumentBytes(int items) {
  std::string tree = Sj("メインタイトル") + "\r\n";
  std::string bodies(4, '\0');
  const std::string body = std::string(98, 'x') + "\r\n";
  for (int i = 0; i < items; ++i) {
    tree += (i % 3 ? "\t\t" : "\t") + std::string("item ") + std::to_string(i) + "\r\n";
    bodies += std::string("\x64\0\0\0", 4) + body;
  }
  for (const char *folder : {"作業フォルダ", "ゴミ箱", "クリップ"}) {
    tree += Sj(folder) + "\r\n";
    bodies.append(4, '\0');
  }
  std::string bytes("\x10\x27\0\0\0\0\0\0", 8);
  for (int i = 0; i < 4; ++i)
    bytes.push_back(static_cast<char>(tree.size() >> (8 * i) & 0xFF));
  return bytes + tree + bodies;
}

QString ProgressText(const FormFixture &f) {
  return f.form->findChild<PanelBar *>(QStringLiteral("stbarTree"))->Text(1);
}

}  // namespace

class DocumentReadingTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { LoadQtJapanese(); }

  // Open returns at once; a timer keeps firing and the progress shows while the file is read;
  // keys and clicks meanwhile go nowhere; then the new document is in, from item 0.
  void theLoopTurnsWhileALargeDocumentIsRead() {
    FormFixture f;
    const int items = 200000;
    const std::string bytes = LargeDocumentBytes(items);
    QVERIFY(bytes.size() >= DocumentReading::kInBackgroundFrom);
    const std::string path = f.WriteFile("large.tbr", bytes);
    int ticks_while_reading = 0;
    QTimer timer;
    timer.setInterval(1);
    connect(&timer, &QTimer::timeout, [&] {
      if (f.doc().file_name != path) ++ticks_while_reading;
    });
    timer.start();

    f.prompter.QueueFile(QString::fromStdString(path));
    f.FocusTree();
    f.form->OpenDocument();
    QCOMPARE(f.doc().forest().ItemCount(), 4);  // still the open document
    QVERIFY(ProgressText(f).startsWith(Q("ファイル読み込み中...")));
    QTest::keyClick(f.tree(), Qt::Key_L, Qt::ControlModifier);  // a new child: refused
    QCOMPARE(f.doc().forest().ItemCount(), 4);

    QTRY_COMPARE_WITH_TIMEOUT(f.doc().file_name, path, 60000);
    QVERIFY(ticks_while_reading > 0);
    QCOMPARE(f.doc().forest().ItemCount(), items + 4);
    QCOMPARE(f.doc().selection(), f.doc().MainTitleItem());
    QVERIFY(!f.doc().modified);
    QVERIFY(!QGuiApplication::overrideCursor());
    QTest::keyClick(f.tree(), Qt::Key_L, Qt::ControlModifier);  // taken again
    QCOMPARE(f.doc().forest().ItemCount(), items + 5);
  }

  // Beside the position of a million-item document the progress is cut in the middle, so
  // that how far the read is stays in sight.
  void theProgressKeepsItsFigureInANarrowPanel() {
    FormFixture f;
    auto *bar = f.form->findChild<PanelBar *>(QStringLiteral("stbarTree"));
    bar->SetText(0, QStringLiteral("999976/1000001"));
    emit f.form->findChild<DocumentReading *>()->progressed(385);
    QCOMPARE(bar->Text(1), Q("ファイル読み込み中... 38%"));
    QLabel *panel = bar->findChildren<QLabel *>().at(1);
    QTRY_VERIFY(panel->text() != bar->Text(1));  // too wide for the panel
    QVERIFY(panel->text().endsWith(Q("38%")));
    QVERIFY(panel->text().startsWith(Q("ファイル")));
    QCOMPARE(panel->toolTip(), bar->Text(1));
  }

  // A large file that turns out damaged leaves the document as it was, unsaved changes too.
  void aLargeDamagedFileLeavesTheDocument() {
    FormFixture f;
    f.Click(f.doc().MainTitleItem());
    QTest::keyClick(f.tree(), Qt::Key_L, Qt::ControlModifier);
    Item *added = f.doc().selection();
    std::string bytes = LargeDocumentBytes(200000);
    bytes.resize(bytes.size() - 10);  // the last body cut short
    const std::string path = f.WriteFile("damaged.tbr", bytes);
    f.prompter.QueueAnswer(Prompter::Answer::kNo);  // not saved before opening
    f.prompter.QueueFile(QString::fromStdString(path));
    f.form->OpenDocument();
    QTRY_COMPARE_WITH_TIMEOUT(f.prompter.texts().last(), Q("ストリームからの読み込みエラー"),
                              60000);
    QCOMPARE(f.doc().forest().ItemCount(), 5);
    QCOMPARE(f.doc().selection(), added);
    QVERIFY(f.doc().modified);
    QVERIFY(f.doc().file_name != path);
    QCOMPARE(ProgressText(f), QString());
  }
};

QTEST_MAIN(DocumentReadingTest)
#include "document_reading_test.moc"
