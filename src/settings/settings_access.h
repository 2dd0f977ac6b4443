// Reading and writing the keys of the table in their value forms. A missing or unreadable
// value gives the default: the table's for Read*, the caller's for Read*Or (keys whose default
// is the current state of a control, or is computed).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "settings/color_text.h"
#include "settings/settings_file.h"
#include "settings/settings_keys.h"

namespace toburi::settings {

bool ReadBoolean(const SettingsFile &file, KeyRef key, Reader reader = Reader::kProgram);
std::int32_t ReadInteger(const SettingsFile &file, KeyRef key, Reader reader = Reader::kProgram);
// Text is the file's bytes as they are (CP932 for names and captions). A key present with an
// empty value gives the empty text.
std::string ReadText(const SettingsFile &file, KeyRef key, Reader reader = Reader::kProgram);
ColorValue ReadColor(const SettingsFile &file, KeyRef key, Reader reader = Reader::kProgram);

bool ReadBooleanOr(const SettingsFile &file, KeyRef key, bool fallback);
std::int32_t ReadIntegerOr(const SettingsFile &file, KeyRef key, std::int32_t fallback);
std::string ReadTextOr(const SettingsFile &file, KeyRef key, std::string_view fallback);
ColorValue ReadColorOr(const SettingsFile &file, KeyRef key, ColorValue fallback);

// Each returns false when the write was refused (or an earlier one was): see SettingsFile.
bool WriteBoolean(SettingsFile &file, KeyRef key, bool value);
bool WriteInteger(SettingsFile &file, KeyRef key, std::int32_t value);
bool WriteText(SettingsFile &file, KeyRef key, std::string_view value);
bool WriteColor(SettingsFile &file, KeyRef key, ColorValue value);

// A list section ([FileRireki], [FindRireki]): the values of its numbered keys in key order,
// leaving out missing and empty ones (the lists leave out repeats themselves).
std::vector<std::string> ReadListEntries(const SettingsFile &file, Key list);
// Writes entries to the list's keys from its first number on, and takes the list's keys
// beyond the entries out of the file, so that no removed entry comes back at the next start;
// entries beyond the list's last key are left out.
bool WriteListEntries(SettingsFile &file, Key list, const std::vector<std::string> &entries);

}  // namespace toburi::settings
