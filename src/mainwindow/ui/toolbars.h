// The five toolbars with their buttons, hints and pictures.
#pragma once

#include <QToolBar>
#include <QToolButton>
#include <array>

#include "mainwindow/ui/command_actions.h"
#include "mainwindow/ui/main_menus.h"

namespace toburi {

// In the order the settings name them: file, edit, display, tree edit, tree.
enum class Toolbar { kFile, kEdit, kDisplay, kTreeEdit, kTree };

struct Toolbars {
  std::array<QToolBar *, 5> bars{};
  QToolButton *jump = nullptr;     // the "ジャンプ" text button with the jump menu
  QToolButton *plugins = nullptr;  // the "プラグイン" button with its drop-down

  QToolBar *operator[](Toolbar t) const { return bars[static_cast<std::size_t>(t)]; }
};

// Builds the toolbars (parented to owner, not yet placed) with their buttons left to right.
Toolbars BuildToolbars(QWidget *owner, const CommandActions &actions, const MainMenus &menus);

// ApplyButtonSize: 20-pixel buttons with the 16-pixel pictures, or 28-pixel buttons with the
// 24-pixel pictures; the "ジャンプ" button keeps its size.
void ApplyButtonSize(const Toolbars &toolbars, const CommandActions &actions, bool small);

}  // namespace toburi
