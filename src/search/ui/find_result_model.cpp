// The results grid's model.
#include "search/ui/find_result_model.h"

#include <QColor>

#include "search/ui/search_text.h"

namespace toburi {

// Presents the shared result list to the grid as a read-only table without copying it. Rows are
// looked up when the view asks for them, and titles come from the live items, so a deleted item
// shows up as a grey row with a fixed text. The model registers itself as a listener of the
// results and turns their notices into the reset and change signals of Qt.
QString GoneItemText() {
  return QStringLiteral("（削除された項目）");
}

FindResultModel::FindResultModel(FindResults &results, QObject *parent)
    : QAbstractTableModel(parent), results_(results) {
  results_.AddListener(this);
}

// The results must still exist here, and would be left with a dangling listener if this call were
// dropped.
FindResultModel::~FindResultModel() {
  results_.RemoveListener(this);
}

// A table has no children, so a valid parent yields 0 rows.
int FindResultModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : static_cast<int>(results_.size());
}

int FindResultModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : 4;
}

QVariant FindResultModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const auto row = static_cast<std::size_t>(index.row());
  switch (role) {
    case Qt::DisplayRole: {
      const TFindRecord &record = results_.Record(row);
      switch (index.column()) {
        case 0:
          // Hits are numbered from 1 for the user, while the position column shows the record's
          // value unchanged.
          return QString::number(index.row() + 1);
        case 1: {
          const Item *item = results_.ItemOf(row);
          return item ? DisplayCp932(item->title(), /*breaks=*/true) : GoneItemText();
        }
        case 2:
          return QString::number(record.position);
        case 3:
          return DisplayCp932(record.detail(), /*breaks=*/true);
      }
      return {};
    }
    case Qt::ForegroundRole:
      if (!results_.ItemOf(row)) return QColor(Qt::gray);
      return {};
    case Qt::TextAlignmentRole:
      if (index.column() == 0 || index.column() == 2)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
  }
  return {};
}

QVariant FindResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const char16_t *const kHeaders[] = {u"発見数", u"項目名", u"位置", u"詳細"};
  if (section < 0 || section >= 4) return {};
  return QString::fromUtf16(kHeaders[section]);
}

// Qt needs this before the data changes and endResetModel after it, so the results have to send
// the two notices as a pair around the change.
void FindResultModel::ResultsAboutToReset() {
  beginResetModel();
}

void FindResultModel::ResultsReset() {
  endResetModel();
}

void FindResultModel::ResultItemsChanged() {
  // Without rows there is no valid corner index to announce. With 5 rows the range runs from (0,
  // 0) to (4, 3).
  if (results_.empty()) return;
  emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                   {Qt::DisplayRole, Qt::ForegroundRole});
}

}  // namespace toburi
