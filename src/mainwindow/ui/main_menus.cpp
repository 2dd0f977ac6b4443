// The menus of the main window.
#include "mainwindow/ui/main_menus.h"

#include <initializer_list>

namespace toburi {
namespace {

using C = Command;

// A separator entry, for the lists below; kHiddenSeparator is one that is not shown.
constexpr int kSeparator = -1;
// Both markers share one int list with the command values, so no Command may have the value -1 or
// -2: Fill would take it for a separator.
constexpr int kHiddenSeparator = -2;

// Appends the entries in list order after whatever the menu already holds. BuildMenus relies on
// this: it calls Fill several times on one menu and adds submenus in between, so the order of
// those calls is the order on screen.
void Fill(QMenu *menu, const CommandActions &actions, std::initializer_list<int> entries) {
  for (int e : entries) {
    if (e == kSeparator) {
      menu->addSeparator();
    } else if (e == kHiddenSeparator) {
      // The hidden separator still takes its place among the menu's actions; it just isn't drawn.
      menu->addSeparator()->setVisible(false);
    } else {
      // The menu shows the shared action itself, not a copy. kUndo, for example, is one action in
      // both the Edit menu and the editor's context menu, so disabling it greys both entries.
      menu->addAction(actions[static_cast<Command>(e)]);
    }
  }
}

// Lets commands stand in the same int lists as the separator markers.
constexpr int E(Command c) {
  return static_cast<int>(c);
}

// Called twice, for the File submenu and for the toolbar button. Each call makes its own menu,
// holding only the shared kPluginNone entry until RebuildPluginMenus is run on it.
QMenu *PluginMenu(QWidget *owner, const CommandActions &actions) {
  auto *menu = new QMenu(QString::fromUtf8("プラグイン(&L)"), owner);
  menu->addAction(actions[C::kPluginNone]);
  return menu;
}

}  // namespace

// The returned struct only points at the menus. Those made from a caption belong to the menu they
// were added to or to the bar; those made with new belong to owner.
MainMenus BuildMenus(QMenuBar *bar, const CommandActions &a, QWidget *owner) {
  MainMenus m;
  // One call greys the entry in both plug-in menus, as they share the action.
  a[C::kPluginNone]->setEnabled(false);

  m.file = bar->addMenu(QString::fromUtf8("ﾌｧｲﾙ(&F)"));
  Fill(m.file, a,
       {E(C::kNew), E(C::kOpen), E(C::kSave), E(C::kSaveAs), kSeparator, E(C::kImport),
        E(C::kExportText), E(C::kExportRichText), E(C::kExportHtml), kSeparator});
  m.plugins = PluginMenu(owner, a);
  m.file->addMenu(m.plugins);
  Fill(m.file, a, {kSeparator, E(C::kPrint), kSeparator, E(C::kExit)});
  // Keep this the last addition to File: an entry added after it would land where the recent files
  // go.
  m.recent_separator = m.file->addSeparator();

  m.edit = bar->addMenu(QString::fromUtf8("編集(&E)"));
  Fill(m.edit, a,
       {E(C::kUndo), E(C::kRedo), kSeparator, E(C::kCut), E(C::kCopy), E(C::kPaste),
        E(C::kEditDelete), kSeparator, E(C::kSelectAll), E(C::kInsertFromFile)});

  m.search = bar->addMenu(QString::fromUtf8("検索(&S)"));
  Fill(m.search, a,
       {E(C::kFind), E(C::kFindPrevious), E(C::kFindNext), E(C::kReplace), E(C::kReplaceNext)});

  m.tree = bar->addMenu(QString::fromUtf8("ツリー(&T)"));
  Fill(m.tree, a,
       {E(C::kInsertBefore), E(C::kAddAfter), E(C::kAddChild), E(C::kItemsFromFile),
        E(C::kItemsFromClipboard), kSeparator, E(C::kDeleteItem), kSeparator, E(C::kOutdent),
        E(C::kIndent), kSeparator, E(C::kMoveUp), E(C::kMoveDown), E(C::kWorkToMain), kSeparator,
        E(C::kEmptyTrash)});

  m.view = bar->addMenu(QString::fromUtf8("表示(&V)"));
  // Added before the first Fill of this menu, so the toolbars submenu stands at the top of View.
  m.toolbars = m.view->addMenu(QString::fromUtf8("ツールバー"));
  Fill(m.toolbars, a,
       {E(C::kToolbarFile), E(C::kToolbarEdit), E(C::kToolbarTreeEdit), E(C::kToolbarTree),
        E(C::kToolbarDisplay)});
  Fill(m.view, a,
       {kSeparator, E(C::kCycleDisplay), kSeparator, E(C::kShowNavigator), E(C::kShowEditor),
        kSeparator});
  m.pages = m.view->addMenu(QString::fromUtf8("ナビゲータのページ"));
  Fill(m.pages, a, {E(C::kPageTree), E(C::kPageMakeItems), E(C::kPageInfo)});
  Fill(m.view, a, {kHiddenSeparator, E(C::kStayOnTop)});

  m.settings = bar->addMenu(QString::fromUtf8("設定(&C)"));
  Fill(m.settings, a,
       {E(C::kDocumentSettings), kHiddenSeparator, E(C::kOptions), E(C::kPluginSettings)});

  m.help = bar->addMenu(QString::fromUtf8("ﾍﾙﾌﾟ(&H)"));
  Fill(m.help, a,
       {E(C::kHelpTopics), E(C::kKeywordSearch), kSeparator, E(C::kHomePage), kSeparator,
        E(C::kHelpUsage), E(C::kVersion)});

  m.pmJump = new QMenu(owner);
  Fill(m.pmJump, a, {E(C::kJumpMain), E(C::kJumpWork), E(C::kJumpTrash)});
  m.jump_separator = m.pmJump->addSeparator();

  m.pmTree = new QMenu(owner);
  m.tree_jump = m.pmTree->addMenu(QString::fromUtf8("ジャンプ"));
  // Cut, copy, paste, move down and delete use the kTree commands here, not the kCut, kCopy,
  // kPaste, kMoveDown and kDeleteItem of the menu bar.
  Fill(m.pmTree, a,
       {kSeparator, E(C::kInsertBefore), E(C::kAddAfter), E(C::kAddChild), kSeparator,
        E(C::kTreeCut), E(C::kTreeCopy), E(C::kTreePaste), kSeparator, E(C::kImportUnder),
        E(C::kImportAfter), kSeparator, E(C::kOutdent), E(C::kIndent), kSeparator, E(C::kMoveUp),
        E(C::kTreeMoveDown), kSeparator, E(C::kTreeDelete)});

  m.pmTrash = new QMenu(owner);
  Fill(m.pmTrash, a, {E(C::kEmptyTrashMenu)});

  m.pmEditor = new QMenu(owner);
  m.editor_jump = m.pmEditor->addMenu(QString::fromUtf8("ジャンプ"));
  Fill(m.pmEditor, a,
       {kSeparator, E(C::kCut), E(C::kCopy), E(C::kPaste), E(C::kSelectAll), kSeparator,
        E(C::kUndo), E(C::kRedo)});

  m.plugin_button = PluginMenu(owner, a);

  // Each time a context menu opens, its "ジャンプ" is made a copy of the jump menu.
  QObject::connect(m.pmTree, &QMenu::aboutToShow, m.pmTree,
                   [jump = m.pmJump, sub = m.tree_jump] { CopyJumpMenu(*jump, *sub); });
  // The lambdas copy the menu pointers rather than refer to m, which is a local and is gone once
  // this function returns.
  QObject::connect(m.pmEditor, &QMenu::aboutToShow, m.pmEditor,
                   [jump = m.pmJump, sub = m.editor_jump] { CopyJumpMenu(*jump, *sub); });
  return m;
}

// clear() deletes only actions the submenu itself owns. The jump entries belong elsewhere, so they
// are merely unlinked and can be added again at the next opening.
void CopyJumpMenu(const QMenu &jump, QMenu &submenu) {
  submenu.clear();
  for (QAction *entry : jump.actions())
    submenu.addAction(entry);
}

}  // namespace toburi
