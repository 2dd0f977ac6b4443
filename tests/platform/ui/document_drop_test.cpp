// Which drops from a file manager name a document to open.
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include "platform/ui/document_drop.h"

using namespace toburi;

// Checks which drops DroppedDocument takes as a document, with real files in a temporary folder.
// initTestCase() fills the folder once, drops_data() lists the names dropped, and drops() turns a
// row into mime data and compares the answer with the full path expected. The files are empty, so
// a document is told by its name and by being an existing file.
class DocumentDropTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    for (const char *name : {"章立て.tbr", "OLD.QLX", "memo.txt"}) {
      QFile f(dir_.filePath(QString::fromUtf8(name)));
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Has a document's extension, so the name alone must not be enough.
    QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("folder.tbr")));
  }

  void drops_data() {
    QTest::addColumn<QStringList>("names");  // local names, or full URLs with "://"
    QTest::addColumn<QString>("expected");   // empty: not a document drop
    QTest::newRow("document") << QStringList{"章立て.tbr"} << "章立て.tbr";
    QTest::newRow("other_extension_any_case") << QStringList{"OLD.QLX"} << "OLD.QLX";
    QTest::newRow("text_file") << QStringList{"memo.txt"} << "";
    QTest::newRow("folder_named_like_a_document") << QStringList{"folder.tbr"} << "";
    QTest::newRow("missing_file") << QStringList{"gone.tbr"} << "";
    QTest::newRow("remote") << QStringList{"https://example.org/a.tbr"} << "";
    // The order of the drop decides: memo.txt is passed over, and OLD.QLX stands before the other
    // document.
    QTest::newRow("first_document_among_files")
        << QStringList{"memo.txt", "OLD.QLX", "章立て.tbr"} << "OLD.QLX";
    QTest::newRow("no_files") << QStringList{} << "";
  }
  void drops() {
    QFETCH(QStringList, names);
    QFETCH(QString, expected);
    QMimeData data;
    QList<QUrl> urls;
    // A name with "://" goes in as it is, so that it stays remote; the others become file URLs in
    // the folder, whether or not the file exists.
    for (const QString &name : names)
      urls << (name.contains(QLatin1String("://")) ? QUrl(name)
                                                   : QUrl::fromLocalFile(dir_.filePath(name)));
    if (urls.isEmpty())
      data.setText(QStringLiteral("項目"));  // what a text or item drag carries
    else
      data.setUrls(urls);
    std::optional<QString> got = DroppedDocument(&data);
    if (expected.isEmpty()) {
      // No document means an optional without a value, not one that holds an empty string.
      QVERIFY(!got);
    } else {
      QVERIFY(got);
      QCOMPARE(*got, dir_.filePath(expected));
    }
  }

  void no_data() { QVERIFY(!DroppedDocument(nullptr)); }

 private:
  QTemporaryDir dir_;
};

QTEST_MAIN(DocumentDropTest)
#include "document_drop_test.moc"
