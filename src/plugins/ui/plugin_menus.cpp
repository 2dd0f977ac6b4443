// The plug-in menus.
#include "plugins/ui/plugin_menus.h"

#include <QAction>
#include <QMenu>

#include "platform/cp932_codec.h"
#include "plugins/plugin_slots.h"

namespace toburi {

namespace {

QString Decoded(const std::string &cp932_text) {
  return QString::fromStdU16String(cp932::DecodeToUtf16(cp932_text));
}

}  // namespace

void RebuildPluginMenus(QMenu *menu, const settings::SettingsFile &file,
                        const std::function<void(int slot)> &run) {
  // clear() deletes the actions the menu owns: the entries made here.
  menu->clear();
  for (const plugins::MenuEntry &entry : plugins::PluginMenuEntries(file)) {
    QAction *action = menu->addAction(Decoded(entry.caption));
    const int slot = entry.slot;
    QObject::connect(action, &QAction::triggered, menu, [run, slot] {
      if (run) run(slot);
    });
  }
  if (menu->isEmpty()) menu->addAction(Decoded(plugins::kNoPluginCaption));
}

}  // namespace toburi
