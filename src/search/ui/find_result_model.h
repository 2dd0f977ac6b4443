// The results grid's model: FindResults as four columns (発見数, 項目名, 位置, 詳細), read
// from the records and the forest when a row is drawn, so that millions of hits cost nothing
// until they are shown.
#pragma once

#include <QAbstractTableModel>

#include "search/find_results.h"

namespace toburi {

class FindResultModel : public QAbstractTableModel, private FindResultsListener {
  Q_OBJECT

 public:
  explicit FindResultModel(FindResults &results, QObject *parent = nullptr);  // not owned
  ~FindResultModel() override;

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  // Column 1 shows the current title of the hit's item; a row whose item left the forest
  // is greyed and names no title.
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  void ResultsAboutToReset() override;
  void ResultsReset() override;
  void ResultItemsChanged() override;

  FindResults &results_;
};

// What column 1 shows for a hit whose item is gone.
QString GoneItemText();

}  // namespace toburi
