// Plug-in slots in the settings file, and the pieces of a run.
#include "plugins/plugin_slots.h"

#include "platform/cp932_codec.h"
#include "platform/path_rules.h"
#include "settings/settings_access.h"

namespace toburi::plugins {

namespace {

using settings::Key;
using settings::Reader;

// Turns the numbered plug-in keys of the settings file into slots for the dialog, captions for the
// menus and the pieces of a run, and writes the dialog's slots back. The dialog's loading uses
// Reader::kDialog, the menus and runs the default reader, so the two can see a missing key
// differently. Texts keep the file's bytes, but PluginArguments expects its options in UTF-8. The
// mode texts stand in the order of WorkFileMode, whose values index them.
constexpr std::string_view kModeTexts[] = {"ptAuto", "ptPath", "ptNone"};

// The blanks that separate arguments: ASCII white space, the no-break space and the
// full-width blank a Japanese input method types.
std::size_t BlankLength(std::string_view text, std::size_t i) {
  const unsigned char c = static_cast<unsigned char>(text[i]);
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  // compare() stops at the end of text, so a cut-off character there simply fails to match.
  if (text.compare(i, 2, "\xC2\xA0") == 0) return 2;
  if (text.compare(i, 3, "\xE3\x80\x80") == 0) return 3;
  return 0;
}

}  // namespace

const char kNoPluginCaption[] = "(\x82\xc8\x82\xb5)";  // (なし)

std::string_view WorkFileModeText(WorkFileMode mode) {
  return kModeTexts[static_cast<int>(mode)];
}

std::optional<WorkFileMode> ParseWorkFileMode(std::string_view text) {
  for (int m = 0; m < 3; ++m)
    if (text == kModeTexts[m]) return static_cast<WorkFileMode>(m);
  return std::nullopt;
}

PluginSlots LoadPluginSettings(const settings::SettingsFile &file) {
  PluginSlots slots;
  for (int n = 1; n <= kSlotCount; ++n) {
    PluginSlot &slot = slots[n - 1];
    slot.registered = settings::ReadBoolean(file, {Key::kPlug, n}, Reader::kDialog);
    slot.name = settings::ReadText(file, {Key::kPlugName, n}, Reader::kDialog);
    slot.path = settings::ReadText(file, {Key::kPlugPath, n}, Reader::kDialog);
    slot.options = settings::ReadText(file, {Key::kParam, n}, Reader::kDialog);
    // The dialog starts on "自動"; a value it does not know leaves it there.
    slot.mode = ParseWorkFileMode(settings::ReadText(file, {Key::kParamType, n}, Reader::kDialog))
                    .value_or(WorkFileMode::kAuto);
  }
  return slots;
}

bool SavePluginSettings(settings::SettingsFile &file, const PluginSlots &slots) {
  for (int n = 1; n <= kSlotCount; ++n) {
    const PluginSlot &slot = slots[n - 1];
    settings::WriteBoolean(file, {Key::kPlug, n}, slot.registered);
    // An empty name in slot 2 is stored as "Plugin2", so its menu entry is more than a number.
    settings::WriteText(file, {Key::kPlugName, n},
                        slot.name.empty() ? "Plugin" + std::to_string(n) : slot.name);
    settings::WriteText(file, {Key::kPlugPath, n}, slot.path);
    settings::WriteText(file, {Key::kParam, n}, slot.options);
    settings::WriteText(file, {Key::kParamType, n}, WorkFileModeText(slot.mode));
  }
  return file.ok();
}

std::string DisplayNameFor(std::string_view path) {
  std::string_view name = path::FileName(path);
  // The extension is taken from the bare name, so a dot in a folder's name cuts nothing off.
  return std::string(name.substr(0, name.size() - path::Extension(name).size()));
}

std::vector<MenuEntry> PluginMenuEntries(const settings::SettingsFile &file) {
  std::vector<MenuEntry> entries;
  for (int n = 1; n <= kSlotCount; ++n) {
    if (!settings::ReadBoolean(file, {Key::kPlug, n})) continue;
    MenuEntry entry;
    entry.slot = n;
    entry.caption = "&" + std::to_string(n) + ":";
    // "&" is a single byte and never a trail byte, so the bytes can be scanned one by one.
    for (char c : settings::ReadText(file, {Key::kPlugName, n})) {
      // "A&B" in slot 2 gives "&2:A&&B".
      entry.caption += c;
      if (c == '&') entry.caption += '&';
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

PluginRun ReadPluginRun(const settings::SettingsFile &file, int slot) {
  PluginRun run;
  run.path = settings::ReadText(file, {Key::kPlugPath, slot});
  run.options = settings::ReadText(file, {Key::kParam, slot});
  // The mode stays empty for an unknown text, although the dialog shows the same slot as kAuto.
  // Pressing OK there stores "ptAuto", and from then on the slot makes a work file.
  run.mode = ParseWorkFileMode(settings::ReadText(file, {Key::kParamType, slot}));
  return run;
}

std::string WorkPath(std::string_view document_file_name) {
  return path::ReplaceExtension(document_file_name, ".txt");
}

// Quotes are counted as they come and take effect at the next other character: one switches
// quoting on or off, two do nothing, and a third adds a quote to the argument. So -t "a b" c gives
// three arguments, the second being a b without quotes.
std::vector<std::string> PluginArguments(std::string_view options,
                                         const std::optional<std::string> &work_path) {
  std::vector<std::string> args;
  std::string current;
  int quotes = 0;  // double quotes in a row just read
  bool quoted = false;
  for (std::size_t i = 0; i < options.size();) {
    if (options[i] == '"') {
      if (++quotes == 3) {
        quotes = 0;
        current += '"';
      }
      ++i;
      continue;
    }
    if (quotes == 1) quoted = !quoted;
    quotes = 0;
    const std::size_t blank = quoted ? 0 : BlankLength(options, i);
    if (blank > 0) {
      // Blanks in a row and an empty pair of quotes add no argument.
      if (!current.empty()) args.push_back(std::move(current));
      current.clear();
      i += blank;
    } else {
      current += options[i++];
    }
  }
  if (!current.empty()) args.push_back(std::move(current));
  if (work_path) args.push_back(*work_path);
  return args;
}

}  // namespace toburi::plugins
