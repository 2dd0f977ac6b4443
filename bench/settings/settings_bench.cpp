// What the settings routines cost: reading the editor section, and writing the keys of a
// routine one by one, each going to the disk, on a file holding every key.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "settings/editor_settings.h"
#include "settings/settings_access.h"

using namespace toburi::settings;

namespace {

std::string TempPath() {
  std::string pattern = "/tmp/toburi-bench-XXXXXX";
  return std::string(::mkdtemp(pattern.data())) + "/toburi.ini";
}

// A file with every key of the table set, as after a few runs of the program.
std::string FullFile(std::size_t extra_value_bytes) {
  SettingsFile file = SettingsFile::InMemory("");
  for (KeyRef key : EveryKey()) {
    const KeySpec &spec = Spec(key.key);
    file.SetValue(spec.section, KeyName(key), spec.form == ValueForm::kText ? "/some/text" : "1");
  }
  if (extra_value_bytes) file.SetValue("Other", "Big", std::string(extra_value_bytes, 'x'));
  return file.text();
}

void RemoveFolderOf(const std::string &path) {
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}

void WriteFile(const std::string &path, const std::string &text) {
  FILE *f = std::fopen(path.c_str(), "wb");
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

void BM_ReadEditorSettings(benchmark::State &state) {
  std::string path = TempPath();
  WriteFile(path, FullFile(static_cast<std::size_t>(state.range(0))));
  for (auto _ : state) {
    SettingsFile file(path);
    benchmark::DoNotOptimize(ReadEditorSettings(file, InitialBodyEditorValues()));
  }
  RemoveFolderOf(path);
}
BENCHMARK(BM_ReadEditorSettings)->Arg(0)->Arg(10 << 20)->Unit(benchmark::kMicrosecond);

// The options dialog's OK writes about 45 keys; every one changes here, so each goes to disk.
void BM_WriteFortyFiveKeys(benchmark::State &state) {
  std::string path = TempPath();
  WriteFile(path, FullFile(0));
  int round = 0;
  for (auto _ : state) {
    SettingsFile file(path);
    ++round;
    int i = 0;
    for (const KeySpec &spec : KeyTable()) {
      if (spec.numbered() || spec.form != ValueForm::kInteger) continue;
      WriteInteger(file, spec.key, round + i++);
    }
    for (const KeySpec &spec : KeyTable())
      if (!spec.numbered() && spec.form == ValueForm::kBoolean && i++ < 45)
        WriteBoolean(file, spec.key, round % 2);
  }
  RemoveFolderOf(path);
}
BENCHMARK(BM_WriteFortyFiveKeys)->Unit(benchmark::kMillisecond);

}  // namespace
