// File identity by device and inode.
#include "platform/same_file.h"

#include <sys/stat.h>

namespace toburi {

std::optional<FileIdentity> FileIdentity::Of(const std::string &path) {
  struct stat st;
  // A path that stat cannot reach for whatever reason, such as a folder without search permission,
  // has no identity.
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
  return FileIdentity{st.st_dev, st.st_ino};
}

bool FileIdentity::Names(const std::string &path) const {
  std::optional<FileIdentity> other = Of(path);
  return other && *other == *this;
}

// Two equal strings still give false when nothing exists at that path, because there is no
// identity to compare.
bool SameFile(const std::string &a, const std::string &b) {
  std::optional<FileIdentity> first = FileIdentity::Of(a);
  return first && first->Names(b);
}

}  // namespace toburi
