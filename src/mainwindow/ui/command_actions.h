// One QAction per command, built from the command table: the menus, the toolbars and the
// context menus all show the same action, so availability and check marks are set once.
#pragma once

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <array>

#include "mainwindow/command_table.h"

class QWidget;

namespace toburi {

// The keys the table gives a command, whether its action holds them at the moment or not.
QList<QKeySequence> CommandKeys(Command id);

class CommandActions {
 public:
  // Builds every action as a child of window (window shortcuts: the keys work wherever the
  // focus is in it). Captions, hints, keys, pictures and check marks come from the table.
  explicit CommandActions(QWidget *window);

  QAction *operator[](Command id) const { return actions_[static_cast<std::size_t>(id)]; }

  // Runs f when the action of id is triggered.
  template <class F>
  void On(Command id, F f) const {
    QObject::connect((*this)[id], &QAction::triggered, (*this)[id], [f](bool) { f(); });
  }

  // Gives the tree-only keys (delete, outdent, indent, up, down) to their actions, or takes
  // them away, so that outside the tree the keys act inside the editors.
  void SetTreeKeys(bool tree_has_focus);

  // The pictures of the small or the large button set.
  void SetButtonSize(bool small) const;

 private:
  std::array<QAction *, kCommandCount> actions_{};
};

}  // namespace toburi
