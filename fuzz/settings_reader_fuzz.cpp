// Any bytes as a settings file: every key reads (a value or its default) without a fault, and
// writing one key changes that key alone.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "settings/editor_settings.h"
#include "settings/settings_access.h"

using namespace toburi::settings;

namespace {

// Builds an in-memory settings file from the input and calls the typed reader that fits each key's
// form. It then takes a snapshot of the raw values, writes two keys, and compares a fresh parse of
// the written text with the snapshot patched by hand. A mismatch aborts, which the fuzzer reports
// as a crash.
std::vector<std::string> RawValues(const SettingsFile &file, const std::vector<KeyRef> &keys) {
  std::vector<std::string> values;
  for (KeyRef key : keys) {
    auto v = file.Value(Spec(key.key).section, KeyName(key));
    // The "=" prefix keeps a present value apart from an absent key: an empty value becomes "=",
    // and the text "missing" becomes "=missing".
    values.push_back(v ? "=" + std::string(*v) : "missing");
  }
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  static const std::vector<KeyRef> keys = EveryKey();
  std::string text(reinterpret_cast<const char *>(data), size);
  SettingsFile file = SettingsFile::InMemory(text);
  for (KeyRef key : keys) {
    switch (Spec(key.key).form) {
      case ValueForm::kBoolean:
        ReadBoolean(file, key);
        break;
      case ValueForm::kInteger:
        ReadInteger(file, key);
        break;
      case ValueForm::kText:
        ReadText(file, key);
        break;
      case ValueForm::kColor:
        ReadColor(file, key);
        break;
    }
  }
  ReadEditorSettings(file, InitialBodyEditorValues());

  std::vector<std::string> before = RawValues(file, keys);
  std::size_t chosen = size == 0 ? 0 : data[0] % keys.size();
  WriteText(file, {Key::kHtmlExtType}, ".htm");  // a text key, so any key may follow
  std::size_t html = 0;
  while (keys[html].key != Key::kHtmlExtType)
    ++html;
  before[html] = "=.htm";
  SettingsFile rewritten = SettingsFile::InMemory(file.text());
  const KeySpec &spec = Spec(keys[chosen].key);
  rewritten.SetValue(spec.section, KeyName(keys[chosen]), "fuzz");
  // Patched after the html entry, so when both indexes are the same the later write is the one
  // expected.
  before[chosen] = "=fuzz";
  if (RawValues(rewritten, keys) != before) std::abort();
  return 0;
}
