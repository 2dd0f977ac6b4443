// The main menu, the context menus and the jump menu, built from the window's actions.
#pragma once

#include <QMenu>
#include <QMenuBar>

#include "mainwindow/ui/command_actions.h"

namespace toburi {

struct MainMenus {
  QMenu *file = nullptr;
  QMenu *plugins = nullptr;             // File -> "プラグイン(&L)"
  QAction *recent_separator = nullptr;  // the recent files follow it, at the File menu's end
  QMenu *edit = nullptr;
  QMenu *search = nullptr;
  QMenu *tree = nullptr;
  QMenu *view = nullptr;
  QMenu *toolbars = nullptr;
  QMenu *pages = nullptr;
  QMenu *settings = nullptr;
  QMenu *help = nullptr;
  // Context menus and the jump menu (names as the window's components).
  QMenu *pmTree = nullptr;
  QMenu *pmTrash = nullptr;
  QMenu *pmEditor = nullptr;
  QMenu *pmJump = nullptr;
  QMenu *tree_jump = nullptr;         // pmTree's "ジャンプ"
  QMenu *editor_jump = nullptr;       // pmEditor's "ジャンプ"
  QMenu *plugin_button = nullptr;     // the file toolbar's "プラグイン" drop-down
  QAction *jump_separator = nullptr;  // the jump history follows it
};

// Builds every menu in its order, captions with their accelerators as they stand.
MainMenus BuildMenus(QMenuBar *bar, const CommandActions &actions, QWidget *owner);

// Fills submenu with the jump menu's entries (same texts, same actions, same order).
void CopyJumpMenu(const QMenu &jump, QMenu &submenu);

}  // namespace toburi
