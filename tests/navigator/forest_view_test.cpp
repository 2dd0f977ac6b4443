// The forest view against Qt's tree view, set up as the navigator's was, over the same forest:
// the same keys, clicks and changes must leave the same current row, the same open rows, the
// same scroll position and the same pixels.
#include <QAccessible>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTreeView>
#include <random>

#include "../support/shots.h"
#include "document/document.h"
#include "navigator/ui/forest_view.h"

using namespace toburi;

namespace {

// The forest's model for Qt's view; while probing, it lets Qt's view say which childless items
// hold an open mark (which shows when they get children).
struct ProbeModel : ForestModel {
  using ForestModel::ForestModel;
  static inline bool probing = false;
  Qt::ItemFlags flags(const QModelIndex &index) const override {
    Qt::ItemFlags f = ForestModel::flags(index);
    if (probing) f &= ~Qt::ItemNeverHasChildren;
    return f;
  }
};

// Both views side by side, the same size and font, on one forest.
struct Pair {
  explicit Pair(Forest &forest) : model(forest), ours(forest) {
    qt.setModel(&model);
    qt.setHeaderHidden(true);
    qt.setUniformRowHeights(true);
    qt.setIndentation(19);
    qt.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    qt.setIconSize(QSize(16, 16));
    qt.header()->setResizeContentsPrecision(30);
    ours.setResizeContentsPrecision(30);
    // A column wider than the views: they scroll sideways.
    qt.header()->setStretchLastSection(false);
    qt.header()->setSectionResizeMode(QHeaderView::Fixed);
    qt.header()->resizeSection(0, 400);
    ours.setColumnWidth(0, 400);
    ours.setIndentation(19);
    ours.setIconSize(QSize(16, 16));
    for (QAbstractItemView *view :
         {static_cast<QAbstractItemView *>(&qt), static_cast<QAbstractItemView *>(&ours)}) {
      view->setSelectionMode(QAbstractItemView::SingleSelection);
      view->setSelectionBehavior(QAbstractItemView::SelectRows);
      view->setEditTriggers(QAbstractItemView::NoEditTriggers);
      view->setAutoScroll(false);
      view->resize(260, 300);
      view->show();
    }
    (void)QTest::qWaitForWindowExposed(&qt);
    (void)QTest::qWaitForWindowExposed(&ours);
  }
  ProbeModel model;  // Qt's view's
  QTreeView qt;
  ForestView ours;
};

const Item *Current(const QAbstractItemView &view) {
  return ForestModel::ItemOf(view.currentIndex());
}

}  // namespace

class ForestViewTest : public QObject {
  Q_OBJECT

 private:
  // The differences between the views, empty when none.
  static QString Differences(Pair &p, Forest &forest) {
    QApplication::processEvents();
    QString out;
    if (Current(p.qt) != Current(p.ours))
      out += QString(" current %1/%2").arg(Title(Current(p.qt)), Title(Current(p.ours)));
    ProbeModel::probing = true;
    for (int r = 0; r < forest.RootCount(); ++r)
      WalkSubtree(forest.root(r), [&](const Item *item, int) {
        if (item->HasChildren()) return;
        const bool a = p.qt.isExpanded(p.model.IndexOf(item));
        const bool b = p.ours.rows().IsMarkedOpen(item);
        if (a != b) out += QString(" leaf %1 marked %2/%3").arg(Title(item)).arg(a).arg(b);
      });
    ProbeModel::probing = false;
    for (int r = 0; r < forest.RootCount(); ++r)
      WalkSubtree(forest.root(r), [&](const Item *item, int) {
        if (!item->HasChildren()) return;
        const bool a = p.qt.isExpanded(p.model.IndexOf(item));
        const bool b = p.ours.isExpanded(p.ours.IndexOf(item));
        if (a != b) out += QString(" %1 open %2/%3").arg(Title(item)).arg(a).arg(b);
      });
    auto bars = [&out](const char *name, const QScrollBar *a, const QScrollBar *b) {
      if (a->value() != b->value() || a->maximum() != b->maximum())
        out += QString(" %1 %2 of %3 / %4 of %5")
                   .arg(name)
                   .arg(a->value())
                   .arg(a->maximum())
                   .arg(b->value())
                   .arg(b->maximum());
    };
    bars("sideways", p.qt.horizontalScrollBar(), p.ours.horizontalScrollBar());
    bars("scroll", p.qt.verticalScrollBar(), p.ours.verticalScrollBar());
    // Every row, on the screen or not, and their number.
    QModelIndex a = p.model.index(0, 0);
    const Item *b = p.ours.rows().ItemAt(0);
    int row = 0;
    for (; a.isValid() && b; a = p.qt.indexBelow(a), b = p.ours.rows().NextRow(b), ++row)
      if (ForestModel::ItemOf(a) != b) break;
    if (a.isValid() || b)
      out += QString(" row %1: %2/%3").arg(row).arg(Title(ForestModel::ItemOf(a)), Title(b));
    else if (row != p.ours.rows().RowCount())
      out += QString(" %1 rows counted as %2").arg(row).arg(p.ours.rows().RowCount());
    // The width measured around the rows shown.
    const int qt_width = static_cast<QAbstractItemView &>(p.qt).sizeHintForColumn(0);
    if (qt_width != p.ours.sizeHintForColumn(0))
      out += QString(" width %1/%2").arg(qt_width).arg(p.ours.sizeHintForColumn(0));
    // Where the pointer finds them.
    for (int y = 0; y < p.qt.viewport()->height(); y += 7) {
      const QPoint at(40, y);
      if (ForestModel::ItemOf(p.qt.indexAt(at)) != ForestModel::ItemOf(p.ours.indexAt(at))) {
        out += QString(" row at y %1").arg(y);
        break;
      }
    }
    return out;
  }
  static QString Title(const Item *item) {
    return item ? QString::fromStdString(item->title()) : QStringLiteral("-");
  }

  // A title for the search by first letters: "a", "b" or "c", and a number.
  static std::string Name(int serial) {
    return std::string(1, "abcab"[serial % 5]) + std::to_string(serial);
  }

  // Three roots, one of them with many children (more than a screen), some with their own.
  static void Fill(Forest &forest) {
    std::vector<std::unique_ptr<Item>> roots;
    for (const char *name : {"main", "work", "trash"})
      roots.push_back(std::make_unique<Item>(name));
    int serial = 0;
    for (int i = 0; i < 40; ++i) {
      Item *child = roots[0]->AppendChild(std::make_unique<Item>(Name(serial++)));
      for (int k = 0; k < i % 4; ++k) {
        Item *grand = child->AppendChild(std::make_unique<Item>(Name(serial++)));
        if (k == 1) grand->AppendChild(std::make_unique<Item>(Name(serial++)));
      }
    }
    roots[1]->AppendChild(std::make_unique<Item>("w"));
    forest.ReplaceRoots(std::move(roots));
  }

 private slots:
  // Keys, clicks and double clicks at random, with changes to the forest between them.
  void keysAndClicksAsQtsTree() {
    Forest forest;
    Fill(forest);
    QApplication::setKeyboardInputInterval(1000000);  // letters always add to the search
    Pair p(forest);
    p.qt.setCurrentIndex(p.model.index(0, 0));
    p.ours.setCurrentIndex(p.ours.IndexOf(forest.root(0)));
    std::mt19937 rng(11);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const Qt::Key keys[] = {Qt::Key_Up,   Qt::Key_Down,  Qt::Key_Left,     Qt::Key_Right,
                            Qt::Key_Home, Qt::Key_End,   Qt::Key_PageUp,   Qt::Key_PageDown,
                            Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Asterisk, Qt::Key_A,
                            Qt::Key_B,    Qt::Key_C,     Qt::Key_M};
    QStringList history;
    for (int step = 0; step < 2000; ++step) {
      QString what;
      const int action = pick(10);
      if (action < 5) {
        const Qt::Key key = keys[pick(static_cast<int>(std::size(keys)))];
        what = QString("key %1").arg(QKeySequence(key).toString());
        if (pick(4) == 0) {
          // A new search by first letters (the letters typed add to it meanwhile).
          what = "new search";
          p.qt.keyboardSearch({});
          p.ours.keyboardSearch({});
        } else {
          QTest::keyClick(&p.qt, key);
          QTest::keyClick(&p.ours, key);
        }
      } else if (action == 5 && pick(3) == 0) {
        // Showing an item anywhere opens its ancestors and scrolls as the hint says.
        const Item *item = forest.ItemAt(pick(forest.ItemCount()));
        const auto hint = static_cast<QAbstractItemView::ScrollHint>(pick(4));
        what = QString("show %1 (%2)").arg(Title(item)).arg(hint);
        p.qt.scrollTo(p.model.IndexOf(item), hint);
        p.ours.scrollTo(p.ours.IndexOf(item), hint);
      } else if (action < 8) {
        const QPoint at(pick(120), pick(p.qt.viewport()->height()));
        const bool twice = action == 7;
        what = QString("%1 at %2,%3").arg(twice ? "double click" : "click").arg(at.x()).arg(at.y());
        for (QAbstractItemView *view :
             {static_cast<QAbstractItemView *>(&p.qt), static_cast<QAbstractItemView *>(&p.ours)}) {
          if (twice)
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
          else
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        }
      } else if (action == 8) {
        Item *target = forest.ItemAt(pick(forest.ItemCount()));
        const int row = pick(target->ChildCount() + 1);
        what = QString("insert under %1").arg(Title(target));
        forest.Insert(target, row, std::make_unique<Item>("n" + std::to_string(step)));
      } else {
        Item *gone = forest.ItemAt(1 + pick(forest.ItemCount() - 1));
        if (gone->IsRoot()) continue;
        what = QString("remove %1").arg(Title(gone));
        if (pick(2))
          forest.Destroy(gone);
        else
          forest.Move(gone, forest.root(2), 0);
      }
      // Qt's tree shows the first child of an item marked open only at its next full layout;
      // ours at once.
      if (action >= 8) p.qt.doItemsLayout();
      const QString differences = Differences(p, forest);
      history.push_back(what);
      if (!differences.isEmpty())
        QFAIL(qPrintable(QString("step %1, %2:%3 (after %4)")
                             .arg(step)
                             .arg(what, differences, history.mid(history.size() - 8).join(", "))));
    }
  }

  // The same pixels in states a tree shows: rows open and closed, at the top and scrolled, the
  // current row selected, with the focus and without.
  void paintsAsQtsTree() {
    Forest forest;
    Fill(forest);
    Pair p(forest);
    auto both = [&p](auto f) {
      f(static_cast<QAbstractItemView &>(p.qt), static_cast<ForestModel &>(p.model));
      f(static_cast<QAbstractItemView &>(p.ours), *p.ours.forestModel());
    };
    auto compare = [&p](const QString &state) {
      QApplication::processEvents();
      const QImage a = p.qt.viewport()->grab().toImage();
      const QImage b = p.ours.viewport()->grab().toImage();
      if (a != b) {
        test::SaveShot(QPixmap::fromImage(a), "paint-" + state + "-qt");
        test::SaveShot(QPixmap::fromImage(b), "paint-" + state + "-ours");
      }
      QVERIFY2(a == b, qPrintable(state));
    };
    compare("closed");
    p.qt.expandAll();
    p.ours.ExpandSubtree(p.ours.IndexOf(forest.root(0)));
    p.ours.ExpandSubtree(p.ours.IndexOf(forest.root(1)));
    compare("open");
    both([&](QAbstractItemView &v, ForestModel &m) {
      v.setCurrentIndex(m.IndexOf(forest.root(0)->child(2)->child(1)));
    });
    compare("selected");
    // Each with the focus in turn, the other's picture kept from its turn.
    p.qt.activateWindow();
    p.qt.setFocus();
    QTRY_VERIFY(p.qt.hasFocus());
    const QImage focused_qt = p.qt.viewport()->grab().toImage();
    p.ours.activateWindow();
    p.ours.setFocus();
    QTRY_VERIFY(p.ours.hasFocus());
    const QImage focused_ours = p.ours.viewport()->grab().toImage();
    QVERIFY(focused_qt == focused_ours);
    both([&](QAbstractItemView &v, ForestModel &) { v.verticalScrollBar()->setValue(7); });
    p.qt.clearFocus();
    p.ours.clearFocus();
    compare("scrolled");
    p.qt.collapse(p.model.IndexOf(forest.root(0)->child(2)));
    p.ours.collapse(p.ours.IndexOf(forest.root(0)->child(2)));
    compare("one closed");
    // The title edited in place, over the same part of the row.
    QRect editors[2];
    int n = 0;
    for (QAbstractItemView *v :
         {static_cast<QAbstractItemView *>(&p.qt), static_cast<QAbstractItemView *>(&p.ours)}) {
      v->setEditTriggers(QAbstractItemView::EditKeyPressed);
      v->setCurrentIndex(static_cast<ForestModel *>(v->model())->IndexOf(forest.root(0)->child(9)));
      QTest::keyClick(v, Qt::Key_F2);
      auto *editor = v->viewport()->findChild<QWidget *>();
      QVERIFY(editor && editor->isVisible());
      editors[n++] = editor->geometry();
    }
    QCOMPARE(editors[1], editors[0]);
  }

  // Assistive technology finds the same tree in both: its rows as tree items with their names,
  // states and places, and the table's rows. (Qt's tree puts its hidden header before the rows,
  // and gives the selected rows by their place among their siblings; ours has no header, and
  // gives the rows of the tree.)
  void reportsRowsAsQtsTree() {
    Forest forest;
    Fill(forest);
    Pair p(forest);
    p.qt.expand(p.model.index(0, 0));
    p.ours.expand(p.ours.IndexOf(forest.root(0)));
    const Item *deep = forest.root(0)->child(3);
    for (QAbstractItemView *v :
         {static_cast<QAbstractItemView *>(&p.qt), static_cast<QAbstractItemView *>(&p.ours)}) {
      v->setCurrentIndex(static_cast<ForestModel *>(v->model())->IndexOf(deep));
      v->verticalScrollBar()->setValue(2);
    }
    QAccessibleInterface *qt = QAccessible::queryAccessibleInterface(&p.qt);
    QAccessibleInterface *ours = QAccessible::queryAccessibleInterface(&p.ours);
    QCOMPARE(ours->role(), qt->role());
    QCOMPARE(ours->childCount(), qt->childCount() - 1);
    QAccessibleTableInterface *qt_table = qt->tableInterface();
    QAccessibleTableInterface *our_table = ours->tableInterface();
    QVERIFY(our_table);
    QCOMPARE(our_table->rowCount(), qt_table->rowCount());
    QCOMPARE(our_table->columnCount(), qt_table->columnCount());
    QCOMPARE(our_table->selectedRows(), QList<int>{4});
    QCOMPARE(our_table->selectedRowCount(), 1);
    QCOMPARE(our_table->selectedCells().value(0)->text(QAccessible::Name), Title(deep));
    auto state = [](QAccessibleInterface *row) {
      const QAccessible::State s = row->state();
      return QString("%1%2%3%4%5%6%7")
          .arg(s.selected)
          .arg(s.focused)
          .arg(s.expandable)
          .arg(s.expanded)
          .arg(s.invisible)
          .arg(s.selectable)
          .arg(s.focusable);
    };
    for (int row = 0; row < our_table->rowCount(); ++row) {
      QAccessibleInterface *a = qt->child(row + 1);
      QAccessibleInterface *b = ours->child(row);
      QCOMPARE(b->role(), a->role());
      QCOMPARE(b->text(QAccessible::Name), a->text(QAccessible::Name));
      QCOMPARE(state(b), state(a));
      QCOMPARE(b->rect(), a->rect());
      QCOMPARE(b->tableCellInterface()->rowIndex(), a->tableCellInterface()->rowIndex());
      QCOMPARE(b->actionInterface()->actionNames(), a->actionInterface()->actionNames());
      QCOMPARE(ours->indexOfChild(b), row);
      QCOMPARE(our_table->isRowSelected(row), row == 4);
      QCOMPARE(b->parent(), ours);
    }
    QCOMPARE(ours->focusChild()->text(QAccessible::Name),
             qt->focusChild()->text(QAccessible::Name));
    const QPoint at = p.ours.viewport()->mapToGlobal(QPoint(60, 30));
    const QPoint qt_at = p.qt.viewport()->mapToGlobal(QPoint(60, 30));
    QCOMPARE(ours->childAt(at.x(), at.y())->text(QAccessible::Name),
             qt->childAt(qt_at.x(), qt_at.y())->text(QAccessible::Name));
    // Selecting through it, and a change of the rows after it made its row items.
    QVERIFY(our_table->selectRow(6));
    QCOMPARE(our_table->selectedRows(), QList<int>{6});
    forest.Destroy(forest.root(0)->child(0));
    QCOMPARE(ours->child(0)->text(QAccessible::Name), QString("main"));
    QCOMPARE(ours->child(1)->text(QAccessible::Name),
             QString::fromStdString(forest.root(0)->child(0)->title()));
  }

  // A subtree opened in slices stays closed until it is done, between turns of the event loop;
  // showing a row below it, or a change of the rows, completes it first (a retitle does not);
  // a new forest gives it up.
  void opensASubtreeInSlices_data() {
    QTest::addColumn<QString>("ending");
    QTest::newRow("in_slices") << "slices";
    QTest::newRow("a_row_below_shown") << "shown";
    QTest::newRow("a_row_added") << "added";
    QTest::newRow("a_new_forest") << "replaced";
  }
  void opensASubtreeInSlices() {
    QFETCH(QString, ending);
    Forest forest;
    std::vector<std::unique_ptr<Item>> roots;
    roots.push_back(std::make_unique<Item>("main"));
    roots.push_back(std::make_unique<Item>("work"));
    // A full binary tree of 2^19 items: more than one slice's worth.
    std::vector<Item *> level{roots[0].get()};
    for (int depth = 0; depth < 18; ++depth) {
      std::vector<Item *> next;
      for (Item *item : level)
        for (int k = 0; k < 2; ++k)
          next.push_back(item->AppendChild(std::make_unique<Item>("i")));
      level = std::move(next);
    }
    forest.ReplaceRoots(std::move(roots));
    Item *main = forest.root(0);
    ForestView view(forest);
    view.show();
    QSignalSpy finished(&view, &ForestView::expansionFinished);
    view.ExpandSubtreeInSlices(view.IndexOf(main));
    QVERIFY(view.Expanding());
    QVERIFY(!view.isExpanded(view.IndexOf(main)));
    QCOMPARE(view.rows().RowCount(), 2);
    forest.SetTitle(forest.root(1), "w");
    QVERIFY(view.Expanding());
    if (ending == "shown") view.scrollTo(view.IndexOf(level.back()));
    if (ending == "added") forest.Insert(forest.root(1), 0, std::make_unique<Item>("n"));
    if (ending == "replaced") {
      std::vector<std::unique_ptr<Item>> fresh;
      fresh.push_back(std::make_unique<Item>("new"));
      forest.ReplaceRoots(std::move(fresh));
    }
    if (ending == "slices") QVERIFY(finished.wait(10000));
    QVERIFY(!view.Expanding());
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), ending != "replaced");
    if (ending == "replaced") return;
    QVERIFY(view.isExpanded(view.IndexOf(main)));
    QCOMPARE(view.rows().RowOf(level.back()), view.rows().RowCount() - 2);  // above "work"
  }
};

QTEST_MAIN(ForestViewTest)
#include "forest_view_test.moc"
