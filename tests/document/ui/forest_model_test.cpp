// The navigator's model follows every change of the forest, checked by Qt's model tester.
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include "document/document_file.h"
#include "document/item_operations.h"
#include "document/ui/forest_model.h"
#include "platform/cp932_codec.h"

using namespace toburi;

// Attaches a ForestModel to a document's forest, changes the forest through item operations or
// directly, and asks the model whether its rows, parents, flags and text agree. In the first slot
// QAbstractItemModelTester listens to the model the whole time and fails the test on inconsistent
// signals, so steps without a comparison of their own are checked too. Each slot builds its own
// document and model.
class ForestModelTest : public QObject {
  Q_OBJECT

 private slots:
  void followsItemOperations() {
    Document doc;
    ForestModel model(doc.forest());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("メインタイトル"));

    Item *main = doc.MainTitleItem();
    doc.Select(main);
    Item *a = AddChildItem(doc).select;
    doc.Select(a);
    Item *b = AddItemAfter(doc).select;
    doc.Select(b);
    Item *b1 = AddChildItem(doc).select;
    // Indexes are asked for afresh after the operations, because a QModelIndex is not meant to be
    // kept across changes of structure.
    QCOMPARE(model.rowCount(model.IndexOf(b)), 1);
    doc.Select(b);
    MoveItemUp(doc);
    QCOMPARE(model.IndexOf(b).row(), 0);
    MoveItemDown(doc);
    IndentItem(doc);  // b under a
    QCOMPARE(model.parent(model.IndexOf(b)), model.IndexOf(a));
    doc.Select(b1);
    // b1 leaves b and lands right after it, under a, since b is by now a child of a.
    OutdentItem(doc);
    QCOMPARE(model.parent(model.IndexOf(b1)), model.IndexOf(a));
    DropItem(doc, b1, main, DropMode::kInto);
    QCOMPARE(model.parent(model.IndexOf(b1)), model.IndexOf(main));
    doc.Select(a);
    CopyItem(doc);
    doc.Select(b1);
    PasteItems(doc);
    doc.Select(a);
    CutItem(doc);
    doc.Select(b1);
    DeleteItem(doc);
    EmptyTrash(doc);
    QCOMPARE(model.rowCount(model.IndexOf(doc.TrashItem())), 0);

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    doc.forest().SetTitle(main, cp932::EncodeFromUtf8("企画書"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("企画書"));

    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // The spy is already watching, so the single reset expected covers Clear and ReplaceRoots
    // together.
    doc.Clear();
    std::string bytes = DocumentBytes(doc);
    doc.forest().ReplaceRoots(ReadDocument(bytes).roots);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.rowCount(), 4);
  }

  // A view keeps no open mark for an item without children; the flag follows the forest.
  void childlessItemsSayTheyHaveNone() {
    Document doc;
    ForestModel model(doc.forest());
    Item *main = doc.MainTitleItem();
    QVERIFY(model.flags(model.IndexOf(main)) & Qt::ItemNeverHasChildren);
    doc.forest().Append(main, std::make_unique<Item>("a"));
    QVERIFY(!(model.flags(model.IndexOf(main)) & Qt::ItemNeverHasChildren));
    QVERIFY(model.flags(model.IndexOf(main->child(0))) & Qt::ItemNeverHasChildren);
    QCOMPARE(ForestModel::ItemOf(model.index(0, 0, model.index(0, 0))), main->child(0));
  }

  void showsDuplicateCodesAsTheirCharacter() {
    Document doc;
    ForestModel model(doc.forest());
    // The raw bytes 87 90 show as ≒, a character with a second CP932 code, so the displayed text
    // cannot tell which was meant. The edit text has to lead back to the same three bytes.
    doc.forest().SetTitle(doc.MainTitleItem(), "\x87\x90\x80");
    QModelIndex at = model.index(0, 0);
    QCOMPARE(model.data(at, Qt::DisplayRole).toString().at(0), QChar(u'≒'));
    QString edit = model.data(at, Qt::EditRole).toString();
    QCOMPARE(cp932::EncodeFromUtf16(std::u16string(reinterpret_cast<const char16_t *>(edit.utf16()),
                                                   static_cast<std::size_t>(edit.size()))),
             std::string("\x87\x90\x80"));
  }
};

// A QCoreApplication is enough, as the model is read without a view.
QTEST_GUILESS_MAIN(ForestModelTest)
#include "forest_model_test.moc"
