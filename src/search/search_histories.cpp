// The search histories in the settings file.
#include "search/search_histories.h"

#include "settings/settings_access.h"

namespace toburi {

// Moves both histories between the settings file and memory, each under its own key; reading
// replaces whatever the histories held.
void ReadSearchHistories(const settings::SettingsFile &file, TextHistory &find,
                         TextHistory &replace) {
  find.Assign(settings::ReadListEntries(file, settings::Key::kFindHistory));
  replace.Assign(settings::ReadListEntries(file, settings::Key::kReplaceHistory));
}

bool WriteSearchHistories(settings::SettingsFile &file, const TextHistory &find,
                          const TextHistory &replace) {
  // When the find history can't be written, the replacement history is not attempted.
  return settings::WriteListEntries(file, settings::Key::kFindHistory, find.entries()) &&
         settings::WriteListEntries(file, settings::Key::kReplaceHistory, replace.entries());
}

}  // namespace toburi
