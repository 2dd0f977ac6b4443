// Where the settings file lives: beside the program when that place can hold it, otherwise in
// the user's configuration folder.
#pragma once

#include <functional>
#include <string>

namespace toburi::settings {

struct LocationInputs {
  std::string program_path;     // absolute path of the running program
  std::string xdg_config_home;  // $XDG_CONFIG_HOME, empty when unset
  std::string home;             // $HOME (or the user's home folder), empty when unknown
  // The program was installed (the package, cmake --install), not run from its build or
  // unpacked folder.
  bool installed = false;
  std::function<bool(const std::string &)> file_exists;
  std::function<bool(const std::string &)> file_writable;
  std::function<bool(const std::string &)> folder_writable;
};

// The program's path with ".ini" in place of its extension when that file exists and can be
// written (portable use), or, for a program that was not installed, when the file is missing
// and its folder is writable; else $XDG_CONFIG_HOME/toburi/toburi.ini (an unset or relative
// value counts as ~/.config); empty when neither place can be named. A file beside the
// program that cannot be written is passed over: everything written at exit would be lost.
std::string SettingsFilePathFor(const LocationInputs &in);

// The file that marks an installed program's data folder (<prefix>/share/toburi/); the build
// tree's data folder has none.
inline constexpr char kInstalledMarker[] = "installed";

// The path of the running program ("/proc/self/exe" resolved), empty when unknown.
std::string ProgramPath();

// The program whose settings file program_path uses: the batch front end "toburi-cli" uses the
// editor's, the program "toburi" beside it; any other program its own.
std::string SettingsProgramFor(const std::string &program_path);

// SettingsFilePathFor with the running program (as SettingsProgramFor names it), the
// environment and the file system; built afresh on every call.
std::string SettingsFilePath();

// SettingsFilePath as the program at program_path finds it: a program that toburi-cli runs for
// one of its commands reads the settings that toburi-cli reads.
std::string SettingsFilePathOf(const std::string &program_path);

}  // namespace toburi::settings
