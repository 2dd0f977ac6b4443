// The forest as a Qt item model.
#include "document/ui/forest_model.h"

#include "platform/cp932_codec.h"

namespace toburi {
namespace {

// Qt hashes a model index by its row and internal id as they are, without mixing their bits, in
// the tables a view keeps of its open rows. An item's address always ends in three zero bits
// (items sit in slots of a multiple of 8 bytes), which would crowd those tables into an eighth
// of their slots: the id is the address without them.
constexpr int kIdShift = 3;
static_assert(alignof(Item) >= (1u << kIdShift) && sizeof(Item) % (1u << kIdShift) == 0);

quintptr IdOf(const Item *item) {
  const auto address = reinterpret_cast<quintptr>(item);
  Q_ASSERT((address & ((1u << kIdShift) - 1)) == 0);
  return address >> kIdShift;
}

}  // namespace

ForestModel::ForestModel(Forest &forest, QObject *parent)
    : QAbstractItemModel(parent), forest_(forest) {
  forest_.AddObserver(this);
}

ForestModel::~ForestModel() {
  forest_.RemoveObserver(this);
}

Item *ForestModel::ItemOf(const QModelIndex &index) {
  return index.isValid() ? reinterpret_cast<Item *>(index.internalId() << kIdShift) : nullptr;
}

QModelIndex ForestModel::IndexOf(const Item *item) const {
  return item ? createIndex(item->row(), 0, IdOf(item)) : QModelIndex();
}

QModelIndex ForestModel::index(int row, int column, const QModelIndex &parent) const {
  if (column != 0 || row < 0 || row >= rowCount(parent)) return {};
  return IndexOf(forest_.ChildAt(ItemOf(parent), row));
}

QModelIndex ForestModel::parent(const QModelIndex &child) const {
  Item *item = ItemOf(child);
  return item ? IndexOf(item->parent()) : QModelIndex();
}

int ForestModel::rowCount(const QModelIndex &parent) const {
  if (parent.isValid() && parent.column() != 0) return 0;
  return forest_.ChildCount(ItemOf(parent));
}

int ForestModel::columnCount(const QModelIndex &) const {
  return 1;
}

QVariant ForestModel::data(const QModelIndex &index, int role) const {
  Item *item = ItemOf(index);
  if (!item) return {};
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  std::u16string text = cp932::DecodeToUtf16(item->title());
  if (role == Qt::DisplayRole)
    for (char16_t &c : text)
      c = cp932::DisplayForm(c);
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

Qt::ItemFlags ForestModel::flags(const QModelIndex &index) const {
  if (!index.isValid()) return Qt::ItemIsDropEnabled;
  Qt::ItemFlags flags =
      Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
  // The special folders' titles are fixed; every other title may be edited in place (the view
  // decides whether it is allowed at all).
  const Item *item = ItemOf(index);
  if (!(item->IsRoot() && item->row() >= 1 && item->row() <= 3)) flags |= Qt::ItemIsEditable;
  // An item without children is never expanded (as the platform tree would not), so the view
  // keeps no open mark for it and skips its lookups when it lays out a large tree.
  if (!item->HasChildren()) flags |= Qt::ItemNeverHasChildren;
  return flags;
}

void ForestModel::AboutToChange(const ForestChange &c) {
  using Kind = ForestChange::Kind;
  switch (c.kind) {
    case Kind::kInsert:
      beginInsertRows(IndexOf(c.parent), c.row, c.row + c.count - 1);
      break;
    case Kind::kRemove:
      beginRemoveRows(IndexOf(c.parent), c.row, c.row + c.count - 1);
      break;
    case Kind::kMove:
      beginMoveRows(IndexOf(c.parent), c.row, c.row + c.count - 1, IndexOf(c.to_parent), c.to_row);
      break;
    case Kind::kReset:
      beginResetModel();
      break;
    case Kind::kTitle:
    case Kind::kBody:
      break;
  }
}

void ForestModel::Changed(const ForestChange &c) {
  using Kind = ForestChange::Kind;
  switch (c.kind) {
    case Kind::kInsert:
      endInsertRows();
      break;
    case Kind::kRemove:
      endRemoveRows();
      break;
    case Kind::kMove:
      endMoveRows();
      break;
    case Kind::kReset:
      endResetModel();
      break;
    case Kind::kTitle: {
      QModelIndex at = IndexOf(c.item);
      emit dataChanged(at, at);
      break;
    }
    case Kind::kBody:
      break;
  }
}

}  // namespace toburi
