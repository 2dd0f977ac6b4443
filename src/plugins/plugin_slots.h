// The four plug-in slots: what the settings file holds for each, how the settings dialog and
// the menus read it, and what a run of a slot is made of.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_file.h"

namespace toburi::plugins {

inline constexpr int kSlotCount = 4;

// How a run makes the work file.
enum class WorkFileMode {
  kAuto,  // "ptAuto": written at once to the work path
  kPath,  // "ptPath": written where the text export's save dialog says, proposing the work path
  kNone,  // "ptNone": no work file
};

std::string_view WorkFileModeText(WorkFileMode mode);
// "ptAuto", "ptPath" or "ptNone" exactly; anything else is no mode.
std::optional<WorkFileMode> ParseWorkFileMode(std::string_view text);

// One slot as the settings dialog shows it. Texts are the settings file's CP932 bytes.
struct PluginSlot {
  bool registered = false;
  std::string name;
  std::string path;
  std::string options;
  WorkFileMode mode = WorkFileMode::kAuto;
};
using PluginSlots = std::array<PluginSlot, kSlotCount>;  // slot n at [n - 1]

// The dialog's reading, with its own defaults: an unknown "ParamType" shows as "自動".
PluginSlots LoadPluginSettings(const settings::SettingsFile &file);
// Writes every key of the four slots; an empty display name is stored as "Plugin" + n.
// False when the file refused a write (its error_message() says where).
bool SavePluginSettings(settings::SettingsFile &file, const PluginSlots &slots);

// The name the display name field takes after browsing: the file's name without folder and
// extension (UTF-8 or CP932 alike: "/" and "." never sit inside a character).
std::string DisplayNameFor(std::string_view path);

// An entry of the plug-in menus.
struct MenuEntry {
  int slot = 0;         // 1 to 4
  std::string caption;  // CP932: "&", the slot number, ":", the display name
};
// The registered slots in order, read with the program's defaults. An "&" of the display
// name is doubled so that only the slot number becomes the access key.
std::vector<MenuEntry> PluginMenuEntries(const settings::SettingsFile &file);
// The one entry of a menu without plug-ins (CP932 "(なし)").
extern const char kNoPluginCaption[];

// A run of slot n as the settings file describes it, read with the program's defaults: a
// missing or unknown "ParamType" means no work file.
struct PluginRun {
  std::string path;
  std::string options;
  std::optional<WorkFileMode> mode;  // kAuto or kPath make a work file
  bool MakesWorkFile() const { return mode == WorkFileMode::kAuto || mode == WorkFileMode::kPath; }
};
PluginRun ReadPluginRun(const settings::SettingsFile &file, int slot);

// The work file's path: the document's file name with ".txt" in place of its extension
// ("NonTitled.txt", in the current folder, for a document never saved).
std::string WorkPath(std::string_view document_file_name);

// The program's arguments (UTF-8): the options split at blanks outside double quotes, where
// three double quotes in a row stand for one, as QProcess::splitCommand splits; then the
// work path, when there is one, as one more argument, whole, whatever it holds.
std::vector<std::string> PluginArguments(std::string_view options_utf8,
                                         const std::optional<std::string> &work_path);

}  // namespace toburi::plugins
