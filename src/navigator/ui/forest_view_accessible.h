// The forest view as assistive technology sees it: a tree whose children are its shown rows
// (tree items with their titles, selected, focused, expandable and expanded as the view shows
// them), with a table's rows and selection, as Qt reports its own tree views.
#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QItemSelectionModel>
#include <QPointer>

namespace toburi {

class ForestView;
class Item;

class ForestViewAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit ForestViewAccessible(ForestView *view);
  ~ForestViewAccessible() override;

  // Makes the interfaces for every forest view; once for the program.
  static void InstallFactory();

  void *interface_cast(QAccessible::InterfaceType type) override;
  int childCount() const override;
  QAccessibleInterface *child(int index) const override;
  int indexOfChild(const QAccessibleInterface *child) const override;
  QAccessibleInterface *childAt(int x, int y) const override;
  QAccessibleInterface *focusChild() const override;

  // The table: one column, a row per shown row.
  QAccessibleInterface *caption() const override { return nullptr; }
  QAccessibleInterface *summary() const override { return nullptr; }
  QAccessibleInterface *cellAt(int row, int column) const override;
  int selectedCellCount() const override;
  QList<QAccessibleInterface *> selectedCells() const override;
  QString columnDescription(int) const override { return {}; }
  QString rowDescription(int) const override { return {}; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override;
  int columnCount() const override { return 1; }
  int rowCount() const override;
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override;
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int row) const override;
  bool selectRow(int row) override;
  bool selectColumn(int) override { return false; }
  bool unselectRow(int row) override;
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent *event) override;

  ForestView *view() const;
  // The row items made so far are given up, before any item leaves the forest (assistive
  // technology listening or not).
  void ForgetCells();

 private:
  bool SelectRow(int row, QItemSelectionModel::SelectionFlag how);
  // The interface of an item's row, made once while the rows last.
  QAccessibleInterface *CellOf(const Item *item) const;

  mutable QHash<const Item *, QAccessible::Id> cells_;
};

}  // namespace toburi
