// The find and replacement histories in the settings file: [FindRireki] and [ReplaceRireki],
// keys "0" to "9", read at start-up and written at exit.
#pragma once

#include "search/text_history.h"
#include "settings/settings_file.h"

namespace toburi {

// Each non-empty value of keys "0" to "9", in key order, a repeat of an earlier one left out.
void ReadSearchHistories(const settings::SettingsFile &file, TextHistory &find,
                         TextHistory &replace);
// Every entry, first entry first, as keys "0", "1", ...; keys above the number of entries are
// taken out. False when the file refused a write (see SettingsFile::error_message).
bool WriteSearchHistories(settings::SettingsFile &file, const TextHistory &find,
                          const TextHistory &replace);

}  // namespace toburi
