// The settings file's place on this system.
#include "settings/settings_location.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/path_rules.h"
#include "platform/program_location.h"

namespace toburi::settings {
namespace {

// Settles which settings file a program uses: a ".ini" beside it or one under the user's
// configuration folder. SettingsFilePathOf turns a program path, the environment, the home folder
// and file system tests into a LocationInputs, and SettingsFilePathFor decides from that struct
// alone. An empty string stands for "unknown" all the way through, from the home folder to the
// final path.
std::string FolderOf(const std::string &path) {
  std::string dir(path::Directory(path));
  return dir.empty() ? std::string(".") : dir;
}

std::string HomeFolder() {
  if (const char *home = std::getenv("HOME"); home && *home) return home;
  // sysconf gives -1 when the system names no limit; 16384 bytes are used then.
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd pw{};
  passwd *found = nullptr;
  // A user without an entry gives 0 and a null found, so both are tested. pw_dir points into
  // buffer and is copied into the result before buffer goes.
  if (::getpwuid_r(::getuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir)
    return found->pw_dir;
  return {};
}

}  // namespace

std::string SettingsFilePathFor(const LocationInputs &in) {
  if (!in.program_path.empty()) {
    std::string beside = path::ReplaceExtension(in.program_path, ".ini");
    // An existing file is judged by its own access, installed or not; the folder counts when the
    // file is missing.
    if (in.file_exists(beside) ? in.file_writable(beside)
                               : !in.installed && in.folder_writable(FolderOf(beside)))
      return beside;
  }
  // Relative values are to be ignored, as the base-directory rules say.
  std::string config = in.xdg_config_home;
  if (config.empty() || config[0] != '/') {
    if (in.home.empty()) return {};
    config = in.home + "/.config";
  }
  // Both ways here leave config non-empty, as back() needs. "/a" and "/a/" both give
  // "/a/toburi/toburi.ini".
  if (config.back() != '/') config += '/';
  return config + "toburi/toburi.ini";
}

std::string ProgramPath() {
  // The qualifier picks the outer namespace's function; without it this one would call itself
  // without end.
  return toburi::ProgramPath();
}

std::string SettingsProgramFor(const std::string &program_path) {
  if (path::FileName(program_path) != "toburi-cli") return program_path;
  // "/usr/bin/toburi-cli" loses its last 4 characters and becomes "/usr/bin/toburi".
  return program_path.substr(0, program_path.size() - std::string_view("-cli").size());
}

std::string SettingsFilePath() {
  return SettingsFilePathOf(ProgramPath());
}

std::string SettingsFilePathOf(const std::string &program_path) {
  LocationInputs in;
  in.program_path = SettingsProgramFor(program_path);
  if (const char *xdg = std::getenv("XDG_CONFIG_HOME")) in.xdg_config_home = xdg;
  in.home = HomeFolder();
  in.file_exists = [](const std::string &p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  };
  const auto writable = [](const std::string &p) { return ::access(p.c_str(), W_OK) == 0; };
  in.file_writable = writable;
  in.folder_writable = writable;
  const std::string data = DataFolderFor(in.program_path);
  // The marker's name is joined without a separator, so data has to end in "/".
  in.installed = !data.empty() && in.file_exists(data + kInstalledMarker);
  return SettingsFilePathFor(in);
}

}  // namespace toburi::settings
