// File-name rules on Linux paths.
#include "platform/path_rules.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>

namespace toburi::path {
namespace {

// Splits paths by text alone and asks the file system only about existence, folder entries and
// identity. Extension, Directory and FileName all cut at the start of the last component, and the
// views they return point into the caller's path, which must outlive them.
std::size_t LastComponentStart(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

}  // namespace

std::string_view Extension(std::string_view path) {
  std::size_t start = LastComponentStart(path);
  std::size_t dot = path.rfind('.');
  // A dot before the last component belongs to a folder: in "/a.b/c" the dot is at 2 and the
  // component starts at 5, so there is no extension.
  if (dot == std::string_view::npos || dot < start) return {};
  return path.substr(dot);
}

std::string ReplaceExtension(std::string_view path, std::string_view ext) {
  std::string_view old_ext = Extension(path);
  // The extension is always the tail of the path, so its length says how much to cut: "a.tar.gz"
  // with ".bak" gives "a.tar.bak".
  std::string out(path.substr(0, path.size() - old_ext.size()));
  out += ext;
  return out;
}

std::string_view Directory(std::string_view path) {
  return path.substr(0, LastComponentStart(path));
}

std::string_view FileName(std::string_view path) {
  return path.substr(LastComponentStart(path));
}

bool Exists(const std::string &path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

bool ForEachEntry(const std::string &folder,
                  const std::function<void(std::string_view name)> &each) {
  DIR *dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return false;
  errno = 0;
  while (const dirent *entry = ::readdir(dir))
    each(entry->d_name);
  const int error = errno;  // readdir ends with errno unchanged, or set by a failed read
  ::closedir(dir);
  // closedir may set errno itself, so the value from the reading is put back for the caller.
  errno = error;
  return error == 0;
}

std::optional<FileIdentity> FileIdentity::Of(const std::string &path) {
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
  return FileIdentity{st.st_dev, st.st_ino};
}

bool FileIdentity::Names(const std::string &path) const {
  std::optional<FileIdentity> other = Of(path);
  return other && *other == *this;
}

bool SameFile(const std::string &a, const std::string &b) {
  std::optional<FileIdentity> first = FileIdentity::Of(a);
  // A path that stat cannot reach has no identity, so two missing files never count as the same,
  // even under equal names.
  return first && first->Names(b);
}

}  // namespace toburi::path
