// The forest as a Qt item model for the navigator tree: it adapts the core forest directly
// (no mirrored copy) and turns the forest's change reports into the model's signals.
#pragma once

#include <QAbstractItemModel>

#include "document/forest.h"

namespace toburi {

class ForestModel : public QAbstractItemModel, private ForestObserver {
  Q_OBJECT

 public:
  explicit ForestModel(Forest &forest, QObject *parent = nullptr);  // forest not owned
  ~ForestModel() override;

  QModelIndex IndexOf(const Item *item) const;
  static Item *ItemOf(const QModelIndex &index);

  QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
  QModelIndex parent(const QModelIndex &child) const override;
  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  // Display: the title as shown; edit: the title decoded losslessly.
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;

 private:
  void AboutToChange(const ForestChange &change) override;
  void Changed(const ForestChange &change) override;

  Forest &forest_;
};

}  // namespace toburi
