// How a navigator row is drawn and edited: the picture by the item's place and state, and an
// in-place title editor whose accepted text goes to the window (through the title field), not
// straight into the model.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>
#include <vector>

namespace toburi {

class ForestView;

class NavigatorDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit NavigatorDelegate(ForestView *view);  // view not owned; it owns the delegate

  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                        const QModelIndex &index) const override;
  void setEditorData(QWidget *editor, const QModelIndex &index) const override;
  void setModelData(QWidget *editor, QAbstractItemModel *model,
                    const QModelIndex &index) const override;

  // A title cut by the edge of the tree shows whole in a tooltip.
  bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                 const QModelIndex &index) override;

  // The in-place editor made last, while it exists.
  QLineEdit *LastEditor() const { return editor_; }

 signals:
  void editStarted() const;
  void editAccepted(const QString &text) const;

 protected:
  void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
  bool eventFilter(QObject *object, QEvent *event) override;

 private:
  ForestView *view_;
  mutable QPointer<QLineEdit> editor_;
  mutable std::vector<QIcon> icons_;
};

}  // namespace toburi
