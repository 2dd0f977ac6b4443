// The make-items page.
#include "mainwindow/ui/make_items_page.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/ui/body_editor.h"

namespace toburi {

// Stacks a button row above the editor. The page makes no items itself: each menu entry only emits
// makeItems with its target, and the receiver does the work.
MakeItemsPage::MakeItemsPage(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tsMakeNodes"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(2, 2, 2, 2);
  column->setSpacing(2);

  auto *bar = new QHBoxLayout;
  bar->setContentsMargins(0, 0, 0, 0);
  sbMakeNodes = new QToolButton(this);
  sbMakeNodes->setObjectName(QStringLiteral("sbMakeNodes"));
  sbMakeNodes->setText(QStringLiteral("項目作成"));
  sbMakeNodes->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // A press opens the menu at once; the button has no action of its own.
  sbMakeNodes->setPopupMode(QToolButton::InstantPopup);
  sbMakeNodes->setAutoRaise(false);
  // setMenu() doesn't take ownership, so the button is made the menu's parent here.
  pmMakeNodes = new QMenu(sbMakeNodes);
  pmMakeNodes->setObjectName(QStringLiteral("pmMakeNodes"));
  miMakeToMainFolder = pmMakeNodes->addAction(QStringLiteral("メインフォルダに作成"));
  miMakeToWorkFolder = pmMakeNodes->addAction(QStringLiteral("作業フォルダに作成"));
  miMakeToCurrNode = pmMakeNodes->addAction(QStringLiteral("選択しているの項目の下に作成"));
  sbMakeNodes->setMenu(pmMakeNodes);
  bar->addWidget(sbMakeNodes);
  // The stretch takes the spare width and keeps the button at the left.
  bar->addStretch(1);
  column->addLayout(bar);

  Editor2 = new BodyEditor(this);
  Editor2->setObjectName(QStringLiteral("Editor2"));
  // One title per line: no wrap until the first items are made; marks off, as in the body
  // editor's default settings.
  Editor2->SetWordWrap(false);
  Editor2->SetFreeCaret(false);
  // This is a copy: the two marks change in the editor only when SetStyle hands it back, and the
  // rest of the style stays as it was.
  EditorStyle style = Editor2->Style();
  style.ret_mark.visible = false;
  style.eof_mark.visible = false;
  Editor2->SetStyle(style);
  Editor2->SetScrollBars(ScrollBars::Both);
  // Stretch factor 1 gives the editor all the height the button row leaves.
  column->addWidget(Editor2, 1);

  // The three connections differ only in target, so a new destination needs a menu entry, a
  // MakeItemsTarget value and a connection.
  connect(miMakeToMainFolder, &QAction::triggered, this,
          [this] { emit makeItems(MakeItemsTarget::kMainFolder); });
  connect(miMakeToWorkFolder, &QAction::triggered, this,
          [this] { emit makeItems(MakeItemsTarget::kWorkFolder); });
  connect(miMakeToCurrNode, &QAction::triggered, this,
          [this] { emit makeItems(MakeItemsTarget::kSelectedItem); });
}

}  // namespace toburi
