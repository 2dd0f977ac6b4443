// One use of the settings file by one routine: the file is read when the routine opens it,
// and every write that changes it goes to the disk at once. Nothing is kept between routines.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "settings/ini_text.h"

namespace toburi::settings {

class SettingsFile {
 public:
  // Reads the file at path. A missing or unreadable file reads as empty: every key takes its
  // default. An existing file that cannot be read is never overwritten, so its contents are
  // not lost to the first write.
  explicit SettingsFile(std::string path);

  // The settings file of this program, at the place SettingsFilePath() gives now.
  static SettingsFile OpenDefault();

  // Settings held in memory only (fuzzing, previews): writes change the text, no file.
  static SettingsFile InMemory(std::string text);
  const std::string &text() const { return text_; }

  const std::string &path() const { return path_; }

  // The value as the file holds it (blanks around it removed, at most kMaxValueBytes);
  // nullopt when the section or key is missing.
  std::optional<std::string_view> Value(std::string_view section, std::string_view key) const;

  // Sets the value and writes the file; the file's folder is made when it is missing. A write
  // the file system refuses leaves the file as it was and sets error_message(); from then on
  // every write is skipped, so a routine writing a run of keys stops at the one that failed.
  // It checks ok() where it must stop and reports error_message().
  bool SetValue(std::string_view section, std::string_view key, std::string_view value);

  // Takes the key out of the file, as SetValue writes (a key that is not there is no write).
  bool RemoveKey(std::string_view section, std::string_view key);

  bool ok() const { return error_message_.empty(); }
  // After a refused write, what failed as every writer words it ("ファイル <path> に書き込めま
  // せん: <reason>", "<path> は書き込み禁止です", ...); else empty.
  const std::string &error_message() const { return error_message_; }

 private:
  // The failure message; empty when the text was stored.
  std::string Store(const std::string &text);
  // The file's text becomes text, on the disk first; false (and the message set) when refused.
  bool Replace(std::string text);

  std::string path_;
  std::string text_;
  // Built at the first lookup after the text was read or changed: a routine reading many keys
  // passes over the text once.
  mutable std::optional<IniIndex> index_;
  bool unreadable_ = false;  // the file exists but could not be read
  bool in_memory_ = false;
  std::string error_message_;
};

}  // namespace toburi::settings
