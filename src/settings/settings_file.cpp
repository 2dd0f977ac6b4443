// Reading the settings file whole and writing it back through a temporary file.
#include "settings/settings_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/file_reader.h"
#include "platform/file_writer.h"
#include "platform/io_error.h"
#include "platform/path_rules.h"
#include "settings/ini_text.h"
#include "settings/settings_location.h"

namespace toburi::settings {
namespace {

// Far beyond any real settings file; a larger one is treated as unreadable rather than
// taken into memory.
constexpr std::uint64_t kMaxFileBytes = 64u << 20;

constexpr char kUnreadableKept[] = "読み込めないファイルは置き換えません";

// Makes every missing folder on the way to path (mode 0700, as for configuration folders).
void MakeFolders(const std::string &path) {
  std::string dir(path::Directory(path));
  for (std::size_t slash = dir.find('/', 1); slash != std::string::npos;
       slash = dir.find('/', slash + 1)) {
    std::string part = dir.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return;
  }
}

// The file a write must replace: the target of a symbolic link, so the link stays.
std::string WriteTarget(const std::string &path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return path;
  return resolved;
}

// Replaces the file only once the new text is on disk. When its folder takes no new file but
// the file itself may be written, it is rewritten where it is; a write-protected file (by the
// write layer's rule) never is. The failure as every writer words it, naming shown_path; empty
// when the file was written.
std::string ReplaceFile(const std::string &target, const std::string &text,
                        const std::string &shown_path) {
  struct stat st;
  bool existed = ::stat(target.c_str(), &st) == 0;
  if (existed && !S_ISREG(st.st_mode))
    return WriteFailureMessage(shown_path, WriteStage::kCreate, EINVAL);
  AtomicFileWriter atomic;
  if (atomic.Open(target)) {
    atomic.Write(text);
    if (!atomic.Commit()) return WriteFailureMessage(shown_path, atomic);
    if (existed) ::chmod(target.c_str(), st.st_mode & 07777);
    return {};
  }
  if (!existed || !atomic.temporary_refused()) return WriteFailureMessage(shown_path, atomic);
  FileWriter in_place;
  if (!in_place.Open(target))
    return WriteFailureMessage(shown_path, WriteStage::kCreate, in_place.error());
  in_place.Write(text);
  if (!in_place.Close())
    return WriteFailureMessage(shown_path, WriteStage::kWrite, in_place.error());
  return {};
}

}  // namespace

SettingsFile::SettingsFile(std::string path) : path_(std::move(path)) {
  if (path_.empty()) return;
  struct stat st;
  if (::stat(path_.c_str(), &st) != 0) {
    unreadable_ = errno != ENOENT && errno != ENOTDIR;
    return;
  }
  // Only a plain file is read: a pipe or device could block or never end.
  FileReader in;
  if (!S_ISREG(st.st_mode) || !in.Open(path_) || in.remaining() > kMaxFileBytes ||
      !in.ReadInto(text_, static_cast<std::size_t>(in.remaining()))) {
    text_.clear();
    unreadable_ = true;
  }
}

SettingsFile SettingsFile::OpenDefault() {
  return SettingsFile(SettingsFilePath());
}

SettingsFile SettingsFile::InMemory(std::string text) {
  SettingsFile file("");
  file.text_ = std::move(text);
  file.in_memory_ = true;
  return file;
}

std::optional<std::string_view> SettingsFile::Value(std::string_view section,
                                                    std::string_view key) const {
  if (!index_) index_.emplace(text_);
  return index_->Find(text_, section, key);
}

bool SettingsFile::SetValue(std::string_view section, std::string_view key,
                            std::string_view value) {
  if (!ok()) return false;
  std::string text = WithIniValue(text_, section, key, value);
  // A value the file already holds needs no disk write (most keys at exit are unchanged).
  if (text == text_ && !text_.empty()) return true;
  return Replace(std::move(text));
}

bool SettingsFile::RemoveKey(std::string_view section, std::string_view key) {
  if (!ok()) return false;
  std::string text = WithoutIniKey(text_, section, key);
  if (text == text_) return true;
  return Replace(std::move(text));
}

bool SettingsFile::Replace(std::string text) {
  error_message_ = Store(text);
  if (!ok()) return false;
  text_ = std::move(text);
  index_.reset();
  return true;
}

std::string SettingsFile::Store(const std::string &text) {
  if (in_memory_) return {};
  if (path_.empty()) return WriteFailureMessage(path_, WriteStage::kCreate, EINVAL);
  // Its contents would be lost to the write.
  if (unreadable_) return WriteFailureMessage(path_, WriteStage::kWrite, kUnreadableKept);
  MakeFolders(path_);
  return ReplaceFile(WriteTarget(path_), text, path_);
}

}  // namespace toburi::settings
