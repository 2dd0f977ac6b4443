// A large document opened in the window: the main title opens between turns of the event loop,
// the window answering meanwhile, and ends as a load leaves it.
#include <QSignalSpy>

#include "document/document_file.h"
#include "form_fixture.h"

using namespace toburi;
using namespace toburi::test;

namespace {

// A document file whose main title holds four full binary trees of the given depth (2^18 items
// for depth 15: many more rows to mark than one slice of the expansion takes), then the three
// folders; bodies empty.
std::string LargeDocumentBytes(int depth) {
  std::string tree = Sj("メインタイトル") + "\r\n";
  int serial = 0;
  for (int top = 0; top < 4; ++top) {
    // Pre-order of a full binary tree: the level of each item is known from a counter's bits.
    const long count = (2L << depth) - 1;
    std::vector<int> levels{1};
    for (long i = 0; i < count; ++i) {
      const int level = levels.back();
      levels.pop_back();
      tree.append(static_cast<std::size_t>(level), '\t');
      tree += "i" + std::to_string(serial++) + "\r\n";
      if (level <= depth) levels.insert(levels.end(), {level + 1, level + 1});
    }
  }
  for (const char *folder : {"作業フォルダ", "ゴミ箱", "クリップ"})
    tree += Sj(folder) + "\r\n";
  const std::size_t items = static_cast<std::size_t>(serial) + 4;
  std::string bytes("\x10\x27\0\0\0\0\0\0", 8);
  for (int i = 0; i < 4; ++i)
    bytes.push_back(static_cast<char>(tree.size() >> (8 * i) & 0xFF));
  bytes += tree;
  bytes.append(items * 4, '\0');
  return bytes;
}

QString ProgressText(const FormFixture &f) {
  return f.form->findChild<PanelBar *>(QStringLiteral("stbarTree"))->Text(1);
}

// Every item of the main title that has children open, the other roots' items closed.
QString ExpansionFaults(const FormFixture &f) {
  QString faults;
  WalkSubtree(f.doc().MainTitleItem(), [&](const Item *item, int) {
    if (item->HasChildren() && !f.tree()->isExpanded(f.IndexOf(item)))
      faults = QString::fromStdString("closed: " + item->title());
  });
  for (int r = 1; r < f.doc().forest().RootCount(); ++r)
    WalkSubtree(f.doc().forest().root(r), [&](const Item *item, int) {
      if (item->HasChildren() && f.tree()->isExpanded(f.IndexOf(item)))
        faults = QString::fromStdString("open: " + item->title());
    });
  return faults;
}

}  // namespace

class LargeDocumentTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    LoadQtJapanese();
    path_ = folder_.filePath(QStringLiteral("large.tbr")).toStdString();
    QFile file(QString::fromStdString(path_));
    const std::string bytes = LargeDocumentBytes(15);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
             static_cast<qint64>(bytes.size()));
  }

  // Open returns with the main title still closed and the progress text shown; the window
  // paints and takes keys while it opens; it ends as a load must leave it.
  void opensBetweenTurnsOfTheLoop() {
    FormFixture f;
    Open(f);
    QVERIFY(f.tree()->Expanding());
    QCOMPARE(ProgressText(f), Q("ファイル読み込み中..."));
    QVERIFY(!f.tree()->isExpanded(f.IndexOf(f.doc().MainTitleItem())));
    Shot(f.form.get(), "large-document-opening");

    int paints = 0;
    PaintCounter counter(f.tree()->viewport(), paints);
    f.FocusEditor();
    QTest::keyClicks(f.editor(), "abc");  // typing goes on meanwhile
    QSignalSpy finished(f.tree(), &NavigatorTree::expansionFinished);
    QVERIFY(finished.wait(20000));
    QVERIFY(paints > 0);
    QCOMPARE(f.editor()->Lines(), std::vector<std::string>{"abc"});

    QCOMPARE(ExpansionFaults(f), QString());
    QCOMPARE(f.doc().selection(), f.doc().MainTitleItem());
    QCOMPARE(f.tree()->currentIndex(), f.IndexOf(f.doc().MainTitleItem()));
    QCOMPARE(f.tree()->indexAt(QPoint(1, 1)), f.IndexOf(f.doc().MainTitleItem()));
    QCOMPARE(ProgressText(f), QString());
    QCOMPARE(f.doc().item_serial, 1 << 18);
    Shot(f.form.get(), "large-document-opened");
  }

  // Whatever would open the main title, or change the rows, while it is opening completes the
  // expansion first, and then has its own effect on the complete tree.
  void actionsDuringTheExpansion_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("main_open");  // the main title open afterwards
    QTest::newRow("right_key") << "right" << true;
    QTest::newRow("ijkl_l_key") << "l" << true;
    QTest::newRow("expand_button") << "button" << true;
    QTest::newRow("double_click") << "double" << true;
    QTest::newRow("showing_a_deep_item") << "select" << true;
    QTest::newRow("new_child_of_the_main_title") << "child" << true;
    QTest::newRow("collapse_all") << "collapse" << false;
    QTest::newRow("new_document") << "new" << false;
    QTest::newRow("down_key_selects_the_work_folder") << "down" << true;
  }
  void actionsDuringTheExpansion() {
    QFETCH(QString, action);
    QFETCH(bool, main_open);
    FormFixture f;
    f.FocusTree();
    Open(f);  // and then no turn of the event loop until the action
    Item *main = f.doc().MainTitleItem();
    const QRect row = f.tree()->visualRect(f.IndexOf(main));
    const QPoint button(row.left() - f.tree()->indentation() / 2, row.center().y());
    Item *deep = main->child(3);
    while (deep->HasChildren())
      deep = deep->LastChild();
    QVERIFY(f.tree()->Expanding());
    if (action == "right") QTest::keyClick(f.tree(), Qt::Key_Right);
    if (action == "l") QTest::keyClick(f.tree(), Qt::Key_L);
    if (action == "button") QTest::mouseClick(f.tree()->viewport(), Qt::LeftButton, {}, button);
    if (action == "double")
      QTest::mouseDClick(f.tree()->viewport(), Qt::LeftButton, {}, row.center());
    if (action == "select") f.form->SelectItem(deep);
    if (action == "child") QTest::keyClick(f.tree(), Qt::Key_L, Qt::ControlModifier);
    if (action == "collapse") f.action(Command::kCollapseAll)->trigger();
    if (action == "down") QTest::keyClick(f.tree(), Qt::Key_Down);
    if (action == "new") f.action(Command::kNew)->trigger();
    if (action != "down") QVERIFY(!f.tree()->Expanding());  // done before the action took effect
    QSignalSpy finished(f.tree(), &NavigatorTree::expansionFinished);
    if (f.tree()->Expanding()) QVERIFY(finished.wait(20000));

    QCOMPARE(f.tree()->isExpanded(f.IndexOf(main)), main_open);
    if (main_open) QCOMPARE(ExpansionFaults(f), QString());
    QCOMPARE(ProgressText(f), QString());
    // The row shown (its level may put its text beyond the tree's width).
    auto shown = [&f](const Item *item) {
      const QRect r = f.tree()->visualRect(f.IndexOf(item));
      return r.top() >= 0 && r.bottom() < f.tree()->viewport()->height();
    };
    if (action == "select") {
      QCOMPARE(f.doc().selection(), deep);
      QVERIFY(shown(deep));
    }
    if (action == "child") {
      QCOMPARE(main->LastChild(), f.doc().selection());
      QVERIFY(shown(main->LastChild()));
    }
    if (action == "down") QCOMPARE(f.doc().selection(), f.doc().WorkFolderItem());
    if (action == "new") QCOMPARE(f.doc().forest().ItemCount(), 4);
  }

  // Another document opened while the main title opens replaces it, and opens in its turn.
  void aSecondLoadDuringTheExpansion() {
    FormFixture f;
    Open(f);
    QVERIFY(f.tree()->Expanding());
    const std::string small = f.WriteFile("small.tbr", DocumentBytes(Document()));
    f.prompter.QueueFile(QString::fromStdString(small));
    f.action(Command::kOpen)->trigger();
    QVERIFY(!f.tree()->Expanding());
    QCOMPARE(f.doc().forest().ItemCount(), 4);
    QCOMPARE(ProgressText(f), QString());

    Open(f);  // and once more the large one, which opens completely
    QSignalSpy finished(f.tree(), &NavigatorTree::expansionFinished);
    QVERIFY(finished.wait(20000));
    QCOMPARE(ExpansionFaults(f), QString());
  }

 private:
  // Counts the paints of a widget.
  class PaintCounter : public QObject {
   public:
    PaintCounter(QWidget *widget, int &count) : count_(count) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override {
      if (event->type() == QEvent::Paint) ++count_;
      return false;
    }

   private:
    int &count_;
  };

  void Open(FormFixture &f) {
    f.prompter.QueueFile(QString::fromStdString(path_));
    f.action(Command::kOpen)->trigger();
    QCOMPARE(f.doc().file_name, path_);
  }

  QTemporaryDir folder_;
  std::string path_;
};

QTEST_MAIN(LargeDocumentTest)
#include "large_document_test.moc"
