// Typed access to the keys of the table.
#include "settings/settings_access.h"

#include <cassert>

#include "settings/value_forms.h"

namespace toburi::settings {
namespace {

// Looks the key up under its table spelling and returns a view into the file's own text, so the
// view must be used up before the next successful write replaces that text. The form serves only
// the assert; the void cast keeps the parameter used when asserts are compiled out.
std::optional<std::string_view> Raw(const SettingsFile &file, KeyRef key, ValueForm form) {
  const KeySpec &spec = Spec(key.key);
  assert(spec.form == form);
  assert(!spec.numbered() || (key.number >= spec.first_number && key.number <= spec.last_number));
  (void)form;
  return file.Value(spec.section, KeyName(key));
}

// Takes text already in its written form. SetValue cuts it before a CR or LF and skips the disk
// when the file's text comes out unchanged.
bool Put(SettingsFile &file, KeyRef key, ValueForm form, std::string_view text) {
  const KeySpec &spec = Spec(key.key);
  assert(spec.form == form);
  (void)form;
  return file.SetValue(spec.section, KeyName(key), text);
}

}  // namespace

bool ReadBoolean(const SettingsFile &file, KeyRef key, Reader reader) {
  // The last false serves only when the table's own default text does not parse.
  return ReadBooleanOr(file, key, ParseBoolean(DefaultText(key, reader)).value_or(false));
}

std::int32_t ReadInteger(const SettingsFile &file, KeyRef key, Reader reader) {
  return ReadIntegerOr(file, key, ParseInteger(DefaultText(key, reader)).value_or(0));
}

std::string ReadText(const SettingsFile &file, KeyRef key, Reader reader) {
  return ReadTextOr(file, key, DefaultText(key, reader));
}

ColorValue ReadColor(const SettingsFile &file, KeyRef key, Reader reader) {
  return ReadColorOr(file, key, ParseColorText(DefaultText(key, reader)).value_or(0));
}

bool ReadBooleanOr(const SettingsFile &file, KeyRef key, bool fallback) {
  auto raw = Raw(file, key, ValueForm::kBoolean);
  // A missing key and a value that does not parse both end in the fallback.
  return raw ? ParseBoolean(*raw).value_or(fallback) : fallback;
}

std::int32_t ReadIntegerOr(const SettingsFile &file, KeyRef key, std::int32_t fallback) {
  auto raw = Raw(file, key, ValueForm::kInteger);
  return raw ? ParseInteger(*raw).value_or(fallback) : fallback;
}

std::string ReadTextOr(const SettingsFile &file, KeyRef key, std::string_view fallback) {
  auto raw = Raw(file, key, ValueForm::kText);
  // Copies, since the raw view points into the file's text, which a later write replaces.
  return std::string(raw ? *raw : fallback);
}

ColorValue ReadColorOr(const SettingsFile &file, KeyRef key, ColorValue fallback) {
  auto raw = Raw(file, key, ValueForm::kColor);
  return raw ? ParseColorText(*raw).value_or(fallback) : fallback;
}

bool WriteBoolean(SettingsFile &file, KeyRef key, bool value) {
  return Put(file, key, ValueForm::kBoolean, BooleanText(value));
}

bool WriteInteger(SettingsFile &file, KeyRef key, std::int32_t value) {
  return Put(file, key, ValueForm::kInteger, IntegerText(value));
}

bool WriteText(SettingsFile &file, KeyRef key, std::string_view value) {
  return Put(file, key, ValueForm::kText, value);
}

bool WriteColor(SettingsFile &file, KeyRef key, ColorValue value) {
  return Put(file, key, ValueForm::kColor, ColorText(value));
}

std::vector<std::string> ReadListEntries(const SettingsFile &file, Key list) {
  const KeySpec &spec = Spec(list);
  std::vector<std::string> entries;
  for (int n = spec.first_number; n <= spec.last_number; ++n) {
    // With only keys 1 and 3 of a list filled, the result has two entries, so a position in it
    // does not tell the key's number.
    std::string value = ReadTextOr(file, {list, n}, "");
    if (!value.empty()) entries.push_back(std::move(value));
  }
  return entries;
}

bool WriteListEntries(SettingsFile &file, Key list, const std::vector<std::string> &entries) {
  const KeySpec &spec = Spec(list);
  int n = spec.first_number;
  // n runs on into the second loop: two entries for a list numbered 1 to 4 write keys 1 and 2,
  // then keys 3 and 4 are removed. Each change is stored by itself, so a refusal midway leaves the
  // earlier ones in place.
  for (std::size_t i = 0; i < entries.size() && n <= spec.last_number; ++i, ++n)
    if (!WriteText(file, {list, n}, entries[i])) return false;
  for (; n <= spec.last_number; ++n)
    if (!file.RemoveKey(spec.section, KeyName({list, n}))) return false;
  return file.ok();
}

}  // namespace toburi::settings
