// The plug-in menus: the File menu's "プラグイン(&L)" and the file toolbar button's drop-down
// hold the same entries, each menu its own actions.
#pragma once

#include <functional>

#include "settings/settings_file.h"

class QMenu;

namespace toburi {

// RebuildPluginMenus, for one menu (call it for each): removes its entries, then adds "&n:name" for
// every registered slot, choosing which calls run(n); a menu without plug-ins gets one entry
// "(なし)" that does nothing.
void RebuildPluginMenus(QMenu *menu, const settings::SettingsFile &file,
                        const std::function<void(int slot)> &run);

}  // namespace toburi
