// Any bytes as a settings file: keys read (a value or its default) without a fault, the
// one-pass index finds what a scan of the text finds, and writing one key changes no other.
// An input costs a few passes over its bytes, as the document reader's does, so large files
// get tried: it reads and checks the few keys its own last bytes choose (every key is chosen
// across a run), and the editor's whole reading for one input in eight.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "settings/editor_settings.h"
#include "settings/ini_text.h"
#include "settings/settings_access.h"

using namespace toburi::settings;

namespace {

constexpr std::size_t kKeysPerInput = 8;
constexpr std::size_t kScannedKeys = 2;  // each scan is a pass over the text

std::string Shown(std::optional<std::string_view> value) {
  return value ? "=" + std::string(*value) : "missing";
}

std::string RawValue(const SettingsFile &file, KeyRef key) {
  return Shown(file.Value(Spec(key.key).section, KeyName(key)));
}

void ReadAsTheProgramDoes(const SettingsFile &file, KeyRef key) {
  for (Reader reader : {Reader::kProgram, Reader::kDialog}) {
    switch (Spec(key.key).form) {
      case ValueForm::kBoolean:
        ReadBoolean(file, key, reader);
        break;
      case ValueForm::kInteger:
        ReadInteger(file, key, reader);
        break;
      case ValueForm::kText:
        ReadText(file, key, reader);
        break;
      case ValueForm::kColor:
        ReadColor(file, key, reader);
        break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  static const std::vector<KeyRef> keys = EveryKey();
  std::vector<KeyRef> chosen;
  for (std::size_t i = 0; i < kKeysPerInput && i < size; ++i)
    chosen.push_back(keys[data[size - 1 - i] % keys.size()]);
  const KeyRef written = keys[size == 0 ? 0 : data[0] % keys.size()];

  const std::string text(reinterpret_cast<const char *>(data), size);
  const SettingsFile file = SettingsFile::InMemory(text);
  for (KeyRef key : chosen)
    ReadAsTheProgramDoes(file, key);
  if (size > 0 && data[0] % 8 == 0) ReadEditorSettings(file, InitialBodyEditorValues());

  std::vector<std::string> before;
  for (KeyRef key : chosen)
    before.push_back(RawValue(file, key));
  for (std::size_t i = 0; i < kScannedKeys && i < chosen.size(); ++i) {
    const auto scanned = FindIniValue(text, Spec(chosen[i].key).section, KeyName(chosen[i]));
    if (Shown(scanned) != before[i]) std::abort();
  }

  SettingsFile rewritten = SettingsFile::InMemory(text);
  rewritten.SetValue(Spec(written.key).section, KeyName(written), "fuzz");
  if (RawValue(rewritten, written) != "=fuzz") std::abort();
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    const bool same = chosen[i].key == written.key && chosen[i].number == written.number;
    if (RawValue(rewritten, chosen[i]) != (same ? "=fuzz" : before[i])) std::abort();
  }
  return 0;
}
