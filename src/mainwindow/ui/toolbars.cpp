// The toolbars of the main window.
#include "mainwindow/ui/toolbars.h"

#include <initializer_list>

#include "platform/ui/pictures.h"

namespace toburi {
namespace {

using C = Command;

// Makes an empty toolbar that cannot be dragged until ToolbarDock::Place makes it movable. The
// caption also becomes the title of the window when the toolbar floats.
QToolBar *Bar(QWidget *owner, const char *caption, const char *name) {
  auto *bar = new QToolBar(QString::fromUtf8(caption), owner);
  bar->setObjectName(QString::fromLatin1(name));
  bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  bar->setFloatable(false);
  bar->setMovable(false);
  return bar;
}

// A button per command; kBar stands for a separator.
constexpr int kBar = -1;
// Turns a command into an int, so that commands and kBar fit in one list; no command may have the
// value -1.
constexpr int B(Command c) {
  return static_cast<int>(c);
}

// Adds the shared actions themselves, so a button follows its action's enabled state, tick and
// picture.
void AddButtons(QToolBar *bar, const CommandActions &a, std::initializer_list<int> list) {
  for (int c : list) {
    if (c == kBar)
      bar->addSeparator();
    else
      bar->addAction(a[static_cast<Command>(c)]);
  }
}

}  // namespace

// Buttons stand in the order they are added, so the two hand-made ones are put in between the
// AddButtons calls at their place.
Toolbars BuildToolbars(QWidget *owner, const CommandActions &a, const MainMenus &menus) {
  Toolbars t;
  QToolBar *file = Bar(owner, "ﾌｧｲﾙ", "FileToolbar");
  AddButtons(file, a,
             {B(C::kNew), B(C::kOpen), B(C::kSave), B(C::kPrint), kBar, B(C::kExportText),
              B(C::kExportHtml)});
  t.plugins = new QToolButton(file);
  t.plugins->setDefaultAction(a[C::kPlugins]);
  t.plugins->setMenu(menus.plugin_button);
  // A press opens the menu at once and does not trigger the default action, which gives the button
  // its picture and hint.
  t.plugins->setPopupMode(QToolButton::InstantPopup);
  file->addWidget(t.plugins);

  QToolBar *edit = Bar(owner, "編集", "EditToolbar");
  AddButtons(edit, a,
             {B(C::kUndo), B(C::kCut), B(C::kCopy), B(C::kPaste), kBar, B(C::kFind),
              B(C::kFindPrevious), B(C::kFindNext), B(C::kReplace)});

  QToolBar *display = Bar(owner, "表示", "DisplayToolbar");
  AddButtons(display, a,
             {B(C::kStayOnTop), B(C::kCycleDisplay), B(C::kNavigatorButton), B(C::kEditorButton),
              B(C::kOptions), B(C::kPluginSettings), B(C::kHelpTopics)});

  QToolBar *tree_edit = Bar(owner, "ツリー編集", "TreeEditToolbar");
  AddButtons(tree_edit, a,
             {B(C::kInsertBefore), B(C::kAddAfter), B(C::kAddChild), B(C::kDeleteItem), kBar,
              B(C::kOutdent), B(C::kIndent), B(C::kMoveUp), B(C::kMoveDown)});

  QToolBar *tree = Bar(owner, "ﾂﾘｰ", "TreeToolbar");
  // Has no command behind it, so its text, hint and picture are set by hand.
  t.jump = new QToolButton(tree);
  t.jump->setText(QString::fromUtf8("ジャンプ"));
  t.jump->setToolTip(QString::fromUtf8("ジャンプ"));
  t.jump->setIcon(JumpPicture());
  t.jump->setIconSize(QSize(16, 16));
  t.jump->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  t.jump->setMenu(menus.pmJump);
  t.jump->setPopupMode(QToolButton::InstantPopup);
  t.jump->setFixedSize(85, 20);
  tree->addWidget(t.jump);
  AddButtons(tree, a, {kBar, B(C::kExpandAll), B(C::kCollapseAll)});

  // Same order as the enum Toolbar, which indexes this array, and as toggles below.
  t.bars = {file, edit, display, tree_edit, tree};

  // The View menu's "ツールバー" entries show and hide their toolbar.
  const C toggles[] = {C::kToolbarFile, C::kToolbarEdit, C::kToolbarDisplay, C::kToolbarTreeEdit,
                       C::kToolbarTree};
  // Pairs by index: at 3, kToolbarTreeEdit drives tree_edit. The toolbar as receiver ends the
  // connection when it is destroyed.
  for (std::size_t i = 0; i < t.bars.size(); ++i) {
    QToolBar *bar = t.bars[i];
    QObject::connect(a[toggles[i]], &QAction::toggled, bar, &QToolBar::setVisible);
  }
  return t;
}

// Small gives 16-pixel pictures, otherwise 24.
void ApplyButtonSize(const Toolbars &toolbars, const CommandActions &actions, bool small) {
  const int picture = small ? 16 : 24;
  actions.SetButtonSize(small);
  for (QToolBar *bar : toolbars.bars)
    bar->setIconSize(QSize(picture, picture));
  // Set after the loop, so the jump button ends at its fixed size whatever the toolbars' new icon
  // size did to it.
  toolbars.jump->setIconSize(QSize(16, 16));
  toolbars.jump->setFixedSize(85, 20);
}

}  // namespace toburi
