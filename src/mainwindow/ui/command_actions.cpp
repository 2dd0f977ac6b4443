// Building the window's actions.
#include "mainwindow/ui/command_actions.h"

#include <QKeySequence>
#include <QList>
#include <QWidget>
#include <utility>

#include "platform/ui/pictures.h"

namespace toburi {
namespace {

// Turns the command table into one QAction per command and later switches their keys, texts and
// pictures. The constructor fills the action array first and only then calls SetButtonSize and
// SetTreeKeys, which look the actions up in it. Both read the table again on each call, so the
// actions themselves hold the current state.
QString Text(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QList<QKeySequence> Keys(std::string_view keys) {
  QList<QKeySequence> out;
  // Text such as "Ctrl+X; Shift+Del" becomes two sequences; an empty string gives an empty list,
  // which leaves an action without a shortcut.
  for (const QString &k : Text(keys).split(QStringLiteral("; "), Qt::SkipEmptyParts))
    out << QKeySequence(k, QKeySequence::PortableText);
  return out;
}

}  // namespace

QList<QKeySequence> CommandKeys(Command id) {
  return Keys(SpecOf(id).keys);
}

CommandActions::CommandActions(QWidget *window) {
  for (const CommandSpec &spec : CommandTable()) {
    auto *action = new QAction(Text(spec.caption), window);
    action->setObjectName(QStringLiteral("command%1").arg(static_cast<int>(spec.id)));
    if (!spec.hint.empty()) action->setToolTip(Text(spec.hint));
    action->setShortcuts(Keys(spec.keys));
    action->setShortcutContext(Qt::WindowShortcut);
    action->setCheckable(spec.checkable);
    action->setChecked(spec.checked);
    action->setVisible(!spec.hidden);
    action->setIconVisibleInMenu(false);
    // Window keys that are no menu entry still need the window to listen for them.
    window->addAction(action);
    actions_[static_cast<std::size_t>(spec.id)] = action;
  }
  SetButtonSize(false);
  // The loop gave every action its table keys; this takes the tree-only ones back until the tree
  // has the focus.
  SetTreeKeys(false);
}

void CommandActions::SetTreeKeys(bool tree_has_focus) {
  for (const CommandSpec &spec : CommandTable()) {
    if (!spec.tree_focus_keys) continue;
    QAction *action = (*this)[spec.id];
    QList<QKeySequence> keys = tree_has_focus ? Keys(spec.keys) : QList<QKeySequence>();
    if (action->shortcuts() != keys) action->setShortcuts(keys);
  }
  // The context menu's twins show the key without owning it: two actions with one key would
  // leave the key to neither.
  for (auto [twin, primary] : {std::pair{Command::kTreeDelete, Command::kDeleteItem},
                               std::pair{Command::kTreeMoveDown, Command::kMoveDown}}) {
    // Starting from the table's caption each time keeps the key suffix from piling up; Qt menus
    // show the part after the tab in the shortcut column.
    QString text = Text(SpecOf(twin).caption);
    if (tree_has_focus)
      text += QLatin1Char('\t') +
              Keys(SpecOf(primary).keys).value(0).toString(QKeySequence::NativeText);
    (*this)[twin]->setText(text);
  }
}

void CommandActions::SetButtonSize(bool small) const {
  for (const CommandSpec &spec : CommandTable())
    if (spec.picture != kNoPicture)
      (*this)[spec.id]->setIcon(ButtonPicture(spec.picture, small ? 16 : 24));
}

}  // namespace toburi
