// The navigator's make-items page: the make-items editor `Editor2`, one title per line, and the
// "項目作成" drop-down button `sbMakeNodes` whose menu `pmMakeNodes` chooses where the items go.
#pragma once

#include <QWidget>

#include "exchange/make_items.h"

class QAction;
class QMenu;
class QToolButton;

namespace toburi {

class BodyEditor;

class MakeItemsPage : public QWidget {
  Q_OBJECT

 public:
  explicit MakeItemsPage(QWidget *parent = nullptr);

  BodyEditor *Editor2 = nullptr;
  QToolButton *sbMakeNodes = nullptr;
  QMenu *pmMakeNodes = nullptr;
  QAction *miMakeToMainFolder = nullptr;
  QAction *miMakeToWorkFolder = nullptr;
  QAction *miMakeToCurrNode = nullptr;

 signals:
  // An entry of the drop-down was chosen.
  void makeItems(MakeItemsTarget target);
};

}  // namespace toburi
